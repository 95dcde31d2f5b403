/*
 * Holds the one set of scene factories and answers lookups from it. Registration must come first:
 * until then level lookups come back empty, and the create functions log and return null, so
 * callers have to test their results.
 */
#include "core/LevelTable.h"

#include "core/activity/ActivityPanel.h"
#include "engine/services/Log.h"

namespace {

GameScenes& registered() {
    // Built on the first call, so it is ready even if registration runs during static
    // initialisation.
    static GameScenes scenes;
    return scenes;
}

engine::ScenePtr make(SceneFactory factory, const char* what) {
    if (!factory) {
        engine::logOnce(what, "no %s registered: the game's scenes are wired before the application starts", what);
        return nullptr;
    }
    return factory();
}

}  // namespace

void registerGameScenes(GameScenes scenes) { registered() = std::move(scenes); }

bool gameScenesRegistered() { return registered().firstScreen != nullptr; }

std::optional<LevelEntry> levelEntry(int level) {
    // A linear search by the level field, not by position, so the entries may stand in any order;
    // with duplicates the first one wins.
    for (const LevelEntry& entry : registered().levels)
        if (entry.level == level) return entry;
    return std::nullopt;
}

engine::ScenePtr createFirstScreen() { return make(registered().firstScreen, "first screen"); }
engine::ScenePtr createLevelScreen() { return make(registered().levelScreen, "level screen"); }
engine::ScenePtr createLoadingScreen() { return make(registered().loadingScreen, "loading screen"); }

engine::NodePtr createExitPopup() {
    if (registered().exitPopup) return registered().exitPopup();
    engine::logOnce("exit popup", "no exit popup registered");
    return nullptr;
}

std::shared_ptr<ActivityPanel> createActivityPanel() {
    if (registered().activityPanel) return registered().activityPanel();
    engine::logOnce("activity panel", "no settings panel registered: activities run without one");
    return nullptr;
}
