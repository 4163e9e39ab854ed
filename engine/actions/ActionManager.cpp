/*
 * Runs actions on nodes: one entry per target, found through index_, holds that target's actions
 * and a paused flag, and update steps them frame by frame. While updating_ is set, removal from an
 * entry only empties slots and new actions wait in added_, so callbacks can add and remove actions
 * under the running loop. The end of update sweeps the empty slots, starts what waited and drops
 * entries with nothing to run. Actions are shared pointers, so one taken out of its slot lives
 * until its own call returns.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(std::shared_ptr<Action> action, Node* target, bool paused) {
    Action* raw = action.get();
    Element* element = find(target);
    if (!element) {
        elements_.push_back(std::make_unique<Element>());
        // Entries are held by pointer, so this address stays valid when elements_ grows, even in
        // the middle of update.
        element = elements_.back().get();
        element->target = target;
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // current state.
        element->paused = paused;
        index_[target] = element;
    }
    if (updating_) {
        // Started during a frame: its first step comes with the next frame.
        added_.emplace_back(std::move(action), target);
    } else {
        action->startWithTarget(target);
        element->actions.push_back(std::move(action));
    }
    return raw;
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // Waiting actions come first because they have not been started here: the target lookup below
    // relies on startWithTarget, and there is nothing to stop.
    for (auto& [pending, target] : added_) {
        if (pending.get() == action) {
            pending.reset();
            return;
        }
    }
    Element* element = find(action->getTarget());
    if (!element) {
        return;
    }
    for (auto& a : element->actions) {
        if (a.get() == action) {
            std::shared_ptr<Action> keep = std::move(a); // a stopped action may still be on the call stack
            keep->stop();
            // With slots A, B, C, if A removes itself in its step, erasing would shift B to slot 0
            // while the loop goes on to slot 1, and B would miss the frame.
            if (!updating_) {
                std::erase(element->actions, nullptr);
            }
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (auto& [pending, t] : added_) {
        if (t == target) {
            pending.reset();
        }
    }
    Element* element = find(target);
    if (!element) {
        return;
    }
    // All actions leave their slots before the first stop() runs, so the list is not being walked
    // while stop() executes.
    std::vector<std::shared_ptr<Action>> stopped;
    for (auto& a : element->actions) {
        if (a) {
            stopped.push_back(std::move(a));
        }
    }
    if (!updating_) {
        element->actions.clear();
    }
    for (auto& a : stopped) {
        a->stop();
    }
    // During update the emptied entry stays for the closing sweep, since the loop may be standing
    // on it.
    if (!updating_) {
        index_.erase(target);
        std::erase_if(elements_, [target](const auto& e) { return e->target == target; });
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& [pending, t] : added_) {
        if (t == target && pending && pending->getTag() == tag) {
            pending.reset();
            return;
        }
    }
    if (Element* element = find(target)) {
        for (auto& a : element->actions) {
            if (a && a->getTag() == tag) {
                // Return at once after this call: outside update it erases from the vector being
                // walked.
                removeAction(a.get());
                return;
            }
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target)) {
        for (const auto& a : element->actions) {
            if (a && a->getTag() == tag) {
                return a.get();
            }
        }
    }
    // Started actions win over waiting ones when both carry the tag.
    for (const auto& [pending, t] : added_) {
        if (t == target && pending && pending->getTag() == tag) {
            return pending.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    if (const Element* element = find(target)) {
        n += static_cast<size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                               [](const auto& a) { return a != nullptr; }));
    }
    // Waiting actions count as running, and so do those of a paused target.
    for (const auto& [pending, t] : added_) {
        if (t == target && pending) {
            ++n;
        }
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Without an entry there is nowhere to keep the flag, so the call has no effect.
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::clear() {
    std::vector<std::shared_ptr<Action>> all;
    for (auto& e : elements_) {
        for (auto& a : e->actions) {
            if (a) {
                all.push_back(std::move(a));
            }
        }
    }
    // The containers are emptied before stop() is called, so a stop() that comes back to the
    // manager finds no entries.
    elements_.clear();
    index_.clear();
    added_.clear();
    for (auto& a : all) {
        a->stop();
    }
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const auto& e : elements_) {
        n += e->actions.size();
    }
    return n;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements and action slots are only nulled during the loop, never erased, so indices stay
    // valid while actions' callbacks stop other actions or remove nodes.
    for (size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        if (element->paused) {
            continue;
        }
        for (size_t i = 0; i < element->actions.size(); ++i) {
            // This copy keeps the action alive if its own step removes it.
            std::shared_ptr<Action> action = element->actions[i];
            if (!action) {
                continue;
            }
            action->step(dt);
            // An action removed during its step has left its slot and was already stopped; the
            // slot comparison prevents a second stop().
            if (action->isDone() && element->actions[i] == action) {
                element->actions[i].reset();
                action->stop();
            }
            // A pause made by a step takes effect at once, and the target's remaining actions wait
            // too.
            if (element->paused) {
                break;
            }
        }
    }
    updating_ = false;

    for (auto& e : elements_) {
        std::erase(e->actions, nullptr);
    }
    // Starting here, after all steps, makes relative actions begin from where the frame left the
    // node.
    for (auto& [action, target] : added_) {
        if (!action) {
            continue;
        }
        Element* element = find(target);
        if (!element) {
            continue; // its node was destroyed in the same frame
        }
        action->startWithTarget(target);
        element->actions.push_back(std::move(action));
    }
    added_.clear();
    // Drop nodes that have nothing left to run (they come back when they run something new).
    std::erase_if(elements_, [this](const auto& e) {
        if (e->actions.empty()) {
            // The paused flag goes with the entry, so the next addAction for this target sets it
            // afresh.
            index_.erase(e->target);
            return true;
        }
        return false;
    });
}

} // namespace engine
