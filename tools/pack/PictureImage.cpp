/*
 * Turns an image row into pixels. A row without a picture fails, a fully clear colour returns the
 * image undrawn, and otherwise control goes to one routine per picture kind. Emoji share one path:
 * emojiOf looks up the glyph and recolours it, then placeEmoji fits it into a box the caller
 * chose. Buttons and cards lay a shaded pad under it, while panels paint their own plate. Failure
 * travels up as nullopt with the reason in `problem`, and a half-drawn image is simply dropped.
 */
#include "tools/pack/PictureImage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tools/pack/Canvas.h"
#include "tools/pack/PictureParts.h"
#include "tools/pack/Resample.h"

namespace assets {

namespace {

// The whole subject must be bare hexadecimal: "1F600" gives 0x1F600. Empty text, a "U+" or "0x"
// prefix, trailing characters or a number too big for unsigned give nullopt, which emojiOf reports
// like a glyph the font lacks.
std::optional<char32_t> codePointOf(const std::string& subject) {
    unsigned value = 0;
    const auto [end, status] = std::from_chars(subject.data(), subject.data() + subject.size(), value, 16);
    if (status != std::errc() || end != subject.data() + subject.size()) return std::nullopt;
    return static_cast<char32_t>(value);
}

// The text must parse to its last character, so "80" gives 0.8 while "80%" or empty text gives the
// fallback. Parsed values are clamped: "2" becomes 0.05 and "150" becomes 1, so the box neither
// vanishes nor outgrows its place.
float percentOption(const Picture& picture, std::string_view key, float fallback) {
    const std::string text = picture.value(key);
    float value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() ? std::clamp(value / 100, 0.05f, 1.0f) : fallback;
}

// The emoji of the picture recoloured as its options say; nullopt with `problem` set.
std::optional<RgbaImage> emojiOf(const Picture& picture, Colour colour, const PictureFonts& fonts,
                                 std::string& problem) {
    if (!fonts.emoji) {
        problem = "no emoji font";
        return std::nullopt;
    }
    const auto code = codePointOf(picture.subject);
    auto glyph = code ? fonts.emoji->glyph(*code) : std::nullopt;
    if (!glyph) {
        problem = "the emoji font has no U+" + picture.subject;
        return std::nullopt;
    }
    // Options combine, each working on the result of the one before. The order therefore matters:
    // a turn is applied to the already mirrored glyph, not the other way round.
    if (picture.has("tint")) glyph = tinted(*glyph, colour);
    if (picture.has("white")) glyph = whitened(*glyph);
    if (picture.has("flip")) glyph = mirrored(*glyph);
    if (picture.has("ghost")) glyph = ghosted(*glyph, colour);
    const std::string turn = picture.value("turn");
    if (!turn.empty()) glyph = turned(*glyph, std::strtof(turn.c_str(), nullptr));
    return glyph;
}

// Fits the emoji in the box; "pair" draws two side by side (shoes), "squeeze"
// narrows it (a shut pair of scissors), "at=top|bottom" aligns it.
void placeEmoji(RgbaImage& image, const RgbaImage& glyph, const Picture& picture, float left, float top, float width,
                float height) {
    const float size = percentOption(picture, "size", 1.0f);
    const float boxWidth = width * size, boxHeight = height * size;
    // The spare height decides the position. With height 100 and size 50 the box starts 25 below
    // `top` when centred, at `top` for "top" and 50 below it for "bottom"; at full size there is
    // no spare height and "at" changes nothing.
    float boxTop = top + (height - boxHeight) / 2;
    const std::string at = picture.value("at");
    if (at == "top") boxTop = top;
    if (at == "bottom") boxTop = top + height - boxHeight;
    const float boxLeft = left + (width - boxWidth) / 2;
    // Only the width told to fitInside shrinks, to six tenths: 100 becomes 60. The whole glyph is
    // still what gets drawn, so it is pressed into the narrower rectangle rather than cropped.
    const int glyphWidth = picture.has("squeeze") ? std::max(1, glyph.width * 6 / 10) : glyph.width;
    if (picture.has("pair")) {
        const float half = boxWidth / 2;
        drawScaled(image, glyph, fitInside(glyphWidth, glyph.height, boxLeft, boxTop, half, boxHeight));
        drawScaled(image, glyph, fitInside(glyphWidth, glyph.height, boxLeft + half, boxTop, half, boxHeight));
        return;
    }
    drawScaled(image, glyph, fitInside(glyphWidth, glyph.height, boxLeft, boxTop, boxWidth, boxHeight));
}

// The look defaults to 1. Text that does not start with a number gives 0, which is passed on to
// the drawing function unchanged.
int variantOf(const Picture& picture) { return std::atoi(picture.value("look", "1").c_str()); }

// Decides how a button reads its subject: a name in the button list is drawn as a sign and needs
// no emoji font, and anything else is taken as a code point.
bool isSign(const std::string& subject) {
    const auto& signs = pictureSubjects(PictureKind::Button);
    return std::find(signs.begin(), signs.end(), subject) != signs.end();
}

// A soft pad: the colour lit from above, a darker rim and a gloss.
void drawPad(Canvas& canvas, Colour colour, float radiusShare) {
    // Three shapes are painted back to front, so the order makes the rim. On a 200 by 100 pad the
    // rim is 5: the darkest shape spans y 3 to 100, the middle one 0 to 97 and the face 5 to 92,
    // leaving a thicker edge below. The face's radius is smaller by the rim so that its corners
    // run parallel to the outer ones.
    const float w = canvas.width(), h = canvas.height();
    const float radius = std::min(w, h) * radiusShare;
    const float rim = std::max(2.0f, std::min(w, h) * 0.05f);
    canvas.roundedRect(0, rim * 0.6f, w, h, radius, darker(colour, 0.35f));
    canvas.roundedRect(0, 0, w, h - rim * 0.6f, radius, darker(colour, 0.18f));
    const Colour top = lighter(colour, 0.25f);
    canvas.roundedRect(rim, rim, w - rim, h - rim * 1.6f, radius - rim,
                       [=](float, float y) { return mixColours(top, colour, std::clamp(y / h, 0.0f, 1.0f)); });
    canvas.ellipse({w * 0.38f, h * 0.22f}, w * 0.22f, h * 0.07f, {255, 255, 255, 70});
}

std::optional<RgbaImage> drawButton(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem) {
    RgbaImage image(entry.size.width, entry.size.height);
    Canvas canvas(image);
    const Picture& picture = *entry.picture;
    drawPad(canvas, entry.colour, 0.5f);
    const float w = image.width, h = image.height;
    if (isSign(picture.subject)) {
        // The sign sits slightly above the middle because the pad's face does too: at height 100
        // the sign is centred on 48 and the face on 48.5.
        drawSign(canvas, picture.subject, {w / 2, h / 2 - h * 0.02f}, std::min(w, h) * 0.5f, {255, 255, 255, 255});
        return image;
    }
    const auto glyph = emojiOf(picture, entry.colour, fonts, problem);
    if (!glyph) return std::nullopt;
    // The inset follows the short side. A 100 by 100 button gives the emoji a 60 by 60 box at left
    // 20, top 16, raised to allow for the thicker lower rim.
    const float inset = std::min(w, h) * 0.2f;
    placeEmoji(image, *glyph, picture, inset, inset * 0.8f, w - 2 * inset, h - 2 * inset);
    return image;
}

std::optional<RgbaImage> drawCard(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem) {
    RgbaImage image(entry.size.width, entry.size.height);
    Canvas canvas(image);
    // The glyph is fetched before anything is painted, so a missing one ends the card without
    // wasted drawing.
    const auto glyph = emojiOf(*entry.picture, entry.colour, fonts, problem);
    if (!glyph) return std::nullopt;
    drawPad(canvas, entry.colour, 0.16f);
    const float w = image.width, h = image.height;
    canvas.circle({w / 2, h * 0.5f}, std::min(w, h) * 0.38f, {255, 255, 255, 110});
    placeEmoji(image, *glyph, *entry.picture, w * 0.15f, h * 0.15f, w * 0.7f, h * 0.7f);
    return image;
}

std::optional<RgbaImage> drawPanel(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem) {
    RgbaImage image(entry.size.width, entry.size.height);
    Canvas canvas(image);
    const float w = image.width, h = image.height;
    const float radius = std::min(w, h) * 0.12f;
    // The rim is 3 percent of the short side within 2 to 10 pixels: 50 gives 2, 300 gives 9 and
    // 1000 gives 10.
    const float rim = std::clamp(std::min(w, h) * 0.03f, 2.0f, 10.0f);
    const Colour colour = entry.colour;
    canvas.roundedRect(0, 0, w, h, radius, darker(colour, 0.12f));
    const Colour top = lighter(colour, 0.45f);
    canvas.roundedRect(rim, rim, w - rim, h - rim, radius - rim,
                       [=](float, float y) { return mixColours(top, colour, std::clamp(y / h, 0.0f, 1.0f)); });
    // A few soft dots along the rim, so a panel reads as something made.
    const int dots = std::max(2, static_cast<int>(w / 90));
    // Each dot is centred in an equal slot of the width. A panel 450 wide has 5 dots, at x 45,
    // 135, 225, 315 and 405; narrow panels still get two.
    for (int index = 0; index < dots; ++index) {
        canvas.circle({w * (index + 0.5f) / dots, rim * 2.5f}, rim * 0.8f, withAlpha(lighter(colour, 0.8f), 160));
    }
    // A panel without a subject is finished here, so it succeeds even when there is no emoji font.
    if (entry.picture->subject.empty()) return image;
    const auto glyph = emojiOf(*entry.picture, colour, fonts, problem);
    if (!glyph) return std::nullopt;
    // The emoji box covers 12 to 54 percent of the height, which leaves the lower part of the
    // panel free.
    placeEmoji(image, *glyph, *entry.picture, w * 0.25f, h * 0.12f, w * 0.5f, h * 0.42f);
    return image;
}

std::optional<RgbaImage> drawText(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem) {
    if (!fonts.label) {
        problem = "no label font";
        return std::nullopt;
    }
    RgbaImage image(entry.size.width, entry.size.height);
    const int w = image.width, h = image.height;
    // A dark rim round the lettering keeps it readable on any background: the
    // letters' coverage widened by a disc, under the letters themselves.
    const int outline = std::max(1, std::min(w, h) / 45);
    // The letters go to a scratch image first because the rim is computed from their alpha. This
    // drawCentred call and the one at the end must keep the same size arguments, or the letters
    // would no longer sit on their rim.
    RgbaImage letters(w, h);
    fonts.label->drawCentred(letters, entry.label, entry.colour, w - 4 * outline, h * 3 / 2, h);
    const Colour edge = darker(entry.colour, 0.55f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int widest = 0;
            // The search stops after a row that reached 255, since coverage cannot grow further.
            // The work per pixel grows with the square of the outline.
            for (int dy = -outline; dy <= outline && widest < 255; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Skips neighbours outside the image and outside the disc. With an outline of
                    // 2, offset (2, 0) counts because 4 <= 4, while (2, 1) gives 5 and is dropped.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > outline * outline) continue;
                    widest = std::max<int>(widest, letters.at(sx, sy)[3]);
                }
            }
            if (widest > 0) image.blend(x, y, edge, widest / 255.0f);
        }
    }
    fonts.label->drawCentred(image, entry.label, entry.colour, w - 4 * outline, h * 3 / 2, h);
    return image;
}

}  // namespace

