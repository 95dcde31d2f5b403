// The phone's back key on every menu screen and popup: nothing moves, nothing
// leaves, nothing reaches the host.

#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "core/LevelTable.h"
#include "core/SettingsKeys.h"
#include "engine/nodes/Layer.h"
#include "menus/ExitPopup.h"
#include "menus/First_Screen.h"
#include "menus/LevelScreen.h"
#include "menus/Loading_Screen.h"
#include "menus/MainLevelScreen.h"
#include "menus/MainScreen.h"
#include "menus/SettingPanel.h"
#include "menus/WatchAdPopup.h"

namespace {

class BackKeyTest : public MenuTest {
protected:
    void pressBackKeys() {
        for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Escape}) harness->releaseKey(key);
    }
};

TEST_F(BackKeyTest, DoesNothingOnAnyMenuScreenOrPopup) {
    struct Case {
        const char* name;
        // Puts the screen up and leaves it idle, ready for keys.
        std::function<void()> open;
        // The node that must still be there afterwards.
        std::function<bool()> stillOpen;
    };
    auto running = [](const char* scene) {
        return [scene] { return testkit::runningSceneName() == scene; };
    };
    const Case cases[] = {
        {"splash", [this] { harness->advance(2.5); }, running("First_Screen")},
        // Past the first second, in which its key listener is switched off.
        {"loading screen",
         [this] {
             show(Loading_Screen::createScene());
             harness->advance(1.5);
         },
         running("Loading_Screen")},
        {"home",
         [this] {
             show(MainScreen::createScene());
             harness->advance(0.5);
         },
         running("MainScreen")},
        {"character choice", [this] { show(MainLevelScreen::createScene()); },
         running("MainLevelScreen")},
        {"level list",
         [this] {
             show(LevelScreen::createScene());
             harness->advance(3);
         },
         running("LevelScreen")},
        {"exit popup",
         [this] {
             auto scene = engine::Scene::create();
             auto activity = engine::Layer::create();
             scene->addChild(activity);
             show(scene);
             activity->addChild(createExitPopup(), SettingPanel::kExitPopupZ, SettingPanel::kExitPopupTag);
             harness->tick(2);
         },
         [this] { return harness->find<ExitPopup>() != nullptr; }},
        {"locked-level popup",
         [this] {
             harness->settings().setBool(settings_keys::levelFlag(7), false);
             show(LevelScreen::createScene());
             harness->advance(3);
             tapNamed("level7");
             harness->advance(0.6);
         },
         [this] { return harness->find<WatchAdPopup>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The level list's first visit would scroll in; these want it still.
        isMainScreen = true;
        c.open();
        ASSERT_TRUE(c.stillOpen());
        engine::Scene* scene = harness->scene();
        const std::uint64_t before = harness->treeHash();
        host->clearCalls();
        harness->audio().clearCalls();

        pressBackKeys();
        EXPECT_EQ(harness->treeHash(), before);
        harness->tick();
        EXPECT_EQ(harness->scene(), scene);
        EXPECT_FALSE(engine::Director::instance().hasPendingScene());
        EXPECT_TRUE(c.stillOpen());
        EXPECT_TRUE(host->calls().empty());
        EXPECT_TRUE(harness->audio().calls().empty());
    }
}

}  // namespace
