/*
 * Shrinks each picture to one common width, then places the results in a grid of equal cells on a
 * plain background. The tallest thumbnail sets the cell height, so all thumbnails must exist
 * before the sheet can be sized. Pictures and captions both reach the sheet through blendInto,
 * which keeps the background visible where they are transparent.
 */
#include "tools/contact_sheet_maker/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

constexpr Colour kBackground{32, 36, 40, 255};
constexpr Colour kCaption{235, 235, 235, 255};

void blendInto(RgbaImage& sheet, const RgbaImage& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Colour colour = picture.colourAt(x, y);
            if (colour.alpha > 0) sheet.blend(left + x, top + y, colour, 1.0f);
        }
    }
}

}  // namespace

RgbaImage shrinkToWidth(const RgbaImage& picture, int width) {
    if (picture.width <= 0 || picture.height <= 0 || width <= 0) return {};
    // A 1080x1920 picture at width 120 becomes 213 high. Very flat pictures keep at least one row.
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture.height) * width /
                                                                picture.width)));
    RgbaImage small(width, height);
    // Every source pixel counts once: a box filter keeps thin lines and text from flickering away.
    for (int y = 0; y < height; ++y) {
        // The end of one band is the start of the next: 5 rows shrunk to 2 give rows 0-1 and 2-4.
        // When enlarging, a band could be empty, so max() gives it one row and `count` never
        // becomes 0.
        const int top = y * picture.height / height;
        const int bottom = std::max(top + 1, (y + 1) * picture.height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * picture.width / width;
            const int right = std::max(left + 1, (x + 1) * picture.width / width);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += picture.at(sx, sy)[c];
            const double count = static_cast<double>(bottom - top) * (right - left);
            for (int c = 0; c < 4; ++c) small.at(x, y)[c] = static_cast<std::uint8_t>(std::lround(sum[c] / count));
        }
    }
    return small;
}

RgbaImage composeContactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout,
                              const LabelFont* font) {
    const int count = static_cast<int>(entries.size());
    // 14 entries in 6 columns need 3 rows. With no entries, both values are held at 1 and the
    // sheet is a single blank cell.
    const int columns = std::max(1, std::min(layout.columns, count));
    const int rows = std::max(1, (count + columns - 1) / columns);

    std::vector<RgbaImage> thumbnails;
    int tallest = 0;
    for (const SheetEntry& entry : entries) {
        thumbnails.push_back(shrinkToWidth(entry.picture, layout.thumbnailWidth));
        tallest = std::max(tallest, thumbnails.back().height);
    }
    const int cellWidth = layout.thumbnailWidth;
    const int cellHeight = tallest + layout.captionHeight;
    // One gap leads and one follows each cell, so 6 columns of 120 with gaps of 10 make 790
    // pixels.
    RgbaImage sheet(layout.gap + columns * (cellWidth + layout.gap), layout.gap + rows * (cellHeight + layout.gap));
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) std::copy_n(&kBackground.red, 4, sheet.at(x, y));

    for (int i = 0; i < count; ++i) {
        const int left = layout.gap + (i % columns) * (cellWidth + layout.gap);
        const int top = layout.gap + (i / columns) * (cellHeight + layout.gap);
        const RgbaImage& thumbnail = thumbnails[static_cast<std::size_t>(i)];
        // Centres shorter thumbnails: one of height 90 beside a tallest of 213 moves down by 61.
        blendInto(sheet, thumbnail, left, top + (tallest - thumbnail.height) / 2);
        if (font) {
            RgbaImage caption(cellWidth, layout.captionHeight);
            font->drawCentred(caption, entries[static_cast<std::size_t>(i)].caption, kCaption, cellWidth,
                              layout.captionHeight);
            // Offset by the tallest height, not the thumbnail's own, so the captions of a row line
            // up.
            blendInto(sheet, caption, left, top + tallest);
        }
    }
    return sheet;
}

}  // namespace assets
