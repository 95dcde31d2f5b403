#pragma once
// The process-wide state the scenes share. Set at start-up or by the menus, kept
// for the whole run and never saved: a new process starts from the initial values.

#include "bridge/HostClassPaths.h"        // AppActivityClassName
#include "bridge/VexiloRewardListener.h"  // vexiloRewardListener
#include "engine/math/Geometry.h"
#include "engine/services/AudioEngine.h"

// Current level, 1 to 10; 0 and 11 or more only on the way into the router.
extern int WhichLevel;
// The character chosen on the level-selection screen, counting from 1.
extern int WhichCharacter;
// Music volume used whenever the music is started or switched back on.
extern float BgVolume;
// The sound switch shown by the home screen and the settings panel.
extern bool music;
// True once the level-selection screen has played its scroll-in in this run.
extern bool isMainScreen;
// Remembered scroll position of the level-selection screen.
extern engine::Vec2 LevelScreenCurrentPosi;
// The window size captured at the very start of start-up.
extern engine::Size SCREEN_RESOLUTION;
// Half the extra width and height of the final design size, never negative.
extern float WidthAdjust;
extern float HeightAdjust;
// The final design height.
extern float IpadHeightSizee;
// The last panel sounds of ToolEntry and ToolExit, stopped before the next one plays.
extern engine::SoundId SoundEntry;
extern engine::SoundId SoundExit;

// Puts the globals above back to their initial values, as a new process would
// have them (tests and bots run many games in one process).
void resetGlobalsForNewRun();
