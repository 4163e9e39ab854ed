// The counters the game keeps in the settings store ("MM Ad", "Final Ad Count", the voice-over
// counts and any later one) grow by one without overflowing: after the largest int they go on
// from 0. That keeps every rule on their parity, since the largest int is odd and 0 even, and a
// store written by hand with a huge count can never make the game misbehave.
#pragma once

class StoredCounter {
public:
    StoredCounter() = delete;

    // `count` + 1, or 0 after the largest int.
    static int next(int count);
};
