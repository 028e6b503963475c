// Memory for large tables: the text of a list document, sort keys of a whole
// document.
//
// A block of 256 KiB or more is mapped on its own, starting on a 2 MiB
// boundary, and asked to be backed by 2 MiB pages, so that filling a table of
// a million records costs a dozen page faults instead of thousands; only its
// whole 2 MiB can be such pages, the rest takes small pages, so a block holds
// no more than its bytes rounded to a small page. Smaller blocks come from
// operator new.
#pragma once

#include <cstddef>
#include <new>

// The smallest block that is mapped on its own.
inline constexpr size_t large_block_threshold = size_t{256} << 10;

void* large_block_allocate(size_t bytes);
void large_block_free(void* p, size_t bytes);
// Bytes of the blocks mapped on their own now (whole 2 MiB pages), which the
// heap's own figures (mallinfo2) do not count.
size_t large_block_mapped_bytes();
// Gives the system back the memory of bytes [from, to) of a block of `bytes`
// bytes that is already spent, while the block stays usable: those bytes then
// read as zeros. Only whole pages of a mapped block go back.
void large_block_discard(void* p, size_t bytes, size_t from, size_t to);

template <class T>
struct large_block_allocator {
  using value_type = T;
  large_block_allocator() = default;
  template <class U>
  large_block_allocator(const large_block_allocator<U>&) {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(large_block_allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { large_block_free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const large_block_allocator<U>&) const {
    return true;
  }
};
