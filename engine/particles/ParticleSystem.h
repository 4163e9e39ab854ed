// A particle effect: an emitter at the node's origin (moved within the node by the source
// position) that sends out textured, coloured square particles under gravity, radial and
// tangential acceleration, made from a particle description file (see EmitterSettings).
//
// Emission runs for the duration (kEndless: for ever) from the moment the node is created; then
// the effect stops emitting and the particles alive live out their lives. A finished effect stays
// in the tree, empty, until someone removes it, unless it was told to remove itself
// (setAutoRemoveOnFinish): a burst fired every few seconds must not pile up. An endless effect
// told to remove itself never finishes on its own, so a scene keeps at most
// kEndlessBurstsPerScene of them emitting: starting one more stops the oldest, which then dies
// out and leaves. The simulation is a frame callback of the node, so pausing the node freezes
// the effect.
//
// All the effects of one scene share kSceneParticleBudget live particles; none is born beyond
// it (one warning), so no description, however many effects it is started in, makes a frame
// unbounded.
//
// Positions: by default (Free) a particle stays where it was born in the world when the node
// moves afterwards, the way sparks are left behind by a moving wand; Relative keeps every
// particle in the node's space, moving with it.
//
// Blending: textures are premultiplied, so a description's GL_SRC_ALPHA source factor is drawn as
// GL_ONE (770/1 additive becomes ONE/ONE, 770/771 becomes the normal pair); the look is the same.
#pragma once

#include "engine/core/Node.h"
#include "engine/particles/EmitterSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Texture;
struct Vertex2D;

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative };

    static constexpr size_t kEndlessBurstsPerScene = 4;
    // The shipped effects reach a few hundred in the busiest scene.
    static constexpr size_t kSceneParticleBudget = 20000;

    ParticleSystem();
    ~ParticleSystem() override;

    // A missing or malformed description gives an empty effect that emits nothing, after one
    // warning line naming the file. A missing particle picture leaves the particles undrawn
    // (the picture cache warns once); they are still simulated.
    static std::shared_ptr<ParticleSystem> create(const std::string& descriptionPath);
    static std::shared_ptr<ParticleSystem> create(const EmitterSettings& settings);

    const EmitterSettings& settings() const { return settings_; }
    const std::string& descriptionPath() const { return descriptionPath_; }

    void setDuration(float seconds) { settings_.duration = seconds; }
    float getDuration() const { return settings_.duration; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return settings_.emissionRate; }
    // Where new particles are born, in the node's space; particles already out stay put.
    void setSourcePosition(Vec2 p) { source_ = p; }
    Vec2 getSourcePosition() const { return source_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    // Replaces the particle picture (null: particles are simulated but not drawn).
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    PositionType getPositionType() const { return positionType_; }

    // Still emitting (false once the duration has passed or after stopSystem).
    bool isActive() const { return active_; }
    // Leaves its parent once it has stopped emitting and its last particle has died (an effect
    // that never stops, or one that never started, stays).
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    size_t particleCount() const { return particles_.size(); }
    // Live particles of all the effects on the stage in `scene`, the figure kSceneParticleBudget
    // bounds.
    static size_t particlesIn(const Scene* scene);
    // Centre of live particle `i` (0..particleCount()-1, in no particular order) in the node's
    // space as it is now, where it is drawn.
    Vec2 particlePosition(size_t i) const;
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    // Stops emitting; particles alive live out their lives.
    void stopSystem();

    // Advances the effect by dt seconds; the node's frame callback calls this.
    void update(float dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    const char* kind() const override { return "particles"; }
    // The particle picture.
    std::string picturePath() const override { return settings_.texturePath; }

private:
    // Hot data, one contiguous array: the emitter walks it every frame.
    struct Particle {
        Vec2 pos;        // from its birth point (the source then), node units
        Vec2 origin;     // the birth point, node space
        Vec2 birthWorld; // the node's origin in the world at birth (Free)
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        Color4F colour, deltaColour;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };

    void setSettings(const EmitterSettings& settings);
    Vec2 centreOf(const Particle& p, const AffineTransform& worldToNode) const;
    void emitOne(Vec2 worldOrigin);
    bool isEndless() const { return !(settings_.duration >= 0); }
    // Stops the oldest endless self-removing effects of this one's scene beyond the allowed number.
    void limitEndlessBursts();
    // Live particles of the other effects on the stage in this one's scene.
    size_t otherParticlesInScene() const;

    EmitterSettings settings_;
    std::string descriptionPath_;
    std::shared_ptr<Texture> texture_;
    BlendPair drawBlend_;
    Vec2 source_;
    PositionType positionType_ = PositionType::Free;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    bool emitted_ = false; // started emitting since the last reset
    bool burstChecked_ = false;
    uint64_t startOrder_ = 0;
    double elapsed_ = 0;
    double emitCounter_ = 0;

    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
