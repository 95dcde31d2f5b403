// The loading screen between levels: the box ad, six seconds of bar, then the
// interstitial and the next level, wrapping after the last.

#include "MenuTestSupport.h"
#include "core/LevelTable.h"
#include "menus/Loading_Screen.h"

namespace {

class LoadingScreenTest : public MenuTest {
protected:
    bool atFirstSceneOf(int level) const {
        const std::string first = levelEntry(level)->sceneName;
        const std::string running = sceneName();
        return testkit::isSceneOrStandIn(running, first);
    }
};

TEST_F(LoadingScreenTest, FillsForSixSecondsThenShowsTheInterstitialAndStartsTheNextLevel) {
    struct Case {
        int finished;
        int next;
    };
    for (Case c : {Case{3, 4}, Case{10, 1}}) {
        SCOPED_TRACE("after level " + std::to_string(c.finished));
        TearDown();
        SetUp();
        WhichLevel = c.finished;
        show(Loading_Screen::createScene());
        EXPECT_EQ(host->methodNames(), (std::vector<std::string>{"hideBanner", "showRectangleBanner"}));
        // Touching it changes nothing.
        harness->tap({384, 650 + HeightAdjust});
        harness->advance(5.8);
        EXPECT_EQ(host->countOf("interstitialAd"), 0u);
        EXPECT_EQ(sceneName(), "Loading_Screen");
        harness->advance(0.4);
        EXPECT_EQ(host->countOf("interstitialAd"), 1u);
        EXPECT_TRUE(harness->log().contains("WhichLevel==" + std::to_string(c.finished + 1)));
        harness->tick();
        EXPECT_TRUE(atFirstSceneOf(c.next)) << sceneName();
        EXPECT_EQ(WhichLevel, c.next);
    }
}

}  // namespace
