/*
 * Runs each step as an action sequence on the given node. In a repeat both waits belong to one
 * cycle: with 1 second before and 2 after, the step comes at about 1, 4 and 7 seconds.
 */
#include "game/common/TimedSteps.h"

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

void TimedSteps::after(engine::Node* node, double delay, std::function<void()> step) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::CallFunc::create(std::move(step))));
}

void TimedSteps::repeat(engine::Node* node, double before, std::function<void()> step, double after) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(before), engine::CallFunc::create(std::move(step)),
                                 engine::DelayTime::create(after))));
}
