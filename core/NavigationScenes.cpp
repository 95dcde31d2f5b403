#include "core/NavigationScenes.h"

#include "core/StandInScene.h"

// Replace a stand-in with the menu's own factory (for example &Loading_Screen::createScene)
// once that menu exists.
engine::ScenePtr createLoadingScreen() { return StandInScene::createScene("Loading_Screen"); }

engine::NodePtr createExitPopup() { return engine::makeNode<StandInScene>("ExitPopup"); }
