// The autoplay's hands and eyes. It looks at the running scene's node tree the way a player looks
// at the screen — which pictures are shown where, which layer is up, how full a bar is — and acts
// only through touches and the back key of a RunSession, never by calling the game. Boxes and
// points are design points of the 640 × 960 frame (origin lower left).
//
// A node found here is valid until the next frame; whatever must outlast a wait is looked up again.
#pragma once

#include "engine/core/Geometry.h"
#include "game/common/SceneId.h"

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace app {
class RunSession;
}

namespace app::autoplay {

// Thrown when the player cannot go on: the screen does not show what it waits for.
struct Stuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game ended under the player (the exit dialog, or the demo window closed).
struct GameEnded {};

using NodeTest = std::function<bool(const engine::Node&)>;

class Player {
public:
    Player(RunSession& session, uint32_t seed, std::FILE* log);

    // --- looking -----------------------------------------------------------------------------
    engine::Scene* scene() const;
    // The class of the running scene; empty while a transition plays.
    std::string sceneName() const;
    // Shown nodes of the running scene (or of `root`) that pass `test`, front to back as drawn.
    std::vector<engine::Node*> all(const NodeTest& test, const engine::Node* root = nullptr) const;
    engine::Node* first(const NodeTest& test, const engine::Node* root = nullptr) const;
    // Shown nodes showing exactly this picture / a picture whose path holds `part`.
    engine::Node* picture(std::string_view path, const engine::Node* root = nullptr) const;
    std::vector<engine::Node*> pictures(std::string_view part, const engine::Node* root = nullptr) const;
    // A node of this game class, shown or not.
    engine::Node* layer(std::string_view className) const;
    bool isShown(std::string_view className) const;
    static engine::Rect box(const engine::Node& node);
    static engine::Vec2 centre(const engine::Node& node);
    // On screen and not clipped away by a table around it.
    static bool reachable(const engine::Node& node);

    // --- acting ------------------------------------------------------------------------------
    void wait(double seconds);
    // Frames until `ready` holds; false after `timeout` seconds of game time.
    bool waitUntil(const std::function<bool()>& ready, double timeout);
    // As waitUntil, but a timeout is Stuck naming `what`.
    void expect(const std::function<bool()>& ready, double timeout, const std::string& what);
    // Until the node found by `find` has kept its place for a few frames (slid in, settled);
    // false when it has not within `timeout`.
    bool settles(const std::function<engine::Node*()>& find, double timeout);
    void waitStill(const std::function<engine::Node*()>& find, double timeout, const std::string& what);
    // The short pause a person makes between two things; longer in a demo, so it can be followed.
    void think();

    void tap(engine::Vec2 at);
    void tap(const engine::Node& node) { tap(centre(node)); }
    void press(engine::Vec2 at);
    // While pressed: to `to` in `moves` moves, one a frame.
    void glide(engine::Vec2 to, int moves);
    void moveTo(engine::Vec2 to); // one move, one frame
    void release();
    bool pressed() const { return down_; }
    engine::Vec2 finger() const { return finger_; }
    void drag(engine::Vec2 from, engine::Vec2 to, int moves);
    void back();

    // Waits for the next scene to have entered (its transition done); Stuck after `timeout`.
    std::string waitForNewScene(double timeout);
    void waitForScene(SceneId id, double timeout);

    // --- records -----------------------------------------------------------------------------
    // A screenshot of this moment (recorded runs, first round): NN-Scene-moment.png.
    void shot(const std::string& moment);
    void note(nlohmann::json line);
    // The flow keys of the settings store as they are now.
    static nlohmann::json flowKeys();
    [[noreturn]] void stuck(const std::string& what) const;

    // The player's own choices (which thaal, which colour): from the run's seed.
    int choose(int count);
    bool demo() const;
    void setShooting(bool on) { shooting_ = on; }
    void setChain(const std::string& name) {
        chain_ = name;
        shotCount_ = 0;
    }

private:
    void frame();

    RunSession& session_;
    std::FILE* log_;
    std::mt19937 random_;
    bool down_ = false;
    engine::Vec2 finger_;
    bool shooting_ = true;
    std::string chain_;
    int shotCount_ = 0;
    const engine::Scene* lastScene_ = nullptr;
};

} // namespace app::autoplay
