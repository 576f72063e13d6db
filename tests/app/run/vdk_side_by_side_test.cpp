#include "app/run/vdk_side_by_side.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

// How many of the pages of [at, at + bytes) are present.
size_t PresentPages(uintptr_t at, size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::string in(bytes / page, '\0');
  if (mincore(reinterpret_cast<void*>(at), bytes, reinterpret_cast<unsigned char*>(in.data())) != 0) return 0;
  size_t present = 0;
  for (char c : in) present += static_cast<size_t>(c & 1);
  return present;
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
// that size taken from the heap, as the console has them.
TEST(WorkerHeap, FirstMegabytePresentFromTheStart) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool populates = probe != MAP_FAILED && madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  if (probe != MAP_FAILED) munmap(probe, page);
  if (!populates) GTEST_SKIP() << "this kernel does not populate pages on advice";
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  constexpr uintptr_t kHeap = uintptr_t(64) << 20, kPresent = uintptr_t(1) << 20;
  uintptr_t heap = 0;
  size_t before = 0, after = 0;
  std::thread worker([&] {
    void* block = std::malloc(64);
    heap = reinterpret_cast<uintptr_t>(block) & ~(kHeap - 1);
    before = PresentPages(heap, kPresent);
    advise_worker_heap();
    after = PresentPages(heap, kPresent);
    std::free(block);
  });
  worker.join();
  ASSERT_NE(heap, 0u);
  EXPECT_EQ(after, kPresent / page) << before << " present before";
}
