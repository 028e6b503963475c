#include "common/large_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

// Whole small pages: a block starts on a 2 MiB boundary, so every whole
// 2 MiB of it can be a large page, while the rest past its last boundary is
// backed by small pages rather than by a large page mostly unused (a 5 MiB
// text would hold 6 MiB, a 600 KiB index 2 MiB).
size_t mapped_size(size_t bytes) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

std::atomic<size_t> mapped_now{0};  // bytes of the blocks mapped on their own

}  // namespace

void* large_block_allocate(size_t bytes) {
  if (bytes < large_block_threshold) return ::operator new(bytes);
  const size_t size = mapped_size(bytes);
  // Mapped with a page's slack, then trimmed to a 2 MiB boundary on both sides.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint: refused, the block still works
#endif
  mapped_now.fetch_add(size, std::memory_order_relaxed);
  return reinterpret_cast<void*>(aligned);
}

void large_block_free(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < large_block_threshold) {
    ::operator delete(p);
    return;
  }
  ::munmap(p, mapped_size(bytes));
  mapped_now.fetch_sub(mapped_size(bytes), std::memory_order_relaxed);
}

size_t large_block_mapped_bytes() { return mapped_now.load(std::memory_order_relaxed); }

void large_block_discard(void* p, size_t bytes, size_t from, size_t to) {
  if (!p || bytes < large_block_threshold) return;
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t first = (from + page - 1) / page * page;
  const size_t last = std::min(to, bytes) / page * page;
  if (first < last) ::madvise(static_cast<char*>(p) + first, last - first, MADV_DONTNEED);
}
