// Which pages of memory are present, for the tests of what the run makes
// present before it writes there.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

namespace testing_pages {

inline size_t PageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

// Whether this kernel makes pages present on advice (MADV_POPULATE_WRITE).
inline bool KernelPopulates() {
#ifdef MADV_POPULATE_WRITE
  const size_t page = PageSize();
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return false;
  const bool populates = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  munmap(probe, page);
  return populates;
#else
  return false;
#endif
}

// How many of the pages of [at, at + bytes) are present; `at` starts a page.
inline size_t PresentPages(const void* at, size_t bytes) {
  std::vector<unsigned char> in(bytes / PageSize());
  if (mincore(const_cast<void*>(at), bytes, in.data()) != 0) return 0;
  size_t present = 0;
  for (unsigned char c : in) present += c & 1u;
  return present;
}

}  // namespace testing_pages
