#pragma once
// Writes a complete placeholder pack for a manifest into one folder: every
// image, particle description, sound and font under its exact name.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/manifest/AssetManifest.h"
#include "tools/pack/EmojiFont.h"

namespace assets {

// Marks a folder as a generated pack, so stale files in it may be removed.
inline constexpr const char* kPackStampName = ".tumbleford-pack";

struct PackOptions {
    std::filesystem::path labelFont;  // missing: shapes without labels
    std::filesystem::path emojiFont = kDefaultEmojiFont;  // missing: emoji pictures fall back to labelled boxes
};

struct PackResult {
    int written = 0;
    int removed = 0;                    // files of an earlier pack no longer listed
    // Images drawn as labelled boxes: rows that name no picture, or whose picture
    // could not be drawn (their names, in manifest order).
    std::vector<std::string> labelledBoxes;
    std::vector<std::string> warnings;  // the pack is usable but plainer than asked
    std::vector<std::string> errors;    // files that could not be written
    bool ok() const { return errors.empty(); }
};

PackResult writePlaceholderPack(const AssetManifest& manifest, const std::filesystem::path& folder,
                                const PackOptions& options);

}  // namespace assets
