#pragma once
// Draws the picture an image row asks for (its draw= field): emoji, buttons,
// cards, panels, backgrounds, drawn objects, character parts and text.

#include <optional>
#include <string>

#include "tools/manifest/ManifestEntries.h"
#include "tools/pack/EmojiFont.h"
#include "tools/pack/LabelFont.h"
#include "tools/pack/RgbaImage.h"

namespace assets {

struct PictureFonts {
    const EmojiFont* emoji = nullptr;  // null: emoji pictures cannot be drawn
    const LabelFont* label = nullptr;
};

// Nullopt with `problem` set when the picture needs what is missing (the emoji
// font, a code point the font lacks); the caller then draws the labelled box.
std::optional<RgbaImage> drawPicture(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem);

}  // namespace assets
