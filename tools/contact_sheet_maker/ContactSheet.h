#pragma once
// A contact sheet: small copies of screenshots in a grid, each with its caption,
// on one picture for the README.

#include <string>
#include <vector>

#include "tools/pack/LabelFont.h"
#include "tools/pack/RgbaImage.h"

namespace assets {

struct SheetEntry {
    RgbaImage picture;
    std::string caption;
};

struct SheetLayout {
    int columns = 6;
    int thumbnailWidth = 120;
    int captionHeight = 26;
    int gap = 10;
};

// The font may be null: the sheet is then drawn without captions.
RgbaImage composeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout,
                              const LabelFont* font);

// An area-averaged copy at the given width, the height following the shape.
RgbaImage shrinkToWidth(const RgbaImage& picture, int width);

}  // namespace assets
