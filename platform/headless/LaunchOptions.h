#pragma once
// The command line of the game binary, shared by the window and the headless shell.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shell {

struct ScreenSize {
    int width = 1080;
    int height = 2340;
    bool operator==(const ScreenSize&) const = default;
};

struct LaunchOptions {
    bool headless = false;
    ScreenSize screen;
    // Simulated seconds to run before stopping; none means until the window closes.
    std::optional<double> seconds;
    std::string screenshotFile;
    // Level to start at, skipping the menus.
    std::optional<int> level;
    bool autoplay = false;
    // How many levels autoplay finishes before it stops; none means all of them.
    std::optional<int> levels;
    std::string shotsDir;
    std::string dataDir;
    std::string assetsDir;
    std::uint32_t seed = 1;
    // Random play from this seed instead of the bots or idle time.
    std::optional<std::uint32_t> monkeySeed;
    // How many events random play draws.
    int monkeyEvents = 1000;
    bool showHelp = false;
    // Debug lines (the scenes' traces) on the console too.
    bool verbose = false;
};

struct ParsedLaunch {
    LaunchOptions options;
    // Set when the command line cannot be used; names the offending option.
    std::string error;
    bool ok() const { return error.empty(); }
};

// arguments excludes the program name.
ParsedLaunch parseLaunchOptions(const std::vector<std::string>& arguments);
std::string launchUsage(const std::string& programName);

}  // namespace shell
