#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// Far below one tick, far above the drift of summing float ticks over a lifespan:
// a particle of life 1 s dies in exactly its 60th step.
constexpr float kLifeEpsilon = 1e-4f;
constexpr double kTimeEpsilon = 1e-9;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Color4F clamped(Color4F color) { return {clamp01(color.r), clamp01(color.g), clamp01(color.b), clamp01(color.a)}; }

Color4F scaledDifference(Color4F to, Color4F from, float factor) {
    return {(to.r - from.r) * factor, (to.g - from.g) * factor, (to.b - from.b) * factor, (to.a - from.a) * factor};
}

std::uint8_t toByte(float unit) { return static_cast<std::uint8_t>(std::lround(clamp01(unit) * 255.0f)); }

// A file on disk (real art) wins over the copy embedded in the description, as
// art dropped into an asset folder overrides the pack file by file.
TexturePtr textureFor(const ParticleDescription& description) {
    if (!description.valid) return nullptr;
    const std::string& name = description.textureFileName;
    const bool onDisk = !name.empty() && files().exists(name);
    if (description.embeddedTexture && !onDisk) {
        const Image& image = *description.embeddedTexture;
        Size size(static_cast<float>(image.width), static_cast<float>(image.height));
        return std::make_shared<Texture>(name.empty() ? description.sourceName : name, size,
                                         description.embeddedTexture);
    }
    if (name.empty()) return nullptr;
    return TextureCache::instance().get(name);
}

