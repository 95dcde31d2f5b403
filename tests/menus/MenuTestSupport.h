#pragma once
// The menus tests' ground: the whole game booted headless on a recording host,
// with helpers to put a menu on screen, find its named nodes and tap them.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/CoreTestSupport.h"
#include "engine/app/Director.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/SettingsStore.h"
#include "testkit/SceneName.h"

class MenuTest : public BootedGameTest {
protected:
    // Replaces the running scene (the splash after boot) and lets the swap happen.
    void show(engine::ScenePtr scene) {
        engine::Director::instance().replaceScene(std::move(scene));
        harness->tick();
    }
    // Ticks until no fade or pending swap is left.
    void settle() {
        engine::Director& director = engine::Director::instance();
        ASSERT_TRUE(harness->waitUntil([&] { return !director.isInTransition() && !director.hasPendingScene(); }, 5));
    }

    testkit::Vec2 centreOf(const std::string& name) const {
        const engine::Node* node = harness->findByName(name);
        EXPECT_NE(node, nullptr) << "no node named " << name;
        return node ? harness->worldCentre(node) : testkit::Vec2{};
    }
    void tapNamed(const std::string& name) { harness->tap(centreOf(name)); }

    static std::string sceneName() { return testkit::runningSceneName(); }
    // The banner and rectangle-ad calls the host saw, in order, without the rest.
    std::vector<std::string> bannerCalls() const {
        std::vector<std::string> calls;
        for (const std::string& name : host->methodNames())
            if (name == "bannerAdTop" || name == "rectangleBannerHide" || name == "hideBanner" ||
                name == "showRectangleBanner")
                calls.push_back(name);
        return calls;
    }
    std::size_t tapSounds() const {
        const auto effects = harness->audio().playedEffects();
        return static_cast<std::size_t>(std::count(effects.begin(), effects.end(), "TapSound.mp3"));
    }

};
