/*
 * Hashes bytes in 32-byte blocks spread over four 64-bit lanes. add keeps a partial block in
 * tail_, so feeding the bytes in pieces gives the same value as feeding them in one call. value()
 * only reads the state, so it can be taken at any point and the hashing can go on afterwards.
 */
#include "common/content_hash.h"

#include <cstring>

namespace {

constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// Every caller passes a fixed rotation between 1 and 31.
inline uint64_t rotate_left(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

inline uint64_t load64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;  // the byte order of the machine: hashes are compared on it only
}

}  // namespace

void content_hash::blocks(const unsigned char* data, size_t count) {
  uint64_t a = lane_[0], b = lane_[1], c = lane_[2], d = lane_[3];
  // Each block gives eight bytes to each lane. The lanes are kept in locals during the loop and
  // stored once at the end.
  for (size_t i = 0; i < count; ++i, data += 32) {
    a = rotate_left(a + load64(data) * kPrime2, 31) * kPrime1;
    b = rotate_left(b + load64(data + 8) * kPrime2, 31) * kPrime1;
    c = rotate_left(c + load64(data + 16) * kPrime2, 31) * kPrime1;
    d = rotate_left(d + load64(data + 24) * kPrime2, 31) * kPrime1;
  }
  lane_[0] = a, lane_[1] = b, lane_[2] = c, lane_[3] = d;
}

void content_hash::add(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  total_ += size;
  // For example, with 20 bytes held and 50 added, 12 bytes complete the held block and it is
  // hashed. Of the remaining 38 bytes, one block is hashed and 6 are kept.
  if (tail_size_ > 0) {
    const size_t take = size < 32 - tail_size_ ? size : 32 - tail_size_;
    std::memcpy(tail_ + tail_size_, p, take);
    tail_size_ += take;
    p += take;
    size -= take;
    if (tail_size_ < 32) return;
    blocks(tail_, 1);
    tail_size_ = 0;
  }
  blocks(p, size / 32);
  p += size / 32 * 32;
  size %= 32;
  // Fewer than 32 bytes are left here, and there may be none.
  std::memcpy(tail_, p, size);
  tail_size_ = size;
}

uint64_t content_hash::value() const {
  uint64_t h = rotate_left(lane_[0], 1) + rotate_left(lane_[1], 7) + rotate_left(lane_[2], 12) +
               rotate_left(lane_[3], 18);
  for (uint64_t lane : lane_) h = (h ^ rotate_left(lane * kPrime2, 31) * kPrime1) * kPrime1 + kPrime4;
  // The total length is mixed in, so inputs whose blocks leave the same lanes but differ in size
  // still get different hashes.
  h += total_;
  size_t i = 0;
  // The leftover tail is taken eight bytes at a time, then byte by byte.
  for (; i + 8 <= tail_size_; i += 8)
    h = rotate_left(h ^ rotate_left(load64(tail_ + i) * kPrime2, 31) * kPrime1, 27) * kPrime1 + kPrime4;
  for (; i < tail_size_; ++i) h = rotate_left(h ^ (tail_[i] * kPrime5), 11) * kPrime1;
  // The final shifts and multiplies spread every input bit across the whole result.
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return h;
}
