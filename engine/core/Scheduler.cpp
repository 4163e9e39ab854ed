/*
 * Runs callbacks by counting down each timer's remaining time on every update. Outside an update,
 * changes to the list take effect at once. While one is running, new timers wait in a second list
 * and removed ones are only marked dead, because update walks timers_ by index. When the walk is
 * over, the dead are erased and the waiting timers appended.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    // Keeps at most one live timer per node and key.
    unschedule(target, key);
    Timer timer{target,
                key,
                std::move(callback),
                std::max(0.0, static_cast<double>(interval)),
                delay > 0 ? static_cast<double>(delay) : std::max(0.0, static_cast<double>(interval)),
                repeat,
                paused,
                false,
                ++serial_};
    // A timer scheduled from a callback starts counting down on the next update.
    if (updating_) {
        added_.push_back(std::move(timer));
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target && t.key == key) {
                t.dead = true;
            }
        }
    }
    // Erasing in mid-update would shift the timers under update's index; added_ is not being
    // walked then, so it can shrink at once.
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    }
    std::erase_if(added_, [](const Timer& t) { return t.dead; });
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) {
                t.dead = true;
            }
        }
    }
    if (!updating_) {
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    }
    std::erase_if(added_, [](const Timer& t) { return t.dead; });
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (const auto* list : {&timers_, &added_}) {
        for (const Timer& t : *list) {
            // A timer cancelled during an update stays in timers_, marked dead, until that update
            // ends.
            if (t.target == target && t.key == key && !t.dead) {
                return true;
            }
        }
    }
    return false;
}

// untilNext is kept, so a resumed timer waits out only the rest of its time.
void Scheduler::pauseTarget(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) {
                t.paused = true;
            }
        }
    }
}

void Scheduler::resumeTarget(Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (Timer& t : *list) {
            if (t.target == target) {
                t.paused = false;
            }
        }
    }
}

void Scheduler::clear() {
    timers_.clear();
    added_.clear();
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Callbacks may schedule (into added_, so timers_ never reallocates here) or unschedule
    // (marking dead).
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || timers_[i].paused) {
            continue;
        }
        // Overshoot carries over: with interval 0.5 and dt 1.2, untilNext goes from 0.5 to -0.7,
        // and two runs bring it to 0.3.
        timers_[i].untilNext -= dt;
        // An every-frame timer runs once a frame; a timed one as often as its interval fits.
        while (!timers_[i].dead && !timers_[i].paused && timers_[i].untilNext <= kTimeEpsilon) {
            Timer& t = timers_[i];
            // A repeat of 2 makes three runs, with remaining at 2, 1 and 0.
            const bool last = t.remaining == 0;
            if (!last && t.remaining != kRepeatForever) {
                --t.remaining;
            }
            const float elapsed = t.interval > 0 ? static_cast<float>(t.interval) : dt;
            if (last) {
                // Dead before the call, so isScheduled no longer finds this timer inside its last
                // run.
                t.dead = true;
            }
            auto callback = t.callback; // the timer may be replaced by its own callback
            callback(elapsed);
            if (t.interval <= 0) {
                // Without the break, a zero interval would keep this loop running within a single
                // frame.
                t.untilNext = 0; // again next frame
                break;
            }
            t.untilNext += t.interval;
        }
    }
    updating_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    for (Timer& t : added_) {
        timers_.push_back(std::move(t));
    }
    added_.clear();
}

} // namespace engine
