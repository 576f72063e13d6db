#include "app/run/vdk_side_by_side.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "page_presence.h"

namespace {

// The flags of the mapping holding `at`, as /proc/self/smaps lists them.
std::string MappingFlags(uintptr_t at) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long begin = 0, end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find('-') < line.find(' ')) {
      inside = begin <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

bool AdvisedLarge(uintptr_t at) {
  std::istringstream flags(MappingFlags(at));
  for (std::string flag; flags >> flag;)
    if (flag == "hg") return true;
  return false;
}

}  // namespace

// A worker's heap past its first large page is advised; its first page and
// the process's own heap are not.
TEST(WorkerHeap, AdvisedForLargePagesPastItsFirstOnly) {
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no large pages for anonymous memory here";
  constexpr uintptr_t kHeap = uintptr_t(64) << 20, kLarge = uintptr_t(2) << 20;
  uintptr_t heap = 0, first = 0;
  bool past_first = false, at_first = true;
  std::thread worker([&] {
    void* block = std::malloc(64);
    first = reinterpret_cast<uintptr_t>(block);
    heap = first & ~(kHeap - 1);
    advise_worker_heap();
    past_first = AdvisedLarge(heap + kLarge);
    at_first = AdvisedLarge(first);
    std::free(block);
  });
  worker.join();
  ASSERT_NE(heap, 0u);
  EXPECT_TRUE(past_first);
  EXPECT_FALSE(at_first);

  void* mine = std::malloc(64);
  const uintptr_t main_heap = reinterpret_cast<uintptr_t>(mine);
  advise_worker_heap();
  EXPECT_FALSE(AdvisedLarge(main_heap));
  std::free(mine);
}

// Its first megabyte is present before the worker writes there, with blocks
// that size taken from the heap, as the console has them. An allocator that
// places blocks otherwise (a sanitizer's) is left alone.
TEST(WorkerHeap, FirstMegabytePresentFromTheStart) {
  using testing_pages::PresentPages;
  if (!testing_pages::KernelPopulates()) GTEST_SKIP() << "this kernel does not populate pages on advice";
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  constexpr uintptr_t kHeap = uintptr_t(64) << 20, kPresent = uintptr_t(1) << 20;
  uintptr_t heap = 0;
  bool heap_blocks = false;
  size_t before = 0, after = 0;
  std::thread worker([&] {
    void* block = std::malloc(64);
    heap = reinterpret_cast<uintptr_t>(block) & ~(kHeap - 1);
    void* large = std::malloc(kPresent / 2);
    const uintptr_t large_at = reinterpret_cast<uintptr_t>(large);
    heap_blocks = large_at >= heap && large_at < heap + kPresent / 2;
    std::free(large);
    before = PresentPages(reinterpret_cast<void*>(heap), kPresent);
    advise_worker_heap();
    after = PresentPages(reinterpret_cast<void*>(heap), kPresent);
    std::free(block);
  });
  worker.join();
  if (!heap_blocks) GTEST_SKIP() << "this allocator does not take large blocks from the thread's heap";
  EXPECT_EQ(after, kPresent / testing_pages::PageSize()) << before << " present before";
}
