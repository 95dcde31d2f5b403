/*
 * Builds a fresh loading screen or exit popup on each call, keeping their classes out of the
 * header.
 */
#include "core/NavigationScenes.h"

#include "menus/ExitPopup.h"
#include "menus/Loading_Screen.h"

engine::ScenePtr createLoadingScreen() { return Loading_Screen::createScene(); }

engine::NodePtr createExitPopup() { return engine::makeNode<ExitPopup>(); }
