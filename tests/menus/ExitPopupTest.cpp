// The exit popup over an activity: no, yes and more apps, the touches it keeps
// from the activity below, and the ads it leaves behind however it goes.

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "core/LevelTable.h"
#include "engine/nodes/Layer.h"
#include "menus/ExitPopup.h"
#include "core/activity/TouchListening.h"
#include "menus/SettingPanel.h"

namespace {

const std::vector<std::string> kBannerBack = {"rectangleBannerHide", "bannerAdTop", "rectangleBannerHide"};

class ExitPopupTest : public MenuTest {
protected:
    // A stand-in activity whose own listener counts the touches that reach it.
    void SetUp() override {
        MenuTest::SetUp();
        auto scene = engine::Scene::create();
        auto activity = engine::Layer::create();
        scene->addChild(activity);
        activity_ = activity.get();
        activityTouches_ = listenForTouches(activity_, {[this](engine::Touch&) { return ++reached, true; },
                                                        nullptr, nullptr, nullptr},
                                            false);
        show(scene);
        WhichLevel = 5;
    }
    void openPopup() {
        activity_->addChild(createExitPopup(), SettingPanel::kExitPopupZ, SettingPanel::kExitPopupTag);
        harness->tick();  // the popup listens from the next frame on
        host->clearCalls();
    }
    bool popupOpen() const { return harness->find<ExitPopup>() != nullptr; }

    engine::Node* activity_ = nullptr;
    std::shared_ptr<engine::TouchListener> activityTouches_;
    int reached = 0;
};

TEST_F(ExitPopupTest, OpeningSwapsTheBannerForTheBox) {
    activity_->addChild(createExitPopup(), SettingPanel::kExitPopupZ, SettingPanel::kExitPopupTag);
    EXPECT_EQ(host->methodNames(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
}

TEST_F(ExitPopupTest, NoClosesOnceAndPutsTheBannerBack) {
    openPopup();
    tapNamed("no");
    harness->advance(0.2);
    tapNamed("no");
    EXPECT_TRUE(popupOpen());
    harness->advance(0.3);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(host->methodNames(), kBannerBack);
    harness->advance(1);
    EXPECT_EQ(host->methodNames(), kBannerBack) << "leaving after no adds nothing";
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(WhichLevel, 5);
}

TEST_F(ExitPopupTest, YesGoesToTheLevelListAndTheActivityHearsNothingMeanwhile) {
    openPopup();
    tapNamed("yes");
    // While yes is under way the popup still claims every touch, button or not.
    harness->tap({384, 1500});
    tapNamed("no");
    EXPECT_EQ(reached, 0);
    harness->advance(0.5);
    settle();
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(WhichLevel, 0);
    // Yes itself, the router, the level list: once each, nothing from the popup leaving.
    EXPECT_EQ(host->countOf("bannerAdTop"), 3u);
}

TEST_F(ExitPopupTest, MoreAppsOpensTheMakersPageAndTheQuestionStays) {
    openPopup();
    tapNamed("more");
    harness->advance(0.5);
    EXPECT_EQ(host->countOf("moreApps"), 1u);
    EXPECT_TRUE(popupOpen());
}

TEST_F(ExitPopupTest, TouchesAwayFromTheButtonsStopAtThePopup) {
    openPopup();
    for (testkit::Vec2 point : {testkit::Vec2{50, 50}, {700, 1500}, {384, 900}}) harness->tap(point);
    harness->drag({{100, 800}, {200, 900}, {300, 1000}});
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(popupOpen());
}

// An activity that replaces itself on a timer takes the open popup with it.
TEST_F(ExitPopupTest, LeavingWithItsSceneRestoresTheBannerAsNoWould) {
    openPopup();
    show(engine::Scene::create());
    EXPECT_EQ(host->methodNames(), kBannerBack);
}

TEST_F(ExitPopupTest, TheSettingsPanelsHomeButtonOpensIt) {
    auto panel = SettingPanel::create();
    activity_->addChild(panel, 1000);
    harness->tap(harness->worldCentre(panel->gearButton()));
    harness->advance(1.2);
    harness->tap(harness->worldCentre(panel->homeButton()));
    EXPECT_EQ(panel->getChildByTag(SettingPanel::kExitPopupTag), harness->find<ExitPopup>());
    EXPECT_NE(harness->find<ExitPopup>(), nullptr);
}

}  // namespace
