#include "common/large_block.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Small and large blocks hold what is written to them; a large block starts
// on a 2 MiB boundary (the mapping is trimmed to one) and a vector grows
// across the threshold keeping its elements.
TEST(LargeBlock, BlocksOnBothSidesOfTheThresholdHoldTheirData) {
  constexpr size_t at_threshold = large_block_threshold / sizeof(uint64_t);
  for (size_t count : {size_t{1}, size_t{1000}, at_threshold - 1, at_threshold, size_t{3'000'001}}) {
    SCOPED_TRACE(count);
    std::vector<uint64_t, large_block_allocator<uint64_t>> v;
    v.reserve(count);
    if (count * sizeof(uint64_t) >= large_block_threshold) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(v.data()) % (2u << 20), 0u);
    }
    for (size_t i = 0; i < count; ++i) v.push_back(i * 7);
    v.push_back(1);  // grows into a new block: the old one is freed
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(v[i], i * 7);
    EXPECT_EQ(v.back(), 1u);
  }
}

// A discard gives back only whole pages inside the range: they read as zeros
// afterwards, and every byte outside them keeps its value; a small block
// keeps all of its bytes.
TEST(LargeBlock, DiscardDropsOnlyWholePagesInsideTheRange) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  for (size_t bytes : {large_block_threshold - 1, size_t{3} << 20}) {
    SCOPED_TRACE(bytes);
    auto* block = static_cast<unsigned char*>(large_block_allocate(bytes));
    std::memset(block, 0xAB, bytes);
    const size_t from = page + 1, to = 5 * page + 7;
    large_block_discard(block, bytes, from, to);
    for (size_t i = 0; i < bytes; ++i) {
      const bool dropped = bytes >= large_block_threshold && i >= 2 * page && i < 5 * page;
      ASSERT_EQ(block[i], dropped ? 0 : 0xAB) << i;
    }
    large_block_discard(block, bytes, 0, bytes);  // all of it, then written again
    block[bytes - 1] = 1;
    EXPECT_EQ(block[bytes - 1], 1);
    large_block_free(block, bytes);
  }
}
