// The game binary: the window when there is a display and a desktop build,
// otherwise (or with --headless) the headless shell.

#include <iostream>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/LaunchOptions.h"

#ifdef TUMBLEFORD_HAVE_DESKTOP
#include "platform/desktop/DesktopShell.h"
#endif

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "tumbleford";
    const shell::ParsedLaunch parsed = shell::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << program << ": " << parsed.error << "\n" << shell::launchUsage(program);
        return 2;
    }
    const shell::LaunchOptions& options = parsed.options;
    if (options.showHelp) {
        std::cout << shell::launchUsage(program);
        return 0;
    }
    // The bots drive the game through the test kit, which has no window.
    if (options.headless || options.autoplay || options.monkeySeed) return shell::runHeadless(options);
#ifdef TUMBLEFORD_HAVE_DESKTOP
    return shell::runDesktop(options);
#else
    engine::log("this build has no desktop window (SDL2 was not found): running headless");
    return shell::runHeadless(options);
#endif
}
