// The command line is the contract of scripts (./run, the contact sheet, CI): a
// misread option silently runs a different game.

#include <gtest/gtest.h>

#include "platform/headless/LaunchOptions.h"

namespace {

using shell::LaunchOptions;
using shell::parseLaunchOptions;

// With no arguments the parse succeeds. The optional values stay empty instead of holding a
// made-up number, so "not asked for" remains distinct from a real value such as level 0.
TEST(LaunchOptions, NoArgumentsIsThePhoneWindowWithSeedOne) {
    const auto parsed = parseLaunchOptions({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const LaunchOptions& options = parsed.options;
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.screen, (shell::ScreenSize{1080, 2340}));
    EXPECT_FALSE(options.seconds);
    EXPECT_FALSE(options.level);
    EXPECT_FALSE(options.autoplay);
    EXPECT_FALSE(options.levels);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_FALSE(options.monkeySeed);
    // The event count has its default even while the monkey seed is empty, so --monkey alone is
    // enough to give a run a length.
    EXPECT_EQ(options.monkeyEvents, 1000);
    EXPECT_FALSE(options.verbose);
}

// Runs the same expectations over "--name=value" and "--name value". Both loops must fill
// identical options, so a parser change that breaks one spelling fails here.
TEST(LaunchOptions, EveryOptionIsReadInBothSpellings) {
    for (const bool inlineValues : {false, true}) {
        auto pair = [&](std::vector<std::string>& out, const std::string& name, const std::string& value) {
            if (inlineValues) {
                out.push_back(name + "=" + value);
            } else {
                // The value becomes a separate argument, so the parser has to take the following
                // element as well.
                out.push_back(name);
                out.push_back(value);
            }
        };
        // Plain switches carry no value in either spelling; "--headless=yes" is refused in the
        // table further down.
        std::vector<std::string> arguments{"--headless", "--autoplay", "--verbose"};
        pair(arguments, "--screen", "1536x2048");
        pair(arguments, "--seconds", "70.5");
        pair(arguments, "--screenshot", "shot.png");
        pair(arguments, "--level", "7");
        pair(arguments, "--levels", "2");
        // The blank must survive: the value arrives as one argument and may not be split again.
        pair(arguments, "--shots", "shots dir");
        pair(arguments, "--data", "/tmp/d");
        pair(arguments, "--assets", "art");
        // The largest 32-bit unsigned number, 2^32 - 1. A parse through a signed int would lose
        // it, and one more is refused below.
        pair(arguments, "--seed", "4294967295");
        pair(arguments, "--monkey", "17");
        pair(arguments, "--events", "5000");

        const auto parsed = parseLaunchOptions(arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        const LaunchOptions& options = parsed.options;
        SCOPED_TRACE(inlineValues ? "--name=value" : "--name value");
        EXPECT_TRUE(options.headless);
        EXPECT_TRUE(options.autoplay);
        EXPECT_TRUE(options.verbose);
        EXPECT_EQ(options.screen, (shell::ScreenSize{1536, 2048}));
        // The value_or fallbacks lie outside what was passed, so an option that was dropped fails
        // the comparison instead of reading an empty optional.
        EXPECT_DOUBLE_EQ(options.seconds.value_or(-1), 70.5);
        EXPECT_EQ(options.screenshotFile, "shot.png");
        EXPECT_EQ(options.level.value_or(-1), 7);
        EXPECT_EQ(options.levels.value_or(-1), 2);
        EXPECT_EQ(options.shotsDir, "shots dir");
        EXPECT_EQ(options.dataDir, "/tmp/d");
        EXPECT_EQ(options.assetsDir, "art");
        EXPECT_EQ(options.seed, 4294967295u);
        EXPECT_EQ(options.monkeySeed.value_or(0), 17u);
        EXPECT_EQ(options.monkeyEvents, 5000);
    }
}

// The limit is inclusive: 35000000 seconds pass here, while 35000001 is in the table of refused
// lines. Move both numbers together if the clock's range changes.
TEST(LaunchOptions, TheLongestRunTheClockHoldsIsAccepted) {
    const auto parsed = parseLaunchOptions({"--seconds", "35000000"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_DOUBLE_EQ(parsed.options.seconds.value_or(-1), 35000000.0);
}

// Zero is a valid choice and not the same as no choice, so callers must test whether the level is
// set, not whether it is nonzero.
TEST(LaunchOptions, LevelZeroIsTheLevelList) {
    const auto parsed = parseLaunchOptions({"--level", "0"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.level.value_or(-1), 0);
}

// Each row must fail as a whole and produce an error that contains the option's name, so a
// script's author can see which argument to correct.
TEST(LaunchOptions, BadCommandLinesAreRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> arguments;
        // Text the error must contain. For "--data=" it is the bare option name, and for a stray
        // word it is the word itself.
        std::string named;
    };
    // Near misses matter most here: numbers with a tail such as "3s", values one past a limit, a
    // value left out, and switches given a value. A lenient prefix parse would read "1080x2340x3"
    // as a good size.
    const Case cases[] = {
        {{"--screen", "1080"}, "--screen"},
        {{"--screen", "1080x"}, "--screen"},
        {{"--screen", "0x2340"}, "--screen"},
        {{"--screen", "-5x10"}, "--screen"},
        {{"--screen", "1080x2340x3"}, "--screen"},
        {{"--screen", "99999x2340"}, "--screen"},
        {{"--seconds", "soon"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "3s"}, "--seconds"},
        // More ticks than the clock can count.
        {{"--seconds", "35000001"}, "--seconds"},
        {{"--seconds", "1e9"}, "--seconds"},
        {{"--level", "11"}, "--level"},
        {{"--level", "-1"}, "--level"},
        {{"--level", "1.5"}, "--level"},
        {{"--levels", "0"}, "--levels"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--monkey", "x"}, "--monkey"},
        {{"--monkey", "-3"}, "--monkey"},
        {{"--events", "0"}, "--events"},
        {{"--events", "many"}, "--events"},
        {{"--screenshot"}, "--screenshot"},
        {{"--data="}, "--data"},
        {{"--headless=yes"}, "--headless"},
        {{"--verbose=1"}, "--verbose"},
        {{"--fullscreen"}, "--fullscreen"},
        {{"level", "3"}, "level"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseLaunchOptions(c.arguments);
        // Joins the arguments again so that a failure shows the command line, as the table rows
        // have no names.
        std::string shown;
        for (const auto& argument : c.arguments) shown += argument + " ";
        EXPECT_FALSE(parsed.ok()) << shown;
        EXPECT_NE(parsed.error.find(c.named), std::string::npos) << shown << "-> " << parsed.error;
    }
}

}  // namespace
