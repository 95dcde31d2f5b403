// The phone's back key on every menu screen and popup: nothing moves, nothing
// leaves, nothing reaches the host.

#include <functional>
#include <string>

#include "MenuTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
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
    // Enabled key listeners on the node or anything under it: the inert one each screen
    // and popup must register, so that the phone's back key is taken by the game.
    static int keyListenersUnder(const engine::Node* root) {
        int count = 0;
        for (engine::EventListener* listener : engine::EventDispatcher::instance().listenersFor(root)) {
            const auto* keys = dynamic_cast<engine::KeyboardListener*>(listener);
            count += keys && keys->isEnabled() && keys->onKeyReleased ? 1 : 0;
        }
        for (const auto& child : root->getChildren()) count += keyListenersUnder(child.get());
        return count;
    }
};

TEST_F(BackKeyTest, DoesNothingOnAnyMenuScreenOrPopup) {
    struct Case {
        const char* name;
        // Puts the screen up and leaves it idle, ready for keys.
        std::function<void()> open;
        // The node that must still be there afterwards.
        std::function<bool()> stillOpen;
        // Where its own key listener is registered.
        std::function<const engine::Node*()> owner;
        // The splash registers only its touch listener; every other screen its inert key listener.
        int keyListeners = 1;
    };
    const auto wholeScene = [this] { return static_cast<const engine::Node*>(harness->scene()); };
    auto running = [](const char* scene) {
        return [scene] { return testkit::runningSceneName() == scene; };
    };
    const Case cases[] = {
        {"splash", [this] { harness->advance(2.5); }, running("First_Screen"), wholeScene, 0},
        // Past the first second, in which its key listener is switched off.
        {"loading screen",
         [this] {
             show(Loading_Screen::createScene());
             harness->advance(1.5);
         },
         running("Loading_Screen"), wholeScene},
        {"home",
         [this] {
             show(MainScreen::createScene());
             harness->advance(0.5);
         },
         running("MainScreen"), wholeScene},
        {"character choice", [this] { show(MainLevelScreen::createScene()); },
         running("MainLevelScreen"), wholeScene},
        {"level list",
         [this] {
             show(LevelScreen::createScene());
             harness->advance(3);
         },
         running("LevelScreen"), wholeScene},
        {"exit popup",
         [this] {
             auto scene = engine::Scene::create();
             auto activity = engine::Layer::create();
             scene->addChild(activity);
             show(scene);
             activity->addChild(createExitPopup(), SettingPanel::kExitPopupZ, SettingPanel::kExitPopupTag);
             harness->tick(2);
         },
         [this] { return harness->find<ExitPopup>() != nullptr; },
         [this] { return static_cast<const engine::Node*>(harness->find<ExitPopup>()); }},
        {"locked-level popup",
         [this] {
             harness->settings().setBool(settings_keys::levelFlag(7), false);
             show(LevelScreen::createScene());
             harness->advance(3);
             tapNamed("level7");
             harness->advance(0.6);
         },
         [this] { return harness->find<WatchAdPopup>() != nullptr; },
         [this] { return static_cast<const engine::Node*>(harness->find<WatchAdPopup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The level list's first visit would scroll in; these want it still.
        isMainScreen = true;
        c.open();
        ASSERT_TRUE(c.stillOpen());
        EXPECT_EQ(keyListenersUnder(c.owner()), c.keyListeners) << "its own inert key listener";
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