// translate(at) * rotate(clockwise degrees) * scale(factor) * translate(-size / 2)
AffineTransform particlePlacement(Vec2 at, float degrees, float factor, Size size) {
    const float radians = degrees * kDegreesToRadians;
    AffineTransform placement;
    placement.a = std::cos(radians) * factor;
    placement.b = -std::sin(radians) * factor;
    placement.c = std::sin(radians) * factor;
    placement.d = std::cos(radians) * factor;
    placement.tx = at.x - (placement.a * size.width + placement.c * size.height) / 2;
    placement.ty = at.y - (placement.b * size.width + placement.d * size.height) / 2;
    return placement;
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    return createWithDescription(std::make_shared<const ParticleDescription>(ParticleDescription::load(plistFile)));
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithDescription(
    std::shared_ptr<const ParticleDescription> description) {
    auto system = makeNode<ParticleSystem>();
    system->setDescription(std::move(description));
    return system;
}

void ParticleSystem::setDescription(std::shared_ptr<const ParticleDescription> description) {
    if (!description) description = std::make_shared<const ParticleDescription>();
    description_ = std::move(description);
    random_ = ParticleRandom(ParticleRandom::nextSeed());
    texture_ = textureFor(*description_);
    active_ = description_->valid;
    totalParticles_ = description_->maxParticles;
    duration_ = description_->duration;
    emissionRate_ = description_->emissionRate;
    elapsed_ = 0;
    emitBacklog_ = 0;
}

void ParticleSystem::setAutoRemoveOnFinish(bool autoRemove) {
    autoRemoveOnFinish_ = autoRemove;
    // A kept system that finished earlier has gone quiet; it must wake to remove itself.
    if (autoRemove && isRunning()) scheduleUpdate();
}

void ParticleSystem::setTotalParticles(int total) { totalParticles_ = std::max(0, total); }

void ParticleSystem::stopSystem() {
    active_ = false;
    emitBacklog_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = description_->valid;
    elapsed_ = 0;
    emitBacklog_ = 0;
    if (isRunning()) scheduleUpdate();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // An update rather than an action: a system must never make its parent look busy.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Living particles step before new ones are born, so a particle of life L
    // dies L seconds after the tick that made it.
    stepParticles(dt);
    if (active_) emit(dt);
    if (isFinished()) finish();
}

void ParticleSystem::emit(float dt) {
    elapsed_ += dt;
    if (emissionRate_ > 0) {
        emitBacklog_ += static_cast<double>(dt) * emissionRate_;
        while (emitBacklog_ + 1e-6 >= 1.0 && getParticleCount() < totalParticles_) {
            addParticle();
            emitBacklog_ -= 1.0;
        }
        // A full system does not save up a burst for when slots free.
        if (getParticleCount() >= totalParticles_) emitBacklog_ = std::min(emitBacklog_, 1.0);
    }
    if (duration_ >= 0 && elapsed_ + kTimeEpsilon >= duration_) active_ = false;
}

void ParticleSystem::addParticle() {
    const ParticleDescription& d = *description_;
    auto vary = [this](const ParticleDescription::Range& range) { return range.value + range.variance * random_.spread(); };
    auto varyColor = [this](const ParticleDescription::ColorRange& range) {
        const Color4F& v = range.value;
        const Color4F& s = range.variance;
        Color4F color{v.r + s.r * random_.spread(), v.g + s.g * random_.spread(), v.b + s.b * random_.spread(),
                      v.a + s.a * random_.spread()};
        return clamped(color);
    };

    Particle p;
    p.timeToLive = std::max(0.0f, vary(d.lifespan));
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.position = {d.sourcePositionVariance.x * random_.spread(), d.sourcePositionVariance.y * random_.spread()};
    p.emitterPosition = getPosition();

    const Color4F startColor = varyColor(d.startColor);
    const Color4F finishColor = varyColor(d.finishColor);
    p.color = startColor;
    p.colorPerSecond = scaledDifference(finishColor, startColor, perSecond);

    p.size = std::max(0.0f, vary(d.startSize));
    const float finishSize = d.finishSize.value < 0 ? p.size : std::max(0.0f, vary(d.finishSize));
    p.sizePerSecond = (finishSize - p.size) * perSecond;

    p.rotation = vary(d.rotationStart);
    p.rotationPerSecond = (vary(d.rotationEnd) - p.rotation) * perSecond;

    const float angle = vary(d.angle) * kDegreesToRadians;
    if (d.emitterType == ParticleDescription::EmitterType::Gravity) {
        const float speed = vary(d.speed);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = vary(d.radialAcceleration);
        p.tangentialAcceleration = vary(d.tangentialAcceleration);
    } else {
        p.radius = vary(d.maxRadius);
        p.radiusPerSecond = (vary(d.minRadius) - p.radius) * perSecond;
        p.angle = angle;
        p.anglePerSecond = vary(d.rotatePerSecond) * kDegreesToRadians;
        p.position = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::stepParticles(float dt) {
    const ParticleDescription& d = *description_;
    const bool gravityMode = d.emitterType == ParticleDescription::EmitterType::Gravity;
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= kLifeEpsilon) continue;
        if (gravityMode) {
            // Radial pushes away from the emitter, tangential turns counter-clockwise about it.
            const float distance = p.position.length();
            const Vec2 radial = distance > 0 ? p.position / distance : Vec2{};
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 acceleration =
                radial * p.radialAcceleration + tangential * p.tangentialAcceleration + d.gravity;
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.anglePerSecond * dt;
            p.radius += p.radiusPerSecond * dt;
            p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.colorPerSecond.r * dt;
        p.color.g += p.colorPerSecond.g * dt;
        p.color.b += p.colorPerSecond.b * dt;
        p.color.a += p.colorPerSecond.a * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= kLifeEpsilon; });
}

void ParticleSystem::finish() {
    // Kept systems pile up (one per dress-up tap): the node stays, its buffer goes.
    std::vector<Particle>().swap(particles_);
    if (autoRemoveOnFinish_) {
        const NodePtr keepAlive = shared();
        removeFromParentAndCleanup(true);
        return;
    }
    // Nothing to do until a restart, which schedules the update again.
    unscheduleUpdate();
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& world) const {
    if (particles_.empty() || !texture_ || !texture_->pixels() || getOpacity() == 0) return;
    const Size textureSize = texture_->size();
    if (textureSize.width <= 0 || textureSize.height <= 0) return;

    // Particles remember where the emitter stood in its parent; bring that
    // offset into the emitter's own (rotated, scaled, maybe mirrored) space.
    AffineTransform linear = nodeToParentTransform();
    linear.tx = linear.ty = 0;
    if (linear.a * linear.d - linear.b * linear.c == 0) return;  // scaled to nothing
    const AffineTransform parentToLocal = linear.inverse();
    const Vec2 emitterNow = getPosition();

    const Color3B nodeColor = getColor();
    const float nodeOpacity = getOpacity() / 255.0f;
    // Descriptions that ask for additive blending are drawn with normal blending:
    // the rasterizer has one source-over path, and on the game's bright art the
    // difference is a slightly less glowing sparkle.
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const std::uint8_t opacity = toByte(p.color.a * nodeOpacity);
        if (opacity == 0) continue;
        const Vec2 at = p.position + parentToLocal.applyToVector(p.emitterPosition - emitterNow);

        DrawCommand command;
        command.kind = DrawCommand::Kind::Image;
        command.image = texture_->pixels();
        command.size = textureSize;
        command.transform = world * particlePlacement(at, p.rotation, p.size / textureSize.width, textureSize);
        command.tint = {toByte(p.color.r * nodeColor.r / 255.0f), toByte(p.color.g * nodeColor.g / 255.0f),
                        toByte(p.color.b * nodeColor.b / 255.0f)};
        command.opacity = opacity;
        command.globalZ = list.currentGlobalZ;
        list.add(std::move(command));
    }
}

}  // namespace engine
