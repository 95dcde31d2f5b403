#pragma once
// Compares an asset folder with the manifest: what is missing, what is extra,
// and which images have another size than the layout was planned for.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/manifest/AssetManifest.h"

namespace assets {

struct MissingAsset {
    std::string name;
    std::string kind;     // image, sound, particle, font
    std::string section;
    bool required = false;
};

struct MisfitImage {
    std::string name;
    ImageSize expected;
    std::optional<ImageSize> found;  // empty when the file is no readable PNG
    std::string problem;
};

struct AssetCheckReport {
    int listed = 0;
    std::vector<MissingAsset> missing;       // in manifest order
    std::vector<std::string> extra;          // sorted; only listed, never a failure
    std::vector<MisfitImage> wrongSize;      // in manifest order
    std::vector<std::string> foundTwice;     // one bare name in two subfolders: lookup is ambiguous
    // A numbered picture without the picture the game shows when it is chosen, or a
    // strip the game needs at least one choice in that has none.
    std::vector<std::string> unpaired;
    bool passed() const { return missing.empty() && wrongSize.empty() && unpaired.empty(); }
};

// Looks through `folder` and its subfolders by bare file name, as the game's
// asset lookup does; hidden files are ignored.
AssetCheckReport checkAssetFolder(const AssetManifest& manifest, const std::filesystem::path& folder);
std::string describeReport(const AssetCheckReport& report);

}  // namespace assets
