/*
 * Tests for the largest int before adding, because signed overflow is undefined.
 */
#include "game/common/StoredCounter.h"

#include <limits>

int StoredCounter::next(int count) {
    return count == std::numeric_limits<int>::max() ? 0 : count + 1;
}
