/*
 * Simulates particles on the CPU and draws them as one batch of textured quads. A readable
 * description goes through setSettings, which clamps it and restarts the effect; onEnter then
 * schedules update as the frame callback. Each update first gives birth through emitOne, then
 * checks the duration, then ages and moves the particles that draw later places through centreOf.
 * The effects on the stage are linked by a shared list of raw pointers: the scene's particle
 * budget and its limit on endless bursts are both worked out by walking it.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
const char* const kUpdateKey = "particles";

// The effects on the stage, so a scene's effects can be counted without walking its tree.
std::vector<ParticleSystem*>& onStage() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

void leaveStage(ParticleSystem* system) {
    auto& systems = onStage();
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

float vary(float value, float variance) {
    return value + variance * Random::nextMinus1To1();
}

float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F varyColour(Color4F c, Color4F v) {
    return {unit(vary(c.r, v.r)), unit(vary(c.g, v.g)), unit(vary(c.b, v.b)), unit(vary(c.a, v.a))};
}

// The factors drawn for a description's pair over premultiplied textures and vertex colours.
BlendPair premultipliedPair(BlendPair pair) {
    // Premultiplied colour already holds its alpha, so a source factor of SRC_ALPHA would apply it
    // twice; the destination factor stays as given.
    if (pair.src == gl::SRC_ALPHA) {
        pair.src = gl::ONE;
    }
    return pair;
}

} // namespace

ParticleSystem::ParticleSystem() = default;
// The stage list holds raw pointers, so an effect destroyed without onExit must still take itself
// off, or later walks would read freed memory.
ParticleSystem::~ParticleSystem() {
    leaveStage(this);
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& descriptionPath) {
    auto system = std::make_shared<ParticleSystem>();
    system->descriptionPath_ = descriptionPath;
    EmitterSettings settings;
    std::string error;
    if (!readEmitterSettings(descriptionPath, settings, error)) {
        Log::warningOnce("particles:" + descriptionPath, format("particle effect '%s' shows nothing: %s",
                                                                descriptionPath.c_str(), error.c_str()));
        return system; // empty: no particles, not active
    }
    system->setSettings(settings);
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const EmitterSettings& settings) {
    auto system = std::make_shared<ParticleSystem>();
    system->setSettings(settings);
    return system;
}

void ParticleSystem::setSettings(const EmitterSettings& settings) {
    settings_ = settings;
    // The lower bound of 0 matters for the casts to size_t here and in update: a negative count
    // would turn into a huge one.
    settings_.maxParticles = std::clamp(settings_.maxParticles, 0, EmitterSettings::kParticleLimit);
    settings_.emissionRate = std::clamp(settings_.emissionRate, 0.0f, EmitterSettings::kEmissionLimit);
    if (settings_.emitterType != 0) {
        Log::warning(format("particle effect '%s' asks for emitter type %d; drawing it in gravity mode",
                            descriptionPath_.c_str(), settings_.emitterType));
    }
    texture_ = settings_.texturePath.empty() ? nullptr : TextureCache::shared().get(settings_.texturePath);
    drawBlend_ = premultipliedPair(settings_.blend);
    particles_.clear();
    // Births stop at maxParticles, so this one allocation lasts and push_back in emitOne never has
    // to move the array.
    particles_.reserve(size_t(settings_.maxParticles));
    resetSystem();
}

void ParticleSystem::setEmissionRate(float perSecond) {
    settings_.emissionRate = std::clamp(perSecond, 0.0f, EmitterSettings::kEmissionLimit);
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = settings_.maxParticles > 0;
    // With a maximum of 0 emitted_ stays false too, which keeps update from removing an effect
    // that never started.
    emitted_ = active_;
}

// Leaves emitted_ set, since update needs it together with a cleared active_ to remove a finished
// effect.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Cleaning the node up drops its callbacks; one put back on the stage runs again.
    if (!isScheduled(kUpdateKey)) {
        schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
    }
    leaveStage(this);
    onStage().push_back(this);
    // The burst check waits for the next running update, so a duration or auto-remove flag set
    // just after the node was added still counts.
    burstChecked_ = false;
}

void ParticleSystem::onExit() {
    leaveStage(this);
    Node::onExit();
}

// The effect being started takes the highest number so far, so it sorts last and is not among
// those stopped.
void ParticleSystem::limitEndlessBursts() {
    static uint64_t started = 0;
    startOrder_ = ++started;
    const Scene* scene = getScene();
    std::vector<ParticleSystem*> endless;
    for (ParticleSystem* other : onStage()) {
        if (other->getScene() == scene && other->autoRemoveOnFinish_ && other->active_ &&
            other->isEndless()) {
            endless.push_back(other);
        }
    }
    if (endless.size() <= kEndlessBurstsPerScene) {
        return;
    }
    std::sort(endless.begin(), endless.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        return a->startOrder_ < b->startOrder_;
    });
    // With 6 endless effects and a limit of 4, i takes 0 and 1, the two oldest. Stopped ones drop
    // out of later counts through active_.
    for (size_t i = 0; i + kEndlessBurstsPerScene < endless.size(); ++i) {
        endless[i]->stopSystem();
    }
}

size_t ParticleSystem::particlesIn(const Scene* scene) {
    size_t total = 0;
    for (const ParticleSystem* system : onStage()) {
        if (system->getScene() == scene) {
            total += system->particles_.size();
        }
    }
    return total;
}

size_t ParticleSystem::otherParticlesInScene() const {
    const Scene* scene = getScene();
    size_t total = 0;
    for (const ParticleSystem* other : onStage()) {
        if (other != this && other->getScene() == scene) {
            total += other->particles_.size();
        }
    }
    return total;
}

// Works out rates of change per second so that colour, size and rotation arrive at their drawn end
// values when the life runs out. A start size of 32, an end size of 8 and a life of 2 seconds give
// a deltaSize of -12.
void ParticleSystem::emitOne(Vec2 worldOrigin) {
    const EmitterSettings& s = settings_;
    Particle p;
    p.timeToLive = std::max(0.0f, vary(s.life, s.lifeVariance));
    p.origin = source_;
    p.pos = {s.sourcePositionVariance.x * Random::nextMinus1To1(),
             s.sourcePositionVariance.y * Random::nextMinus1To1()};
    p.birthWorld = worldOrigin;
    const float angle = vary(s.angle, s.angleVariance) * kDegrees;
    const float speed = vary(s.speed, s.speedVariance);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = vary(s.radialAccel, s.radialAccelVariance);
    p.tangentialAccel = vary(s.tangentialAccel, s.tangentialAccelVariance);

    // Keeps the divisions below finite for a life of 0; such a particle is dropped by the ageing
    // loop of the same update.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.colour = varyColour(s.startColor, s.startColorVariance);
    const Color4F end = varyColour(s.finishColor, s.finishColorVariance);
    p.deltaColour = {(end.r - p.colour.r) / life, (end.g - p.colour.g) / life, (end.b - p.colour.b) / life,
                     (end.a - p.colour.a) / life};
    p.size = std::max(0.0f, vary(s.startSize, s.startSizeVariance));
    if (s.finishSize == EmitterSettings::kSameAsStart) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = (std::max(0.0f, vary(s.finishSize, s.finishSizeVariance)) - p.size) / life;
    }
    p.rotation = vary(s.startSpin, s.startSpinVariance);
    p.deltaRotation = (vary(s.endSpin, s.endSpinVariance) - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0) {
        return;
    }
    if (!burstChecked_ && isRunning()) {
        burstChecked_ = true;
        if (autoRemoveOnFinish_ && active_ && isEndless()) {
            limitEndlessBursts();
        }
    }
    const size_t max = size_t(settings_.maxParticles);
    if (active_ && settings_.emissionRate > 0) {
        const Vec2 worldOrigin = nodeToWorldTransform().apply({0, 0});
        const double every = 1.0 / settings_.emissionRate;
        // A full effect saves up no time, so a freed place is not followed by a burst of overdue
        // births.
        if (particles_.size() < max) {
            emitCounter_ += dt;
        }
        const size_t others = otherParticlesInScene();
        // The budget left by the other effects, capped at this one's maximum: with 19,900
        // particles elsewhere and a maximum of 500, room is 100.
        const size_t room = others < kSceneParticleBudget ? std::min(max, kSceneParticleBudget - others) : 0;
        if (room < max && particles_.size() >= room && emitCounter_ > every) {
            Log::warningOnce("particles:budget",
                             format("a scene's particle effects reached %zu live particles; "
                                    "no more are born until some die",
                                    kSceneParticleBudget));
        }
        // From a counter of 0, a rate of 10 and a frame of 0.25 seconds give two births and carry
        // 0.05 seconds over to the next frame.
        while (particles_.size() < room && emitCounter_ > every) {
            emitOne(worldOrigin);
            emitCounter_ -= every;
        }
        if (room < max && particles_.size() >= room) {
            // Held back by the budget, not by the effect's own limit: no backlog builds up.
            emitCounter_ = std::min(emitCounter_, every);
        }
    }
    // Checked after the births, so a duration of 0 still lets the first update emit what its dt
    // allows.
    if (active_) {
        elapsed_ += dt;
        // Any negative duration counts as endless, not only the -1 editors write.
        if (settings_.duration >= 0 && elapsed_ >= settings_.duration) {
            stopSystem();
        }
    }

    const Vec2 gravity = settings_.gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter: fill the hole with the last particle.
            p = particles_.back();
            particles_.pop_back();
            // i stays put, so the particle moved into the hole is aged in this same pass.
            continue;
        }
        Vec2 radial;
        const float length = p.pos.length();
        // At the source itself there is no outward direction, and the division by length would be
        // by zero.
        if (length > 0) {
            radial = p.pos * (1.0f / length);
        }
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + gravity;
        p.velocity = p.velocity + accel * dt;
        p.pos = p.pos + p.velocity * dt;
        p.colour.r += p.deltaColour.r * dt;
        p.colour.g += p.deltaColour.g * dt;
        p.colour.b += p.deltaColour.b * dt;
        p.colour.a += p.deltaColour.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (autoRemoveOnFinish_ && emitted_ && !active_ && particles_.empty() && getParent()) {
        // The parent may hold the only reference: keep this node alive until the callback returns.
        const std::shared_ptr<Node> self = shared();
        removeFromParent();
    }
}

// For a Free particle, a node at x 100 at the birth and at 130 now, unrotated and unscaled, maps
// birthWorld to -30, which cancels the move. The offset itself is read along the node's present
// axes.
Vec2 ParticleSystem::centreOf(const Particle& p, const AffineTransform& worldToNode) const {
    const Vec2 centre = p.origin + p.pos;
    if (positionType_ == PositionType::Relative) {
        return centre;
    }
    // Where the node's origin was at birth, in the node's space now.
    return centre + worldToNode.apply(p.birthWorld);
}

Vec2 ParticleSystem::particlePosition(size_t i) const {
    return i < particles_.size() ? centreOf(particles_[i], worldToNodeTransform()) : Vec2();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || particles_.empty()) {
        return;
    }
    const AffineTransform toNode = worldToNodeTransform();
    const Color3B tint = getColor();
    const int opacity = getOpacity();
    vertices_.resize(particles_.size() * 4);
    indices_.resize(particles_.size() * 6);
    size_t v = 0, k = 0;
    for (const Particle& p : particles_) {
        const Vec2 centre = centreOf(p, toNode);
        const float half = p.size * 0.5f;
        // Clockwise spin in the y-up space.
        const float r = -p.rotation * kDegrees;
        // Half the size is folded in here: size 10 without rotation gives ax (5, 0) and ay (0, 5).
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        const Vec2 ax(c, s), ay(-s, c); // half-width and half-height axes
        // The colour steps in update are not clamped, so rounding may carry a channel past 0 or 1
        // until it is limited here. The node's opacity goes in separately through vertexColour.
        const Color4F colour{unit(p.colour.r) * tint.r / 255.0f, unit(p.colour.g) * tint.g / 255.0f,
                             unit(p.colour.b) * tint.b / 255.0f, unit(p.colour.a)};
        const Color4B vc = Renderer::vertexColour(colour, opacity);
        // uv (0, 0) is the picture's top-left, so the quad's top corners take v = 0.
        vertices_[v + 0] = {world.apply(centre - ax + ay), vc, {0, 0}};
        vertices_[v + 1] = {world.apply(centre + ax + ay), vc, {1, 0}};
        vertices_[v + 2] = {world.apply(centre + ax - ay), vc, {1, 1}};
        vertices_[v + 3] = {world.apply(centre - ax - ay), vc, {0, 1}};
        const int base = int(v);
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(quad, quad + 6, indices_.begin() + std::ptrdiff_t(k));
        v += 4;
        k += 6;
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), int(v), indices_.data(), int(k), drawBlend_);
}

} // namespace engine
