// Timed callbacks of nodes: a function every interval seconds (or every frame), a given number of
// times or forever, under a key per node. Callbacks of a node run in the order they were
// scheduled; a node's callbacks pause and resume with it and are dropped when it is cleaned up.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = ~0u;

    // `interval` 0 runs every frame; `repeat` counts the runs after the first (kRepeatForever:
    // endless); the first run comes `delay` (or, when 0, `interval`) seconds from now.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void clear();

    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        double interval;
        double untilNext;
        unsigned remaining; // runs left after the next; kRepeatForever for endless
        bool paused;
        bool dead = false;
        uint64_t serial;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> added_;
    bool updating_ = false;
    uint64_t serial_ = 0;
};

} // namespace engine
