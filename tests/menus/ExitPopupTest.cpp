// The exit popup over an activity: no, yes and more apps, the touches it keeps
// from the activity below, and the ads it leaves behind however it goes.

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "core/AppDelegate.h"
#include "core/LevelTable.h"
#include "engine/app/Director.h"
#include "engine/nodes/Sprite.h"
#include "game/GameWiring.h"
#include "testkit/Harness.h"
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

// Opened from the panel of an activity layer raised by HeightAdjust, the popup lands
// where it would as the layer's own child: screen y = design y + HeightAdjust, so the
// buttons stay on screen however tall the phone, and the dim still covers it all.
TEST(ExitPopupPlacement, OpenedFromTheSettingsPanelItSitsAtItsDesignPlaceOnEveryScreen) {
    struct Case {
        int width, height;
        float designWidth, designHeight;  // the final design size
        float boardY, buttonsY;           // 517 and 367 raised by HeightAdjust
    };
    const Case cases[] = {
        {1080, 2340, 768, 1664, 699, 549},   // HeightAdjust 182
        {1536, 2048, 975, 1300, 517, 367},   // a tablet: widened, HeightAdjust 0
        {1080, 2520, 768, 1792, 763, 613},   // 9:21, HeightAdjust 246
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        resetGlobalsForNewRun();
        auto host = std::make_shared<bridge::RecordingHostChannel>();
        bridge::setHostChannel(host);
        {
            testkit::BootOptions options;
            options.screenWidth = c.width;
            options.screenHeight = c.height;
            options.makeApplication = [] {
                wireGame();
                return std::make_unique<AppDelegate>();
            };
            testkit::Harness harness(options);
            ASSERT_FLOAT_EQ(IpadHeightSizee, c.designHeight);
            auto scene = engine::Scene::create();
            auto activity = engine::Layer::create();
            activity->setPositionY(HeightAdjust);
            scene->addChild(activity);
            auto panel = SettingPanel::create();
            activity->addChild(panel, 1000);
            engine::Director::instance().replaceScene(scene);
            harness.tick();

            harness.tap(harness.worldCentre(panel->gearButton()));
            harness.advance(1.2);
            harness.tap(harness.worldCentre(panel->homeButton()));
            harness.tick();
            auto* popup = harness.find<ExitPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getParent(), panel.get()) << "still the panel's child";
            EXPECT_EQ(popup->getLocalZOrder(), 100);
            EXPECT_EQ(popup->getTag(), 1000);

            const struct {
                const char* name;
                engine::Vec2 at;
            } pieces[] = {{"yes", {600, c.buttonsY}}, {"no", {384, c.buttonsY}}, {"more", {165, c.buttonsY}}};
            for (const auto& piece : pieces) {
                const engine::Node* node = harness.findByName(piece.name);
                ASSERT_NE(node, nullptr) << piece.name;
                const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
                EXPECT_FLOAT_EQ(world.x, piece.at.x) << piece.name;
                EXPECT_FLOAT_EQ(world.y, piece.at.y) << piece.name;
            }
            const engine::Node* board = nullptr;
            for (const auto& child : popup->getChildren())
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->getFileName() == "Exit_Popup.png")
                    board = sprite;
            ASSERT_NE(board, nullptr);
            EXPECT_FLOAT_EQ(popup->convertToWorldSpace(board->getPosition()).y, c.boardY);

            // The dim layer is the popup's first child: it still reaches past every edge.
            const engine::Node* dim = popup->getChildren().front().get();
            const engine::Rect box = dim->getBoundingBox();
            const engine::Vec2 low = popup->convertToWorldSpace(box.origin);
            const engine::Vec2 high = popup->convertToWorldSpace({box.origin.x + box.size.width,
                                                                  box.origin.y + box.size.height});
            EXPECT_LE(low.x, 0);
            EXPECT_LE(low.y, 0);
            EXPECT_GE(high.x, c.designWidth);
            EXPECT_GE(high.y, c.designHeight);

            // No is on screen and answers: the game is never stuck behind the popup.
            const engine::Node* no = harness.findByName("no");
            harness.tap(harness.worldCentre(no));
            harness.advance(0.5);
            EXPECT_EQ(harness.find<ExitPopup>(), nullptr);
        }
        bridge::setHostChannel(nullptr);
        resetGlobalsForNewRun();
    }
}

}  // namespace
