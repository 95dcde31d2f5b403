/*
 * Decides which folders the game reads art from and writes data to, using the command line first
 * and falling back from there. assetRoots builds on userAssetFolder and may return an empty list,
 * while lastingDataFolder always yields a path ending in a slash. nextScreenshotPath only picks a
 * name and creates nothing, so two calls without a picture written between them can return the
 * same path.
 */
#include "platform/headless/GameFolders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/services/Log.h"

namespace shell {

std::optional<std::string> userAssetFolder(const std::string& assetsDir) {
    if (assetsDir.empty()) return std::nullopt;
    if (!std::filesystem::is_directory(assetsDir)) {
        engine::logWarning("asset folder %s not found; using the placeholder pack alone", assetsDir.c_str());
        return std::nullopt;
    }
    return assetsDir;
}

std::vector<std::string> assetRoots(const std::string& assetsDir) {
    std::vector<std::string> roots;
    if (const auto folder = userAssetFolder(assetsDir)) roots.push_back(*folder);
#ifdef TUMBLEFORD_ASSET_PACK_DIR
    if (std::filesystem::is_directory(TUMBLEFORD_ASSET_PACK_DIR))
        roots.push_back(TUMBLEFORD_ASSET_PACK_DIR);
    else
        engine::log("placeholder pack %s not found; build the asset_pack target", TUMBLEFORD_ASSET_PACK_DIR);
#endif
    return roots;
}

std::string lastingDataFolder(const std::string& dataDir) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (!dataDir.empty()) {
        // A variable that is set but empty counts as unset, so the choice moves on to the next one
        // instead of building a path from nothing.
        folder = dataDir;
    } else if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        folder = fs::path(dataHome) / "tumbleford";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "tumbleford";
    } else {
        folder = fs::temp_directory_path() / "tumbleford";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // A folder that cannot be made is replaced by one under the temporary directory, where
    // progress may not last as long.
    if (error) {
        const fs::path fallback = fs::temp_directory_path() / "tumbleford";
        engine::log("cannot create data folder %s (%s); using %s", folder.c_str(), error.message().c_str(),
                    fallback.c_str());
        folder = fallback;
        fs::create_directories(folder, error);
    }
    std::string path = folder.string();
    // The slash lets a file name be appended directly: "/data/game" becomes "/data/game/".
    if (path.back() != '/') path += '/';
    return path;
}

std::string nextScreenshotPath(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = fs::absolute(fs::path(dataFolder) / "screenshots", error);
    if (error) folder = fs::path(dataFolder) / "screenshots";
    // Pictures taken earlier keep their names: the next one takes the first free number.
    for (int number = 1;; ++number) {
        char name[64];
        // Padding is a minimum width: 7 becomes 007, while 1000 keeps its four digits.
        std::snprintf(name, sizeof name, "tumbleford-screenshot-%03d.png", number);
        const fs::path path = folder / name;
        // A lookup that fails with an error also counts as free, which ends the search instead of
        // trying numbers without end.
        if (!fs::exists(path, error)) return path.lexically_normal().string();
    }
}

}  // namespace shell
