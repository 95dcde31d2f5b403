// How the game reads what the host answers: the "YES" rule, banner heights and
// connectivity.
#include <string>

#include "RecordingHostFixture.h"
#include "bridge/BridgeClass.h"
#include "bridge/Connectivity.h"
#include "bridge/HostCalls.h"
#include "bridge/Vexilo.h"

class HostAnswersTest : public RecordingHostTest {};

// Catches a case-insensitive, trimming or prefix comparison in any of the queries.
TEST_F(HostAnswersTest, YesRuleIsExactlyThreeCharactersYES) {
    struct Case {
        std::string text;
        bool expected;
    };
    // The explicit length 4 keeps the trailing zero character. Built from the bare literal, the
    // string would stop at the zero, become plain YES and contradict the expected false.
    const Case cases[] = {{"YES", true},  {"yes", false},  {"YES ", false},          {"YESS", false},
                          {"", false},     {" YES", false}, {std::string("YES\0", 4), false}, {"NO", false}};
    for (const Case& c : cases) {
        // All four methods get the same answer, so each round checks isYes itself and every query
        // that should follow it.
        for (const char* method : {"CheckConsent", "isLoadinterstitialAd", "isAlertLoaded", "isIconLoaded"})
            host->answerText(method, c.text);
        SCOPED_TRACE("answer \"" + c.text + "\"");
        EXPECT_EQ(bridge::isYes(c.text), c.expected);
        EXPECT_EQ(BridgeClass::Get_Consent(), c.expected);
        EXPECT_EQ(Vexilo::isInterstitalADLoaded(), c.expected);
        EXPECT_EQ(Vexilo::isOverlayADLoaded(), c.expected);
        EXPECT_EQ(Vexilo::isIconADLoaded(), c.expected);
    }
}

// Catches parsing with atof-like leniency differences or locale dependence.
TEST_F(HostAnswersTest, BannerHeightIsReadWithStreamRules) {
    struct Case {
        const char* text;
        float expected;
    };
    // Leading blanks are skipped and reading stops at the first character that does not fit: "
    // 12abc" gives 12, and "7,5" gives 7 because the comma is no decimal point. 1e999 overflows a
    // float, so the extraction fails, and a failed read has to count as 0 rather than as a huge
    // height.
    const Case cases[] = {{"50.5", 50.5f}, {"  12abc", 12.0f}, {"abc", 0.0f}, {"", 0.0f},
                          {"-3", -3.0f},   {"1e2", 100.0f},    {"7,5", 7.0f}, {"1e999", 0.0f}};
    for (const Case& c : cases) {
        host->answerText("bannerHeight", c.text);
        EXPECT_EQ(Vexilo::getBannerHeight(), c.expected) << "answer \"" << c.text << "\"";
        // scaleMyView asks the host for the same height, yet its result must stay 1 whatever the
        // answer.
        EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f);
    }
}

TEST_F(HostAnswersTest, LevelTextComesBackUnchanged) {
    // The escapes are the UTF-8 bytes of é, so the test does not depend on the source file's
    // encoding.
    host->answerText("Show_Level_call", "Level \xc3\xa9t\xc3\xa9 3");
    EXPECT_EQ(BridgeClass::Show_Level_No(3), "Level \xc3\xa9t\xc3\xa9 3");
    EXPECT_EQ(Vexilo::Show_Level_No(3), "Level \xc3\xa9t\xc3\xa9 3");
}

// The splash treats "not asked" apart from "offline".
TEST_F(HostAnswersTest, ConnectivityDistinguishesMissingFromOffline) {
    host->answerFlag("isConnectedToInternet", true);
    EXPECT_EQ(bridge::isConnectedToInternet(), true);
    host->answerFlag("isConnectedToInternet", false);
    EXPECT_EQ(bridge::isConnectedToInternet(), false);
    // The scripted false is still in place, so nullopt shows that a missing method outranks an
    // answer.
    host->markMissing("isConnectedToInternet");
    EXPECT_EQ(bridge::isConnectedToInternet(), std::nullopt);
}
