#include "core/SoundHelpers.h"

#include <array>

#include "engine/actions/Actions.h"
#include "engine/nodes/Node.h"
#include "engine/services/Services.h"

namespace {

// Draws 12 to 15 have no file: about a quarter of the praise stays silent.
constexpr std::array<const char*, 11> kPraiseSounds = {
    "amazing.mp3",  "awesome.mp3", "beautiful.mp3", "excellent.mp3",        "fantastic.mp3",
    "great.mp3",    "perfect.mp3", "welldone.mp3",  "wonderful.mp3",        "you_are_very_telented.mp3",
    "you_have_got_skills.mp3",
};
constexpr int kPraiseDrawCount = 15;
constexpr double kPraiseQuietSeconds = 3.0;

}  // namespace

engine::SoundId PlaySound(const std::string& file) { return engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void TapSound() { PlaySound("TapSound.mp3"); }
void TapButtonSound() { PlaySound("TapSound.mp3"); }

void PlayBackgroundMusic(const std::string& file, float volume) {
    engine::AudioEngine& audio = engine::audio();
    audio.stopBackgroundMusic(false);
    audio.playBackgroundMusic(file, true);
    audio.setBackgroundMusicVolume(volume);
}

void AppriciationSound(engine::Node* node) {
    if (!node) return;
    // The busy check is the whole throttle: the delay below keeps the node busy for 3 s,
    // and a node running anything else stays quiet too.
    if (node->isBusy()) return;
    node->runAction(engine::actions::delay(kPraiseQuietSeconds));
    const int drawn = engine::random().uniformInt(1, kPraiseDrawCount);
    if (drawn >= 1 && drawn <= static_cast<int>(kPraiseSounds.size())) PlaySound(kPraiseSounds[drawn - 1]);
}
