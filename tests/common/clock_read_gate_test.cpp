#include "common/clock_read_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

// Runs `polls` polls that each take item_us on a simulated clock; returns how
// many read the clock and the longest span between two reads.
struct run_result {
  int reads = 0;
  int64_t longest_gap_us = 0;
};

// One simulated clock for the whole test, so runs follow each other in time.
struct simulated_polls {
  clock_read_gate gate;
  double now = 0;
  double last_read = 0;
  run_result run(int polls, double item_us);
};

run_result simulated_polls::run(int polls, double item_us) {
  run_result r;
  for (int i = 0; i < polls; ++i) {
    now += item_us;
    if (gate.due()) {
      ++r.reads;
      r.longest_gap_us = std::max<int64_t>(r.longest_gap_us, static_cast<int64_t>(now - last_read));
      last_read = now;
      gate.read_at(static_cast<int64_t>(now));
    }
  }
  return r;
}

TEST(ClockReadGate, FastItemsReadTheClockOnlyEveryFewHundredPolls) {
  simulated_polls p;
  p.run(10000, 0.05);  // settle
  run_result r = p.run(1000000, 0.05);
  EXPECT_EQ(p.gate.stride(), clock_read_gate::max_stride);
  EXPECT_LE(r.reads, 1000000 / 256);
}

TEST(ClockReadGate, SlowItemsStillReadTheClockSoon) {
  // When items turn slow, the stride in force is finished at the new cost;
  // from then on the clock is read about every target span, or every item
  // when one item takes longer than that.
  const double item_costs_us[] = {0.05, 3, 40, 190, 900, 5000};
  for (double before : {0.05, 40.0}) {
    for (double cost : item_costs_us) {
      simulated_polls p;
      p.run(100000, before);
      const int stride_then = p.gate.stride();
      run_result change = p.run(2000, cost);
      EXPECT_LE(change.longest_gap_us, static_cast<int64_t>(stride_then * std::max(cost, before)) + 2 * clock_read_gate::target_us)
          << before << " then " << cost << " us per item";
      run_result settled = p.run(2000, cost);
      EXPECT_LE(settled.longest_gap_us, std::max<int64_t>(2 * clock_read_gate::target_us, static_cast<int64_t>(cost) + 1))
          << before << " then " << cost << " us per item";
    }
  }
  // Items of up to 190 us, the slowest a fast-item stride can meet unseen,
  // are still seen within a tenth of a second.
  simulated_polls p;
  p.run(100000, 0.05);
  EXPECT_LE(p.run(2000, 190).longest_gap_us, 100000);
}

TEST(ClockReadGate, RestartReadsAtTheNextPoll) {
  simulated_polls p;
  p.run(100000, 0.05);
  ASSERT_GT(p.gate.stride(), 1);
  p.gate.restart();
  EXPECT_TRUE(p.gate.due());
}

}  // namespace
