#pragma once
// Reads an image's pixel size from a PNG file's header, without decoding it.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

// Nullopt with `error` set when the file is not a PNG.
std::optional<ImageSize> readPngSize(const std::filesystem::path& path, std::string& error);

}  // namespace assets
