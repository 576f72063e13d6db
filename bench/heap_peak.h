// Heap accounting for the benchmarks that report peak memory: this
// program's operator new and delete count the bytes live, the token chunks
// (mapped apart from the heap) are added, and a measure runs
// in a child process that has never converted (the token pool keeps its
// blocks between conversions, so a process that has converted before would
// not show them again).
#pragma once

#include <cstdint>
#include <functional>

struct Peak {
  int64_t heap_bytes = -1;  // most bytes live above the level at the reset
  int64_t maxrss_kb = -1;   // the child's maximum resident size
};

// Counts the peak from the bytes live now.
void ResetHeapPeak();
// The most bytes live since the last reset, above the level at that reset,
// with the token chunks made since.
int64_t HeapPeakSinceReset();

// Runs `work` in a child process: it prepares what it needs, calls
// ResetHeapPeak, does the work and returns HeapPeakSinceReset (or -1 when
// it could not run). The child's maximum resident size comes with it.
Peak MeasureInChild(const std::function<int64_t()>& work);
