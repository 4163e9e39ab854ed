/*
 * Finds nodes in the running scene and plays touches on the session, one frame at a time. all,
 * first, picture and pictures share one front-to-back walk of the visible nodes. Waits and touches
 * come down to frame(), where the session advances and an ended game throws GameEnded. waitUntil
 * polls between frames; expect and waitStill turn its timeout into Stuck. The touch calls share
 * down_ and finger_: moveTo, glide and release do nothing unless a press came before. lastScene_
 * is kept between calls of waitForNewScene to tell the next scene from the last.
 */
#include "app/autoplay/Player.h"

#include "app/JsonValue.h"
#include "app/RunRecorder.h"
#include "app/RunSession.h"
#include "engine/core/Director.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/common/SettingsKeys.h"

#include <cmath>

namespace app::autoplay {

namespace {

void collect(const engine::Node& node, const NodeTest& test, std::vector<engine::Node*>& out) {
    // A hidden node takes its whole subtree out of the search, even children that are visible
    // themselves.
    if (!node.isVisible()) {
        return;
    }
    // Front to back: later children (and higher z) are drawn over earlier ones.
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        collect(**it, test, out);
    }
    // The node comes after its children in the result, so first() prefers a matching child to its
    // matching parent.
    if (test(node)) {
        out.push_back(const_cast<engine::Node*>(&node));
    }
}

// Scales each axis by itself: in a window 1280 wide, x = 320 becomes 160. An axis of size zero is
// left unscaled, which avoids dividing by zero.
engine::Vec2 toDesign(engine::Vec2 world) {
    const engine::Size win = engine::Director::get().getWinSize();
    return {win.width > 0 ? world.x * 640.0f / win.width : world.x,
            win.height > 0 ? world.y * 960.0f / win.height : world.y};
}

} // namespace

Player::Player(RunSession& session, uint32_t seed, std::FILE* log)
    : session_(session), log_(log), random_(seed) {}

engine::Scene* Player::scene() const {
    return engine::Director::get().getRunningScene();
}

std::string Player::sceneName() const {
    engine::Scene* running = scene();
    if (!running || engine::Director::get().isInTransition()) {
        return {};
    }
    return running->className();
}

std::vector<engine::Node*> Player::all(const NodeTest& test, const engine::Node* root) const {
    std::vector<engine::Node*> out;
    if (!root) {
        root = scene();
    }
    // collect only checks visibility from the root down, so isShown is asked first for a root that
    // may be hidden by something above it.
    if (root && root->isShown()) {
        collect(*root, test, out);
    }
    return out;
}

engine::Node* Player::first(const NodeTest& test, const engine::Node* root) const {
    const std::vector<engine::Node*> found = all(test, root);
    return found.empty() ? nullptr : found.front();
}

engine::Node* Player::picture(std::string_view path, const engine::Node* root) const {
    return first([path](const engine::Node& n) { return n.picturePath() == path; }, root);
}

std::vector<engine::Node*> Player::pictures(std::string_view part, const engine::Node* root) const {
    return all([part](const engine::Node& n) { return n.picturePath().find(part) != std::string::npos; },
               root);
}

engine::Node* Player::layer(std::string_view className) const {
    engine::Node* found = nullptr;
    std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        if (found) {
            return;
        }
        // A scene can share its class name with what is asked for; skipping scenes lets the search
        // go on to the layer inside it. Hidden nodes are not skipped, unlike in all().
        if (node.kind() != std::string_view("scene") && node.className() == className) {
            found = &node;
            return;
        }
        for (const auto& child : node.getChildren()) {
            visit(*child);
        }
    };
    if (engine::Scene* running = scene()) {
        visit(*running);
    }
    return found;
}

bool Player::isShown(std::string_view className) const {
    const engine::Node* node = layer(className);
    return node && node->isShown();
}

