/*
 * Defines the shared globals and can restore them; the initial values are written twice, so a
 * change above must be repeated in the reset.
 */
#include "core/Globals.h"

int WhichLevel = 1;
int WhichCharacter = 1;
float BgVolume = 0.2f;
bool music = true;
bool isMainScreen = false;
engine::Vec2 LevelScreenCurrentPosi{0, 0};
engine::Size SCREEN_RESOLUTION{0, 0};
float WidthAdjust = 0;
float HeightAdjust = 0;
float IpadHeightSizee = 0;
engine::SoundId SoundEntry = 0;
engine::SoundId SoundExit = 0;

// The registered reward listener is not reset here and carries over into the next run.
void resetGlobalsForNewRun() {
    WhichLevel = 1;
    WhichCharacter = 1;
    BgVolume = 0.2f;
    music = true;
    isMainScreen = false;
    LevelScreenCurrentPosi = {0, 0};
    SCREEN_RESOLUTION = {0, 0};
    WidthAdjust = 0;
    HeightAdjust = 0;
    IpadHeightSizee = 0;
    SoundEntry = 0;
    SoundExit = 0;
}
