#pragma once
// Where the game binary reads its art and keeps its settings.

#include <optional>
#include <string>
#include <vector>

namespace shell {

// The asset folder given on the command line, when there is one; a missing folder is
// logged and left out.
std::optional<std::string> userAssetFolder(const std::string& assetsDir);

// The asset folder given on the command line (if any) before the placeholder pack,
// so real art overrides the pack file by file.
std::vector<std::string> assetRoots(const std::string& assetsDir);

// The command line's data folder, else a lasting folder of our own under the
// user's data home, so the window keeps progress between runs. Created if missing.
std::string lastingDataFolder(const std::string& dataDir);

// The next free "screenshots/tumbleford-screenshot-NNN.png" in the data folder, as a
// full path (the folder itself is made when the picture is written).
std::string nextScreenshotPath(const std::string& dataFolder);

}  // namespace shell