engine::Rect Player::box(const engine::Node& node) {
    const engine::Size content = node.getContentSize();
    const engine::Rect world =
        node.nodeToWorldTransform().applyToRect(engine::Rect(0, 0, content.width, content.height));
    const engine::Vec2 low = toDesign({world.minX(), world.minY()});
    const engine::Vec2 high = toDesign({world.maxX(), world.maxY()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::Vec2 Player::centre(const engine::Node& node) {
    const engine::Rect b = box(node);
    return {b.midX(), b.midY()};
}

bool Player::reachable(const engine::Node& node) {
    if (!node.isShown()) {
        return false;
    }
    // Only the centre counts, as that is where tap(node) touches. A picture half off the screen is
    // still reachable while its centre is within the frame, edges included.
    const engine::Vec2 c = centre(node);
    if (c.x < 0 || c.x > 640 || c.y < 0 || c.y > 960) {
        return false;
    }
    // Tables can be nested, so every ancestor is checked: a row scrolled out of its table is still
    // in the tree but must not be tapped.
    for (const engine::Node* up = node.getParent(); up; up = up->getParent()) {
        if (up->kind() == std::string_view("table") && !box(*up).containsPoint(c)) {
            return false;
        }
    }
    return true;
}

void Player::frame() {
    // Checked before the session advances, so an end during one frame is thrown at the start of
    // the next.
    if (session_.ended()) {
        throw GameEnded{};
    }
    session_.frames(1);
}

void Player::wait(double seconds) {
    for (long i = 0, n = RunSession::framesFor(seconds); i < n; ++i) {
        frame();
    }
}

bool Player::waitUntil(const std::function<bool()>& ready, double timeout) {
    // With n frames allowed there are n + 1 looks: one before the first frame and one after the
    // last. A condition that already holds costs no time.
    for (long i = 0, n = RunSession::framesFor(timeout); i <= n; ++i) {
        if (ready()) {
            return true;
        }
        if (i < n) {
            frame();
        }
    }
    return false;
}

void Player::expect(const std::function<bool()>& ready, double timeout, const std::string& what) {
    if (!waitUntil(ready, timeout)) {
        stuck(what);
    }
}

bool Player::settles(const std::function<engine::Node*()>& find, double timeout) {
    // Far outside the frame, so the first look never counts as standing still.
    engine::Vec2 last{-1e9f, -1e9f};
    int still = 0;
    return waitUntil(
        [&] {
            const engine::Node* node = find();
            if (!node || !reachable(*node)) {
                still = 0;
                return false;
            }
            const engine::Vec2 now = centre(*node);
            // Less than half a point of drift on both axes counts as still. The first look gives 0
            // and each match adds one, so it takes five looks in a row; a move or a missing node
            // starts the count again.
            still = (std::fabs(now.x - last.x) < 0.5f && std::fabs(now.y - last.y) < 0.5f) ? still + 1 : 0;
            last = now;
            return still >= 4;
        },
        timeout);
}

void Player::waitStill(const std::function<engine::Node*()>& find, double timeout, const std::string& what) {
    if (!settles(find, timeout)) {
        stuck(what);
    }
}

void Player::think() {
    wait(demo() ? 0.45 : 0.1);
}

void Player::tap(engine::Vec2 at) {
    if (down_) {
        release();
    }
    finger_ = at;
    session_.touchDown(at);
    // The frame between down and up lets the game handle the touch before it ends.
    frame();
    session_.touchUp(at);
    frame();
}

void Player::press(engine::Vec2 at) {
    if (down_) {
        release();
    }
    finger_ = at;
    down_ = true;
    session_.touchDown(at);
    frame();
}

void Player::moveTo(engine::Vec2 to) {
    // Without a press no frame passes either, so a loop that only calls moveTo would not advance
    // the game.
    if (!down_) {
        return;
    }
    finger_ = to;
    session_.touchMove(to);
    frame();
}

void Player::glide(engine::Vec2 to, int moves) {
    const engine::Vec2 from = finger_;
    for (int i = 1; i <= moves && down_; ++i) {
        // Measured from the fixed start, so rounding does not add up and the last move has f = 1.
        // From x = 100 to 340 in 24 moves is 10 points a move.
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        moveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
}

void Player::release() {
    if (!down_) {
        return;
    }
    down_ = false;
    session_.touchUp(finger_);
    frame();
}

void Player::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    press(from);
    glide(to, moves);
    release();
}

void Player::back() {
    session_.back();
    frame();
}

std::string Player::waitForNewScene(double timeout) {
    std::string name;
    expect(
        [&] {
            name = sceneName();
            // Compares the scene object and not its name, so a second scene of the same class
            // counts as new. An empty name means a transition is still playing.
            return !name.empty() && scene() != lastScene_;
        },
        timeout, "a new scene after " + (lastScene_ ? lastScene_->className() : std::string("the start")));
    lastScene_ = scene();
    note({{"event", "scene"}, {"scene", name}, {"flow", flowKeys()}});
    return name;
}

void Player::waitForScene(SceneId id, double timeout) {
    const std::string seen = waitForNewScene(timeout);
    // The next scene has to be the right one: another scene is not waited out but is Stuck at
    // once.
    if (seen != ::sceneName(id)) {
        stuck(engine::format("%s came where %s was due", seen.c_str(), ::sceneName(id)));
    }
}

void Player::shot(const std::string& moment) {
    if (!shooting_ || !session_.recorded()) {
        return;
    }
    // The count goes up only for shots really taken and restarts with setChain, so the numbers run
    // on within a chain.
    const std::string name =
        engine::format("%s-%02d-%s-%s", chain_.c_str(), ++shotCount_, sceneName().c_str(), moment.c_str());
    std::string error;
    if (!session_.shot(name, error)) {
        stuck(error);
    }
    note({{"event", "shot"}, {"name", name}, {"scene", sceneName()}, {"moment", moment}});
}

void Player::note(nlohmann::json line) {
    if (!log_) {
        return;
    }
    line["t"] = RunRecorder::now();
    if (!chain_.empty()) {
        line["chain"] = chain_;
    }
    const std::string text = jsonText(line) + "\n";
    std::fputs(text.c_str(), log_);
    // Flushed line by line, so the log is complete up to the last note if the run breaks off.
    std::fflush(log_);
}

nlohmann::json Player::flowKeys() {
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    return {{Keys::WasInGamePlay, store.getBool(Keys::WasInGamePlay)},
            {Keys::InAppReview, store.getBool(Keys::InAppReview)},
            {Keys::ShowFinalScene, store.getBool(Keys::ShowFinalScene)},
            {Keys::ShowDressup, store.getBool(Keys::ShowDressup)},
            {Keys::Scene, store.getString(Keys::Scene)}};
}

void Player::stuck(const std::string& what) const {
    const std::string where = sceneName();
    throw Stuck(engine::format("stuck in %s at %.2f s: %s", where.empty() ? "a transition" : where.c_str(),
                               engine::Director::get().getTime(), what.c_str()));
}

int Player::choose(int count) {
    // A count of 0 also gives 0, so a caller picking from a list must check for an empty one
    // first. Up to 1 no random number is used, which leaves later choices unchanged.
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
}

bool Player::demo() const {
    return session_.visible();
}

} // namespace app::autoplay
