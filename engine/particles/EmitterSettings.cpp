#include "engine/particles/EmitterSettings.h"

#include "engine/core/Value.h"
#include "engine/storage/FileService.h"
#include "engine/storage/PropertyList.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The keys of a particle description (a property-list dictionary), as particle editors write
// them. A missing key keeps the default above. Keys this engine reads:
//
//   maxParticles                              most particles alive at once
//   duration                                  seconds of emission, -1 endless
//   emissionRate                              particles a second (absent: maxParticles / particleLifespan)
//   particleLifespan, particleLifespanVariance           seconds
//   angle, angleVariance                      direction of launch, degrees, 90 = up
//   speed, speedVariance                      points a second
//   gravityx, gravityy                        points a second²
//   radialAcceleration, radialAccelVariance   away from the emission point (negative: towards)
//   tangentialAcceleration, tangentialAccelVariance      around the emission point
//   sourcePositionVariancex, sourcePositionVariancey     spread of the birth place
//   startParticleSize, startParticleSizeVariance         points
//   finishParticleSize, finishParticleSizeVariance       points, -1 = the start size
//   rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance   degrees
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha     0..1
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha   0..1
//   textureFileName                           picture path relative to the description's folder
//   blendFuncSource, blendFuncDestination     GL factor values (770/1 additive, 770/771 normal)
//   emitterType                               0 = gravity, the only mode drawn
//
// sourcePositionx and sourcePositiony are ignored: the node's position is the emitter, and
// ParticleSystem::setSourcePosition moves the emission point within it.

namespace {

float number(const Value& d, const char* key, float fallback) {
    return d.has(key) ? d[key].asFloat() : fallback;
}

Color4F colour(const Value& d, const char* prefix, Color4F fallback) {
    const std::string p(prefix);
    return {number(d, (p + "Red").c_str(), fallback.r), number(d, (p + "Green").c_str(), fallback.g),
            number(d, (p + "Blue").c_str(), fallback.b), number(d, (p + "Alpha").c_str(), fallback.a)};
}

} // namespace

EmitterSettings EmitterSettings::fromDescription(const Value& d, const std::string& folder) {
    EmitterSettings s;
    // A broken file must not make the game allocate without bound.
    s.maxParticles = std::clamp(d["maxParticles"].asInt(), 0, kParticleLimit);
    s.duration = number(d, "duration", s.duration);
    s.life = number(d, "particleLifespan", s.life);
    s.lifeVariance = number(d, "particleLifespanVariance", s.lifeVariance);
    s.emissionRate = d.has("emissionRate") ? d["emissionRate"].asFloat()
                     : s.life > 0          ? float(s.maxParticles) / s.life
                                           : 0.0f;
    s.emissionRate = std::max(0.0f, s.emissionRate);
    s.angle = number(d, "angle", s.angle);
    s.angleVariance = number(d, "angleVariance", s.angleVariance);
    s.speed = number(d, "speed", s.speed);
    s.speedVariance = number(d, "speedVariance", s.speedVariance);
    s.gravity = {number(d, "gravityx", 0), number(d, "gravityy", 0)};
    s.radialAccel = number(d, "radialAcceleration", s.radialAccel);
    s.radialAccelVariance = number(d, "radialAccelVariance", s.radialAccelVariance);
    s.tangentialAccel = number(d, "tangentialAcceleration", s.tangentialAccel);
    s.tangentialAccelVariance = number(d, "tangentialAccelVariance", s.tangentialAccelVariance);
    s.sourcePositionVariance = {number(d, "sourcePositionVariancex", 0),
                                number(d, "sourcePositionVariancey", 0)};
    s.startSize = number(d, "startParticleSize", s.startSize);
    s.startSizeVariance = number(d, "startParticleSizeVariance", s.startSizeVariance);
    s.finishSize = number(d, "finishParticleSize", s.finishSize);
    s.finishSizeVariance = number(d, "finishParticleSizeVariance", s.finishSizeVariance);
    s.startSpin = number(d, "rotationStart", s.startSpin);
    s.startSpinVariance = number(d, "rotationStartVariance", s.startSpinVariance);
    s.endSpin = number(d, "rotationEnd", s.endSpin);
    s.endSpinVariance = number(d, "rotationEndVariance", s.endSpinVariance);
    s.startColor = colour(d, "startColor", s.startColor);
    s.startColorVariance = colour(d, "startColorVariance", s.startColorVariance);
    s.finishColor = colour(d, "finishColor", s.finishColor);
    s.finishColorVariance = colour(d, "finishColorVariance", s.finishColorVariance);
    const std::string texture = d["textureFileName"].asString();
    if (!texture.empty()) {
        s.texturePath = folder.empty() ? texture : folder + "/" + texture;
    }
    s.blend.src = unsigned(d.has("blendFuncSource") ? d["blendFuncSource"].asInt() : int(s.blend.src));
    s.blend.dst =
        unsigned(d.has("blendFuncDestination") ? d["blendFuncDestination"].asInt() : int(s.blend.dst));
    s.emitterType = d["emitterType"].asInt();
    return s;
}

namespace {

// Empty when the settings stay within what an effect may ask for, else what is wrong.
std::string beyondLimits(const Value& d, const EmitterSettings& s) {
    for (const auto& [key, value] : d.asMap()) {
        // A text is read as its leading number, so "nan" counts too.
        if ((value.type() == Value::Type::Float || value.type() == Value::Type::String) &&
            !std::isfinite(value.asDouble())) {
            return "'" + key + "' is not a finite number";
        }
    }
    if (d["maxParticles"].asInt64() > EmitterSettings::kParticleLimit) {
        return "'maxParticles' is above " + std::to_string(EmitterSettings::kParticleLimit);
    }
    if (s.emissionRate > EmitterSettings::kEmissionLimit) {
        return "'emissionRate' is above " + std::to_string(int(EmitterSettings::kEmissionLimit)) +
               " a second";
    }
    if (s.life + std::abs(s.lifeVariance) > EmitterSettings::kLifeLimit) {
        return "'particleLifespan' with 'particleLifespanVariance' is above " +
               std::to_string(int(EmitterSettings::kLifeLimit)) + " seconds";
    }
    return {};
}

} // namespace

bool readEmitterSettings(const std::string& path, EmitterSettings& settings, std::string& error) {
    std::string bytes;
    if (!FileService::shared().readAsset(path, bytes, error)) {
        return false;
    }
    const Value description = parsePropertyList(bytes, path, error);
    if (description.isNull()) {
        return false;
    }
    if (!description.isMap()) {
        error = "particle description '" + path + "' is not a dictionary";
        return false;
    }
    const size_t slash = path.rfind('/');
    EmitterSettings read = EmitterSettings::fromDescription(
        description, slash == std::string::npos ? "" : path.substr(0, slash));
    if (const std::string beyond = beyondLimits(description, read); !beyond.empty()) {
        error = "particle description '" + path + "': " + beyond;
        return false;
    }
    settings = read;
    return true;
}

} // namespace engine
