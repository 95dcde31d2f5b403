#include "core/LevelRouter.h"

#include "bridge/BridgeClass.h"
#include "core/Globals.h"
#include "core/LevelTable.h"
#include "core/SettingsKeys.h"
#include "engine/app/Director.h"
#include "engine/services/Services.h"

int routedLevel(int whichLevel) { return whichLevel > kLastLevel ? 1 : whichLevel; }

void RedirectView(int level) {
    // The test is on the global: the loading screen raises it past the last level
    // and passes it on, and this is where the game goes round to level 1.
    if (WhichLevel > kLastLevel) {
        WhichLevel = 1;
        level = 1;
    }

    BridgeClass::Show_Top_Banner_Ad();
    BridgeClass::Hide_Box_Ad();

    const std::optional<LevelEntry> entry = levelEntry(level);
    if (!entry) return;
    // Level 0's flag is never written, so it always lands on the level list too.
    const bool unlocked = engine::settings().getBool(settings_keys::levelFlag(level), false);
    if (engine::ScenePtr next = unlocked ? entry->createScene() : createLevelScreen())
        engine::Director::instance().replaceScene(next);
}
