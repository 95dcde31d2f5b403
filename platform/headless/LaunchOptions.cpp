/*
 * Turns the argument list into a LaunchOptions, or into an error text at the first argument that
 * cannot be used. One pass from left to right sets the plain switches on the spot and looks up the
 * other names in a table of readers, which check the text and store the result. Options read
 * before an error stay set, so a caller has to ask ok() before using them. An option given twice
 * keeps its last value, and options are not checked against each other here.
 */
#include "platform/headless/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <system_error>

#include "core/LevelRouter.h"

namespace shell {
namespace {

// Inclusive limit for one side. Even 16384x16384 is 268435456 pixels, which still fits a 32-bit
// int.
constexpr int kLargestScreenSide = 16384;
// The clock counts whole 1/60 s ticks in an int: about 3.6e7 s is the most it holds.
// Over a year of game time is far beyond any real run.
constexpr double kLongestSeconds = 3.5e7;

// The whole text must be the number: "12x" or " 12" is a typo, not 12.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and ignores the locale. A number too large
    // for the type comes back as an error instead of wrapping, and an unsigned type refuses "-1".
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // For "12x" the parse succeeds but stop points at the x, so the comparison with end is what
    // refuses it.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<ScreenSize> screenSize(const std::string& text) {
    // Splits at the first lower-case x: "1080x2340" gives 1080 and 2340, while "1080x2340x3"
    // leaves "2340x3" for the height, which is no whole number.
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    auto width = wholeNumber<int>(text.substr(0, cross));
    auto height = wholeNumber<int>(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    // "-5x10" and "0x10" parse as numbers, so the range has to be checked separately.
    if (*width <= 0 || *height <= 0 || *width > kLargestScreenSide || *height > kLargestScreenSide)
        return std::nullopt;
    return ScreenSize{*width, *height};
}

// Returns the problem with the value, or "" when it was taken.
using ValueReader = std::function<std::string(const std::string& value, LaunchOptions& options)>;

// The table is built on the first call and then shared. A reader's problem text leaves out the
// option's name, because parseLaunchOptions puts the name and value in front. A new entry here
// also needs its line in launchUsage.
const std::map<std::string, ValueReader>& valueOptions() {
    static const std::map<std::string, ValueReader> readers = {
        {"--screen",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto size = screenSize(value);
             if (!size) return "wants WIDTHxHEIGHT in pixels, like 1080x2340";
             options.screen = *size;
             return "";
         }},
        {"--seconds",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto seconds = wholeNumber<double>(value);
             // from_chars reads "nan" and "inf" as doubles. NaN compares false with both bounds,
             // so without isfinite it would pass the range check.
             if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > kLongestSeconds)
                 return "wants a number of seconds from 0 to 35000000";
             options.seconds = *seconds;
             return "";
         }},
        {"--screenshot",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             options.screenshotFile = value;
             return "";
         }},
        {"--level",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto level = wholeNumber<int>(value);
             // The 10 in the message is plain text, so it has to be kept in step with kLastLevel.
             if (!level || *level < 0 || *level > kLastLevel) return "wants a level from 0 (the level list) to 10";
             options.level = *level;
             return "";
         }},
        {"--levels",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto levels = wholeNumber<int>(value);
             if (!levels || *levels < 1) return "wants a count of levels, 1 or more";
             options.levels = *levels;
             return "";
         }},
        {"--shots",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             options.shotsDir = value;
             return "";
         }},
        {"--data",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             options.dataDir = value;
             return "";
         }},
        {"--assets",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             options.assetsDir = value;
             return "";
         }},
        {"--monkey",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             // 0 is a seed like the others: the optional, not the number, tells whether random
             // play was asked for.
             auto seed = wholeNumber<std::uint32_t>(value);
             if (!seed) return "wants a seed, a whole number from 0 to 4294967295";
             options.monkeySeed = *seed;
             return "";
         }},
        {"--events",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto events = wholeNumber<int>(value);
             if (!events || *events < 1) return "wants a count of events, 1 or more";
             options.monkeyEvents = *events;
             return "";
         }},
        {"--seed",
         [](const std::string& value, LaunchOptions& options) -> std::string {
             auto seed = wholeNumber<std::uint32_t>(value);
             if (!seed) return "wants a whole number from 0 to 4294967295";
             options.seed = *seed;
             return "";
         }},
    };
    return readers;
}

}  // namespace

// Accepts both "--name value" and "--name=value". The index moves one extra step when the value is
// an argument of its own.
ParsedLaunch parseLaunchOptions(const std::vector<std::string>& arguments) {
    ParsedLaunch parsed;
    LaunchOptions& options = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only names starting with "--" are split, at the first equals sign: "--data=a=b" gives
        // the value "a=b", while "-h=1" stays whole and ends as an unknown option. The value is
        // copied out before the name is cut short.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }

        if (name == "--headless" || name == "--autoplay" || name == "--verbose" || name == "--help" || name == "-h") {
            // Refuses "--headless=0", which would otherwise switch headless on.
            if (inlineValue) {
                parsed.error = name + " takes no value";
                return parsed;
            }
            if (name == "--headless") options.headless = true;
            else if (name == "--autoplay") options.autoplay = true;
            else if (name == "--verbose") options.verbose = true;
            else options.showHelp = true;
            continue;
        }

        const auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            // Quotes the argument as typed, with its "=value" part, since name has already lost
            // it.
            parsed.error = "unknown option " + arguments[i];
            return parsed;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            // The next argument is taken whatever it looks like, so "--seconds -1" reaches the
            // reader and gets the range message. Advancing i keeps the loop from reading the value
            // as an option.
            inlineValue = arguments[++i];
        }
        // Catches "--data=" as well as an empty argument, so the readers that store text unchecked
        // do not receive an empty one.
        if (inlineValue->empty()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // For "--events 0" the error reads "--events 0: wants a count of events, 1 or more".
        if (std::string problem = reader->second(*inlineValue, options); !problem.empty()) {
            parsed.error = name + " " + *inlineValue + ": " + problem;
            return parsed;
        }
    }
    return parsed;
}

// The defaults in this text repeat the initial values in LaunchOptions and have to change with
// them.
std::string launchUsage(const std::string& programName) {
    return "usage: " + programName + " [options]\n"
           "  --headless          no window and no audio device\n"
           "  --screen WxH        screen size in pixels (default 1080x2340)\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --screenshot FILE   write the last frame as a PNG of the screen size\n"
           "  --level N           start at level N (0: the level list), skipping the menus\n"
           "  --autoplay          the level bots play from the current scene on (headless)\n"
           "  --levels K          with --autoplay, stop after K levels\n"
           "  --shots DIR         headless: write one PNG per scene reached into DIR\n"
           "  --data DIR          the writable folder (settings, saved pictures)\n"
           "  --assets DIR        an asset folder searched before the placeholder pack\n"
           "  --monkey SEED       headless: random play from SEED (with --level L, from level L)\n"
           "  --events N          with --monkey, how many events it plays (default 1000)\n"
           "  --seed N            seed of the game's random sources (default 1)\n"
           "  --verbose           show debug lines on the console too (or set TUMBLEFORD_VERBOSE=1);\n"
           "                      the whole log is always in tumbleford.log in the data folder\n"
           "keys in the window: Escape = back, F12 = screenshot, R = grant a rewarded video\n";
}

}  // namespace shell