std::optional<RgbaImage> drawPicture(const ImageEntry& entry, const PictureFonts& fonts, std::string& problem) {
    if (!entry.picture) {
        problem = "no picture";
        return std::nullopt;
    }
    const Picture& picture = *entry.picture;
    RgbaImage image(entry.size.width, entry.size.height);
    // A row in a fully clear colour is an invisible touch area, whatever it would show.
    if (entry.colour.alpha == 0) return image;
    Canvas canvas(image);
    switch (picture.kind) {
        case PictureKind::Emoji: {
            const auto glyph = emojiOf(picture, entry.colour, fonts, problem);
            if (!glyph) return std::nullopt;
            placeEmoji(image, *glyph, picture, 0, 0, image.width, image.height);
            return image;
        }
        case PictureKind::Button: return drawButton(entry, fonts, problem);
        case PictureKind::Card: return drawCard(entry, fonts, problem);
        case PictureKind::Panel: return drawPanel(entry, fonts, problem);
        case PictureKind::Text: return drawText(entry, fonts, problem);
        case PictureKind::Scene: drawScene(canvas, picture.subject, entry.colour); return image;
        case PictureKind::Shape: drawShape(canvas, picture.subject, entry.colour, variantOf(picture)); return image;
        case PictureKind::Figure:
            // Only the first character of "who" counts: "3" gives 3 and "12" gives 1.
            drawFigure(canvas, picture.subject, picture.value("who", "1")[0] - '0', entry.colour, variantOf(picture));
            return image;
    }
    // Every case above returns, so this is reached only by a kind that has no case.
    problem = "unknown picture";
    return std::nullopt;
}

}  // namespace assets
