#include "platform/headless/LevelStart.h"

#include "core/Globals.h"
#include "core/LevelRouter.h"

namespace shell {

void startAtLevel(int level) {
    // The current level travels in the global, as when the level list starts one:
    // the loading screen after the level reads it to go on to the next.
    if (level > 0) WhichLevel = level;
    RedirectView(level);
}

}  // namespace shell
