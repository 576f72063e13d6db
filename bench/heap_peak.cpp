#include "heap_peak.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sqlparser/token.h"

namespace {

// Heap bytes live now and the most live since the last reset.
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};
int64_t g_base = 0;
uint64_t g_chunk_base = 0;  // Token::ChunkBytes() at the reset

constexpr size_t kHeader = 16;  // keeps the blocks 16-byte aligned

// `counted`: the bytes the caller asked for, without alignment padding.
void* CountedAlloc(size_t n, size_t counted) {
  void* block = std::malloc(n + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(block) = counted;
  int64_t live = g_live.fetch_add(static_cast<int64_t>(counted), std::memory_order_relaxed) + static_cast<int64_t>(counted);
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(static_cast<int64_t>(*reinterpret_cast<size_t*>(block)), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return CountedAlloc(n, n); }
void* operator new[](size_t n) { return CountedAlloc(n, n); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }

// Aligned blocks are counted too, at the size asked for:
// the padding before the aligned address is never touched. The block's real
// start is kept just before the aligned address handed out.
void* operator new(size_t n, std::align_val_t al) {
  size_t align = static_cast<size_t>(al);
  char* raw = static_cast<char*>(CountedAlloc(n + align + sizeof(void*), n));
  uintptr_t start = reinterpret_cast<uintptr_t>(raw + sizeof(void*));
  char* aligned = reinterpret_cast<char*>((start + align - 1) & ~(uintptr_t(align) - 1));
  reinterpret_cast<void**>(aligned)[-1] = raw;
  return aligned;
}
void operator delete(void* p, std::align_val_t) noexcept {
  if (p != nullptr) CountedFree(reinterpret_cast<void**>(p)[-1]);
}
void operator delete(void* p, size_t, std::align_val_t al) noexcept { operator delete(p, al); }

void ResetHeapPeak() {
  g_base = g_live.load();
  g_peak.store(g_base);
  g_chunk_base = Token::ChunkBytes();
}

// The token chunks are never given back: the most in use is the last count.
int64_t HeapPeakSinceReset() {
  return g_peak.load() - g_base + static_cast<int64_t>(Token::ChunkBytes() - g_chunk_base);
}

Peak MeasureInChild(const std::function<int64_t()>& work) {
  Peak peak;
  int fds[2];
  if (pipe(fds) != 0) return peak;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return peak;
  }
  if (pid == 0) {
    close(fds[0]);
    Peak child;
    child.heap_bytes = work();
    if (child.heap_bytes >= 0) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      child.maxrss_kb = usage.ru_maxrss;
    }
    ssize_t written = write(fds[1], &child, sizeof child);
    _exit(written == static_cast<ssize_t>(sizeof child) ? 0 : 1);
  }
  close(fds[1]);
  Peak got;
  if (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) peak = got;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return peak;
}
