/*
 * Gathers the level table, scene factories and popup makers in one record and registers them in a
 * single call.
 */
#include "game/GameWiring.h"

#include "core/LevelTable.h"
#include "game/LevelList.h"
#include "menus/ExitPopup.h"
#include "menus/First_Screen.h"
#include "menus/LevelScreen.h"
#include "menus/Loading_Screen.h"
#include "menus/SettingPanel.h"

void wireGame() {
    if (gameScenesRegistered()) return;
    GameScenes scenes;
    scenes.levels = gameLevels();
    scenes.firstScreen = &First_Screen::createScene;
    scenes.levelScreen = &LevelScreen::createScene;
    scenes.loadingScreen = &Loading_Screen::createScene;
    // A lambda rather than a node, so the popup is built when asked for and not during wiring.
    scenes.exitPopup = [] { return engine::NodePtr(engine::makeNode<ExitPopup>()); };
    scenes.activityPanel = [] { return std::shared_ptr<ActivityPanel>(SettingPanel::create()); };
    registerGameScenes(std::move(scenes));
}
