// Owns every running action and steps them each frame, node by node in the order the nodes first
// got an action, each node's actions in the order they were run. An action run during a frame
// takes its first step in the next one.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    Action* addAction(std::shared_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void clear();

    void update(float dt);
    size_t size() const;

private:
    struct Element {
        Node* target = nullptr;
        std::vector<std::shared_ptr<Action>> actions;
        bool paused = false;
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    bool updating_ = false;
    std::vector<std::pair<std::shared_ptr<Action>, Node*>> added_;
};

} // namespace engine
