#pragma once
// Reads and writes 8-bit RGBA PNG files through libpng.

#include <filesystem>
#include <optional>
#include <string>

#include "tools/pack/RgbaImage.h"

namespace assets {

bool writePng(const std::filesystem::path& path, const RgbaImage& image, std::string& error);
// Any PNG, converted to 8-bit RGBA; nullopt with `error` set when unreadable.
std::optional<RgbaImage> readPng(const std::filesystem::path& path, std::string& error);

}  // namespace assets
