/*
 * Refuses every start, so the base class never marks an effect or music as playing, though effect
 * ids still advance.
 */
#include "engine/services/NullAudio.h"

namespace engine {

bool NullAudio::startEffect(SoundId, const std::string&, bool, float, float, float) { return false; }

void NullAudio::haltEffect(SoundId) {}

void NullAudio::haltAllEffects() {}

bool NullAudio::startMusic(const std::string&, bool) { return false; }

void NullAudio::haltMusic(bool) {}

}  // namespace engine
