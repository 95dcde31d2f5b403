// The whole way in, as a child goes: splash, home, a character, the first level in
// the list, that level played to its end, and the loading screen on to level 2.

#include <string>

#include "MenuTestSupport.h"
#include "core/LevelTable.h"
#include "menus/First_Screen.h"
#include "testkit/bots/BotContext.h"
#include "testkit/bots/LevelBots.h"

namespace {

// Bots do the playing: playMenusToFirstLevel goes from the splash to level 1, and levelBot(1)
// plays that level. A step that cannot be finished is thrown as a BotFailure, which the first test
// turns into a gtest failure and the second one expects. Between the bots' turns the tests read
// the globals, the scene name and the host's call counts.
class MenuFlowTest : public MenuTest {};

TEST_F(MenuFlowTest, FromTheSplashThroughLevelOneToLevelTwo) {
    struct Case {
        const char* name;
        bool adReady;
        double menusWithin;  // simulated seconds from boot to level 1
    };
    // The splash accounts for most of each limit. Offline it takes 2 s plus 101 steps of 0.6 s,
    // about 62.6 s, which leaves some 12 s for the other menus. With an ad ready it ends within 12
    // s, which leaves about 8 s.
    for (Case c : {Case{"offline, no consent", false, 75}, Case{"ad ready at the first check", true, 20}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.adReady) host->answerText("isLoadinterstitialAd", "YES");
        testkit::BotContext bot(*harness);
        try {
            testkit::playMenusToFirstLevel(bot);
            EXPECT_LT(harness->seconds(), c.menusWithin);
            EXPECT_EQ(WhichLevel, 1);
            EXPECT_EQ(WhichCharacter, 1);
            EXPECT_EQ(host->countOf("interstitialAd"), 1u) << "the level list's";

            const auto levelBot = testkit::levelBot(1);
            ASSERT_TRUE(levelBot.has_value());
            (*levelBot)(bot);
            EXPECT_EQ(sceneName(), "Loading_Screen");
            bot.step("wait for level 2");
            const std::string second = levelEntry(2)->sceneName;
            bot.waitUntil([&] { return testkit::isSceneOrStandIn(sceneName(), second); }, 10);
            EXPECT_EQ(WhichLevel, 2);
            EXPECT_EQ(host->countOf("interstitialAd"), 2u) << "and the loading screen's";
        } catch (const testkit::BotFailure& failure) {
            ADD_FAILURE() << failure.message;
        }
    }
}

TEST_F(MenuFlowTest, TheMenuBotFailsLoudlyWhenTheSplashNeverEnds) {
    host->answerFlag("isConnectedToInternet", true);
    // Connected and without a consent answer, the splash holds its bar for this long, so the bot's
    // patience must run out first.
    First_Screen::setConsentHoldLimit(1000);
    testkit::BotContext bot(*harness);
    try {
        testkit::playMenusToFirstLevel(bot);
        ADD_FAILURE() << "the bot passed a splash that never ends";
    } catch (const testkit::BotFailure& failure) {
        // The message has to name both the scene and the step, so that a stuck run can be placed
        // from its text alone.
        EXPECT_NE(failure.message.find("First_Screen"), std::string::npos) << failure.message;
        EXPECT_NE(failure.message.find("wait out the splash"), std::string::npos) << failure.message;
    }
    // The limit is static and this fixture has no TearDown of its own, so it is put back by hand.
    // The catch above lets the test reach this line after the expected failure.
    First_Screen::setConsentHoldLimit(First_Screen::kDefaultConsentHoldSeconds);
}

}  // namespace
