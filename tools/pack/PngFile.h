#pragma once
// Reads and writes 8-bit RGBA PNG files through libpng.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/pack/RgbaImage.h"

namespace assets {

// A non-empty `note` is stored as the file's "Comment" text; every file written
// here says in its "Software" text that it was generated.
bool writePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error,
              const std::string& note = {});
// Any PNG, converted to 8-bit RGBA; nullopt with `error` set when unreadable.
std::optional<RgbaImage> readPng(const std::filesystem::path& path, std::string& error);

}  // namespace assets
