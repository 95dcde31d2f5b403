#pragma once
// A node that emits, moves and draws particles as a description file says.
// Never null: a missing or malformed file gives an inactive system without
// particles (logged once), which removes itself on its first step when
// auto-remove is on.
//
// Particles live in the parent's space: once born they stay where they are when
// the emitter itself moves, but follow the parent (a system on a dragged tool
// goes along with the tool). The emitter's rotation and scale, negative x
// included, shape them.

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleDescription.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
    static std::shared_ptr<ParticleSystem> createWithDescription(std::shared_ptr<const ParticleDescription> description);

    const char* kindName() const override { return "ParticleSystem"; }

    // Removes itself with clean-up once emission has ended and no particle lives.
    // Endless systems never end on their own, only through stopSystem().
    void setAutoRemoveOnFinish(bool autoRemove);
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Stops emitting now; live particles live out their lives.
    void stopSystem();
    // Emits again from the start of its duration; live particles carry on.
    void resetSystem();
    // Emitting (from a valid description, not stopped, duration not over).
    bool isActive() const { return active_; }
    // Emission has ended and no particle lives.
    bool isFinished() const { return !active_ && particles_.empty(); }

    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // The most particles alive at once.
    void setTotalParticles(int total);
    int getTotalParticles() const { return totalParticles_; }
    // Seconds of emission from the last start; negative = endless.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return emissionRate_; }

    const ParticleDescription& getDescription() const { return *description_; }
    const TexturePtr& getTexture() const { return texture_; }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Bytes held for particles; 0 once a finished system has let its buffer go.
    std::size_t particleStorageBytes() const { return particles_.capacity() * sizeof(Particle); }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    void setDescription(std::shared_ptr<const ParticleDescription> description);
    void emit(float dt);
    void addParticle();
    void stepParticles(float dt);
    void finish();

    std::shared_ptr<const ParticleDescription> description_;
    TexturePtr texture_;
    ParticleRandom random_;
    std::vector<Particle> particles_;

    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    int totalParticles_ = 0;
    float duration_ = -1;
    float emissionRate_ = 0;
    double elapsed_ = 0;
    double emitBacklog_ = 0;  // particles owed by the rate and not yet born
};

using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

}  // namespace engine
