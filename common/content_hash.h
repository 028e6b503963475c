// A fast 64-bit hash of a file's bytes, fed in pieces of any size: what a
// save's journal records of each file it replaces or writes, so that the
// recovery knows a file by what it holds when its inode number is another
// (a copied folder, a FAT disk mounted again). Not a defence against anyone
// who chooses the bytes: the files it proves are the user's own.
#pragma once

#include <cstddef>
#include <cstdint>

class content_hash {
 public:
  void add(const void* data, size_t size);
  uint64_t value() const;
  uint64_t size() const { return total_; }

 private:
  static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
  static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
  void blocks(const unsigned char* data, size_t count);
  uint64_t lane_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  unsigned char tail_[32] = {};
  size_t tail_size_ = 0;
  uint64_t total_ = 0;
};
