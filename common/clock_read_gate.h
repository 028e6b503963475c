// When a cheap poll may look at the clock.
//
// A long job polls once per item, and most polls find nothing pending. A
// clock read costs about as much as loading one dictionary entry, so a poll
// reads it only every `stride` polls. The stride adapts to what one item
// costs: it doubles while a whole stride takes far less than the target span
// and shrinks at once when a stride took longer, so the clock is read about
// every `target_us` whether an item takes 50 ns or 5 ms, and a tick or an
// Escape is still seen within a fraction of a millisecond of its turn.
#pragma once

#include <algorithm>
#include <cstdint>

class clock_read_gate {
 public:
  static constexpr int64_t target_us = 200;
  static constexpr int max_stride = 512;

  // Counts one poll; true when this one should read the clock.
  bool due() {
    if (++count_ < stride_) return false;
    count_ = 0;
    return true;
  }

  // The clock read after due() gave now_us: fit the stride to how long the
  // last one took.
  void read_at(int64_t now_us) {
    if (last_us_ >= 0) {
      const int64_t span = now_us - last_us_;
      if (span > target_us) stride_ = static_cast<int>(std::max<int64_t>(1, stride_ * target_us / std::max<int64_t>(span, 1)));
      else if (span < target_us / 2 && stride_ < max_stride) stride_ *= 2;
    }
    last_us_ = now_us;
  }

  // Something happened that the next poll must see at once.
  void restart() {
    count_ = 0;
    stride_ = 1;
    last_us_ = -1;
  }

  int stride() const { return stride_; }

 private:
  int count_ = 0;
  int stride_ = 1;
  int64_t last_us_ = -1;
};
