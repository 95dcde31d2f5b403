/*
 * Builds each level's settings key by appending its number: level 3 gives "WatchAdLevel3".
 */
#include "core/SettingsKeys.h"

namespace settings_keys {

std::string levelFlag(int level) { return "WatchAdLevel" + std::to_string(level); }

}  // namespace settings_keys
