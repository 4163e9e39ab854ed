// Stored counters grow by one and never overflow; their parity keeps alternating across the top.
#include "game/common/StoredCounter.h"

#include <gtest/gtest.h>
#include <limits>

TEST(StoredCounterTest, CountsOnWithoutOverflowAndKeepsParityAlternating) {
    constexpr int top = std::numeric_limits<int>::max();
    EXPECT_EQ(StoredCounter::next(0), 1);
    EXPECT_EQ(StoredCounter::next(41), 42);
    EXPECT_EQ(StoredCounter::next(-1), 0); // a hand-written negative count still counts up
    EXPECT_EQ(StoredCounter::next(std::numeric_limits<int>::min()), std::numeric_limits<int>::min() + 1);
    int count = top - 3;
    for (int step = 0; step < 8; ++step) {
        const int after = StoredCounter::next(count);
        EXPECT_NE(after % 2 == 0, count % 2 == 0) << count; // "on even counts" rules keep alternating
        count = after;
    }
    EXPECT_EQ(count, 4); // top - 3 … top, then 0 … 4
}
