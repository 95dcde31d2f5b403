// Drawn objects of the household levels that have no fitting emoji: washing
// machine parts, baskets, the tub, pegs and garlands, bedding, shop fittings
// and a few of the doctor's things. Each fills its image as the scene uses it.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/pack/PictureParts.h"

namespace assets {

namespace {

// Serves as the base for gleams and foam, mostly through withAlpha, so that the colour beneath
// shows through.
constexpr Colour kWhite{255, 255, 255, 255};

// A fixed list of cheerful colours for variants (garland flags, stitches).
Colour paletteColour(int index) {
    static const Colour colours[] = {{239, 83, 80, 255},  {255, 202, 40, 255}, {102, 187, 106, 255},
                                     {66, 165, 245, 255}, {171, 71, 188, 255}, {255, 138, 101, 255}};
    // The double remainder keeps a negative index in range: -1 stays -1, then becomes 5, the last
    // colour, while 7 gives 1. The 6 must equal the number of colours in the list.
    return colours[((index % 6) + 6) % 6];
}

// Paints a woven panel: a rounded base, darker bands across it, then lighter ribs down it, so the
// ribs lie over the bands. The spacing is a share of the panel, so a larger basket gets wider gaps
// rather than a denser weave.
void weave(Canvas& canvas, float left, float top, float right, float bottom, Colour colour) {
    canvas.roundedRect(left, top, right, bottom, (bottom - top) * 0.18f, colour);
    // Bands sit at 0.2, 0.42, 0.64 and 0.86 of the height. The 4 pixels kept free at the bottom
    // also end the loop at once when the panel has no height and the step is zero.
    for (float y = top + (bottom - top) * 0.2f; y < bottom - 4; y += (bottom - top) * 0.22f) {
        canvas.line({{left + 6, y}, {right - 6, y}}, std::max(2.0f, (bottom - top) * 0.05f), darker(colour, 0.2f));
    }
    // Ribs run from 0.12 to 0.96 of the width; the last one is dropped when the panel is less than
    // 100 pixels wide, as it would touch the margin.
    for (float x = left + (right - left) * 0.12f; x < right - 4; x += (right - left) * 0.12f) {
        canvas.line({{x, top + 4}, {x, bottom - 4}}, std::max(2.0f, (right - left) * 0.015f), lighter(colour, 0.2f));
    }
}

// `top` is the middle of the flag's upper edge, the point that meets the string. y grows
// downwards, so the tip hangs 1.1 sizes below it.
void flag(Canvas& canvas, Point top, float size, Colour colour) {
    canvas.polygon({{top.x - size / 2, top.y}, {top.x + size / 2, top.y}, {top.x, top.y + size * 1.1f}}, colour);
}

}  // namespace

// Finds the shape by its exact name and paints it from back to front: a later call covers an
// earlier one, so the order within a branch matters. Positions are shares of the image's width and
// height, which lets a shape stretch with its image. `variant` is read by the garland, tub-front,
// seam, shelves, diaper and tyre branches; the others ignore it.
bool drawHouseholdShape(Canvas& canvas, std::string_view shape, Colour colour, int variant) {
    const float w = canvas.width(), h = canvas.height();
    // Circles take their radius from the shorter side, so a dial or a drum stays round in a long
    // image and does not outgrow it.
    const float least = std::min(w, h);
    // The opaque colour is the base for the parts, because overlapping pieces of a translucent one
    // would show through each other. Branches that need the caller's alpha, such as the blanket
    // and the shadow, go back to `colour`.
    const Colour solid = withAlpha(colour, 255);
    if (shape == "polish") {
        // A bottle of nail polish: a round glass in the colour under a tall cap.
        canvas.roundedRect(w * 0.38f, h * 0.05f, w * 0.62f, h * 0.42f, w * 0.06f, {84, 84, 84, 255});
        // The glass starts at 0.38, above the cap's lower edge at 0.42, so the two join without a
        // gap.
        canvas.roundedRect(w * 0.2f, h * 0.38f, w * 0.8f, h * 0.96f, w * 0.18f, solid);
        canvas.roundedRect(w * 0.28f, h * 0.46f, w * 0.4f, h * 0.86f, w * 0.05f, withAlpha(kWhite, 120));
    } else if (shape == "pusher") {
        canvas.line({{w * 0.5f, h * 0.12f}, {w * 0.5f, h * 0.95f}}, w * 0.16f, solid);
        canvas.ellipse({w * 0.5f, h * 0.1f}, w * 0.3f, h * 0.07f, darker(solid, 0.15f));
        canvas.roundedRect(w * 0.3f, h * 0.55f, w * 0.7f, h * 0.95f, w * 0.15f, {240, 98, 146, 255});
    } else if (shape == "basket-back") {
        canvas.ellipse({w / 2, h * 0.3f}, w * 0.48f, h * 0.22f, darker(solid, 0.3f));
        weave(canvas, w * 0.04f, h * 0.3f, w * 0.96f, h * 0.98f, solid);
        // The hollow comes last: it reaches from 0.13 to 0.47 of the height, and the weave, which
        // begins at 0.3, would otherwise cover its lower half.
        canvas.ellipse({w / 2, h * 0.3f}, w * 0.44f, h * 0.17f, darker(solid, 0.45f));
    } else if (shape == "basket-front") {
        weave(canvas, w * 0.04f, h * 0.08f, w * 0.96f, h * 0.98f, solid);
        // The rim ends at 0.16, below the start of the weave at 0.08, and so hides the upper ends
        // of the ribs.
        canvas.roundedRect(w * 0.02f, 0, w * 0.98f, h * 0.16f, h * 0.08f, lighter(solid, 0.2f));
    } else if (shape == "washer") {
        canvas.roundedRect(w * 0.06f, h * 0.04f, w * 0.94f, h * 0.98f, least * 0.1f, {236, 239, 241, 255});
        canvas.roundedRect(w * 0.06f, h * 0.04f, w * 0.94f, h * 0.24f, least * 0.1f, {207, 216, 220, 255});
        canvas.circle({w * 0.75f, h * 0.14f}, least * 0.06f, {239, 83, 80, 255});
        canvas.circle({w / 2, h * 0.6f}, least * 0.3f, {144, 164, 174, 255});
        // The smaller circle on the same centre leaves a ring 0.07 of the shorter side wide as the
        // frame of the porthole.
        canvas.circle({w / 2, h * 0.6f}, least * 0.23f, {129, 212, 250, 255});
    } else if (shape == "drum") {
        canvas.circle({w / 2, h / 2}, least * 0.48f, {120, 144, 156, 255});
        canvas.circle({w / 2, h / 2}, least * 0.42f, solid);
        for (int hole = 0; hole < 12; ++hole) {
            // 0.5236 is a twelfth of a full turn in radians, or 30 degrees, so twelve holes close
            // the ring evenly. Another number of holes needs another step.
            const float a = hole * 0.5236f;
            canvas.circle({w / 2 + std::cos(a) * least * 0.3f, h / 2 + std::sin(a) * least * 0.3f}, least * 0.03f,
                          darker(solid, 0.25f));
        }
    } else if (shape == "door" || shape == "door-open") {
        // The round glass door; open, it is seen edge-on beside its frame.
        const bool open = shape == "door-open";
        // Both states keep the left edge at 0.02 of the width: 0.5 - 0.48 when shut, 0.2 - 0.18
        // when open. The two images can thus be swapped without that edge moving.
        const float rx = open ? w * 0.18f : w * 0.48f;
        const Point centre{open ? w * 0.2f : w / 2, h / 2};
        canvas.ellipse(centre, rx, h * 0.48f, {96, 125, 139, 255});
        canvas.ellipse(centre, rx * 0.8f, h * 0.38f, withAlpha({179, 229, 252, 255}, 170));
        // The gleam is placed and sized by `rx`, so it narrows along with the open door.
        canvas.ellipse({centre.x - rx * 0.3f, h * 0.32f}, rx * 0.2f, h * 0.08f, withAlpha(kWhite, 150));
    } else if (shape == "drawer") {
        canvas.roundedRect(0, 0, w, h, h * 0.25f, solid);
        canvas.roundedRect(w * 0.3f, h * 0.4f, w * 0.7f, h * 0.6f, h * 0.1f, darker(solid, 0.3f));
    } else if (shape == "rope") {
        // Both ends meet the image's edges at the same height, so ropes set side by side join up.
        canvas.line({{0, h * 0.35f}, {w * 0.5f, h * 0.6f}, {w, h * 0.35f}}, std::max(3.0f, h * 0.1f), solid);
    } else if (shape == "peg") {
        canvas.roundedRect(w * 0.18f, 0, w * 0.48f, h, w * 0.14f, solid);
        canvas.roundedRect(w * 0.52f, 0, w * 0.82f, h, w * 0.14f, darker(solid, 0.15f));
        // The clip crosses both halves and is drawn after them, bridging the gap between 0.48 and
        // 0.52.
        canvas.roundedRect(w * 0.1f, h * 0.42f, w * 0.9f, h * 0.56f, w * 0.05f, {176, 190, 197, 255});
    } else if (shape == "garland") {
        // Bunting: a sagging string of flags, its colours by variant.
        // The string hangs a quarter down, so a screen's top edge never cuts it.
        canvas.line({{0, h * 0.25f}, {w * 0.5f, h * 0.37f}, {w, h * 0.25f}}, std::max(2.0f, h * 0.05f), {121, 85, 72, 255});
        // Longer garlands get more flags: 800 by 100 gives 8 * 1.6 = 12.8, cut to 12. The lower
        // bound of 1 for the height avoids a division by zero, and three flags are the least.
        const int flags = std::max(3, static_cast<int>(w / std::max(h, 1.0f) * 1.6f));
        for (int index = 0; index < flags; ++index) {
            const float x = w * (index + 0.5f) / flags;
            // A parabola through the string's three points: 0.25 of the height at both ends and
            // 0.37 in the middle. Changing the string above means changing these numbers too.
            const float sag = h * 0.25f + h * 0.12f * (1 - std::pow((x - w / 2) / (w / 2), 2.0f));
            // Each flag takes at most 0.8 of its share of the width, leaving gaps. The cap at half
            // the height keeps the tip inside: in an image 100 high the lowest is 37 + 55 = 92.
            // Raising `variant` by one shifts the colours along by one flag.
            flag(canvas, {x, sag}, std::min(h * 0.5f, w / flags * 0.8f), paletteColour(index + variant));
        }
    } else if (shape == "tub-back") {
        // Light greys: the scene tints the tub.
        // The figure in the tub shows from the shoulders up over the rim at a fifth of the height.
        canvas.ellipse({w / 2, h * 0.2f}, w * 0.48f, h * 0.16f, {224, 224, 224, 255});
        // The hollow lies slightly lower than the outer ellipse, so the rim looks thicker at the
        // back (0.06 of the height) than at the front (0.02).
        canvas.ellipse({w / 2, h * 0.22f}, w * 0.44f, h * 0.12f, {189, 189, 189, 255});
    } else if (shape == "tub-water") {
        const Colour water{179, 229, 252, 210};
        // Nearly the same ellipse as the hollow of tub-back, so the water fits when both images
        // are laid over each other at one size.
        canvas.ellipse({w / 2, h * 0.24f}, w * 0.43f, h * 0.11f, water);
        for (int bubble = 0; bubble < 9; ++bubble) {
            const float x = w * (0.12f + bubble * 0.095f);
            // Three heights and two sizes take turns, so the row of foam repeats only after six
            // bubbles and looks uneven without random numbers; the picture comes out the same each
            // time.
            canvas.circle({x, h * (0.18f + 0.03f * (bubble % 3))}, least * (0.05f + 0.015f * (bubble % 2)), withAlpha(kWhite, 220));
        }
    } else if (shape == "tub-front") {
        const float top = h * 0.22f;
        // Even variants stand on feet, and the tub's body ends 0.08 of the height earlier to make
        // room for them. Zero also serves as the mark for no feet further down.
        const float feet = variant % 2 == 0 ? h * 0.08f : 0;
        canvas.shape(0, top, w, h - feet, [=](float x, float y) {
            // Runs from -1 at the left wall to 1 at the right, so its square lifts the bottom
            // equally on both sides.
            const float nx = (x - w / 2) / (w * 0.48f);
            // With a height of 400 and feet of 32, the bottom lies at 400 - 32 - 24 = 344 in the
            // middle and 88 higher, at 256, by the walls.
            const float bottom = h - feet - h * 0.06f - (h * 0.22f) * nx * nx;
            // Negative inside and positive outside. The largest of the three distances wins, so a
            // point must lie between the walls, below the top and above the curved bottom to be
            // filled.
            return std::max(std::abs(x - w / 2) - w * 0.48f, std::max(top - y, y - bottom));
        }, [](float, float y) { return mixColours(kWhite, {224, 224, 224, 255}, std::clamp(y / 400, 0.0f, 1.0f)); });
        // The rim straddles the body's top edge and is drawn afterwards to cover it.
        canvas.roundedRect(w * 0.02f, top - h * 0.03f, w * 0.98f, top + h * 0.05f, h * 0.04f, {245, 245, 245, 255});
        if (feet > 0) {
            // At these two places the curved bottom lies at about 0.785 of the height, so feet
            // centred at 0.8 overlap the body and stick out below it.
            for (const float x : {w * 0.22f, w * 0.78f}) canvas.ellipse({x, h * 0.8f}, w * 0.05f, feet * 1.2f, {200, 200, 200, 255});
        }
    } else if (shape == "pillow" || shape == "pillow-torn") {
        canvas.roundedRect(w * 0.04f, h * 0.1f, w * 0.96f, h * 0.9f, least * 0.35f, solid);
        canvas.roundedRect(w * 0.12f, h * 0.2f, w * 0.6f, h * 0.4f, least * 0.1f, withAlpha(kWhite, 120));
        // The torn pillow is the whole one with a zigzag tear and a tuft of filling on top, so its
        // outline stays the same when the images are swapped.
        if (shape == "pillow-torn") {
            canvas.line({{w * 0.35f, h * 0.35f}, {w * 0.45f, h * 0.6f}, {w * 0.55f, h * 0.4f}, {w * 0.65f, h * 0.65f}},
                        std::max(3.0f, h * 0.06f), {121, 85, 72, 255});
            canvas.circle({w * 0.5f, h * 0.62f}, least * 0.08f, {250, 250, 250, 255});
        }
    } else if (shape == "seam") {
        // A tear in white cloth, stitched up a little more in each variant.
        const int stitches = std::clamp(variant, 0, 5);
        canvas.line({{w * 0.15f, h * 0.5f}, {w * 0.85f, h * 0.5f}}, std::max(3.0f, h * 0.05f), {121, 85, 72, 200});
        for (int index = 0; index < stitches; ++index) {
            // Places are fixed, from 0.2 to 0.76 of the width for five stitches, so a higher
            // variant adds one at the right and leaves the earlier ones where they were. Their
            // colours go by index for the same reason.
            const float x = w * (0.2f + index * 0.14f);
            canvas.line({{x - w * 0.04f, h * 0.38f}, {x + w * 0.04f, h * 0.62f}}, std::max(2.0f, h * 0.03f), paletteColour(index));
        }
    } else if (shape == "mop") {
        canvas.line({{w * 0.5f, 0}, {w * 0.5f, h * 0.7f}}, w * 0.1f, {161, 136, 127, 255});
        canvas.roundedRect(w * 0.15f, h * 0.62f, w * 0.85f, h * 0.72f, w * 0.05f, solid);
        for (int strand = 0; strand < 7; ++strand) {
            const float x = w * (0.2f + strand * 0.1f);
            // Strand 3 hangs straight and the outer ones lean up to 0.06 of the width outwards,
            // which fans the mop. The tops start inside the bar, so no gap shows.
            canvas.line({{x, h * 0.7f}, {x + (strand - 3) * w * 0.02f, h * 0.97f}}, w * 0.08f, lighter(solid, 0.3f));
        }
    } else if (shape == "shelves") {
        // Shelves may be translucent, but no fainter than an alpha of 200. The type is spelled out
        // because std::max needs both arguments of one type.
        const Colour wood = withAlpha(solid, std::max<std::uint8_t>(colour.alpha, 200));
        // Variant 2 is the shop's rack: its boards under the rows the products stand on.
        static const std::vector<float> plain{0.28f, 0.61f, 0.94f};
        static const std::vector<float> shop{0.262f, 0.412f, 0.56f, 0.692f, 0.96f};
        // Both lists are vectors of one type, so boards can be added to either without touching
        // the loop.
        for (const float share : variant == 2 ? shop : plain) {
            const float y = h * share;
            // A board hangs down from its share of the height, so the share marks the surface
            // things stand on. In an image less than 400 high the thickness stays at 8 pixels.
            canvas.roundedRect(0, y, w, y + std::max(8.0f, h * 0.02f), 6, wood);
        }
        // The uprights go on after the boards and cover their ends.
        canvas.roundedRect(0, 0, w * 0.03f, h, 4, wood);
        canvas.roundedRect(w * 0.97f, 0, w, h, 4, wood);
    } else if (shape == "scanner") {
        canvas.roundedRect(w * 0.05f, h * 0.3f, w * 0.95f, h * 0.95f, h * 0.15f, solid);
        canvas.roundedRect(w * 0.2f, h * 0.05f, w * 0.8f, h * 0.45f, h * 0.1f, darker(solid, 0.2f));
        canvas.roundedRect(w * 0.25f, h * 0.12f, w * 0.75f, h * 0.3f, h * 0.06f, {239, 83, 80, 230});
    } else if (shape == "light") {
        // A faint wide ellipse under a small solid one gives the glow around the lamp.
        canvas.ellipse({w / 2, h / 2}, w * 0.48f, h * 0.45f, withAlpha(solid, 110));
        canvas.ellipse({w / 2, h / 2}, w * 0.3f, h * 0.28f, solid);
    } else if (shape == "till") {
        canvas.roundedRect(w * 0.05f, h * 0.45f, w * 0.95f, h * 0.98f, least * 0.08f, solid);
        canvas.roundedRect(w * 0.15f, h * 0.05f, w * 0.85f, h * 0.4f, least * 0.06f, darker(solid, 0.25f));
        canvas.roundedRect(w * 0.22f, h * 0.1f, w * 0.78f, h * 0.3f, least * 0.04f, {165, 214, 167, 255});
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Keys run from 0.25 to 0.76 across and 0.56 to 0.82 down, which keeps the grid
                // inside the lower body.
                canvas.circle({w * (0.25f + column * 0.17f), h * (0.56f + row * 0.13f)}, least * 0.04f, lighter(solid, 0.6f));
            }
        }
    } else if (shape == "tray") {
        canvas.roundedRect(0, h * 0.2f, w, h, h * 0.3f, darker(solid, 0.2f));
        canvas.roundedRect(w * 0.04f, h * 0.1f, w * 0.96f, h * 0.85f, h * 0.28f, solid);
        canvas.roundedRect(w * 0.1f, h * 0.25f, w * 0.9f, h * 0.7f, h * 0.18f, lighter(solid, 0.35f));
    } else if (shape == "dropper") {
        // A bulb on top, a glass tube, the tip at the bottom.
        canvas.ellipse({w / 2, h * 0.14f}, w * 0.36f, h * 0.13f, {239, 83, 80, 255});
        canvas.roundedRect(w * 0.3f, h * 0.22f, w * 0.7f, h * 0.85f, w * 0.15f, withAlpha(solid, 220));
        // The tip begins at 0.84, just inside the tube's end at 0.85, so rounding cannot open a
        // gap between them.
        canvas.polygon({{w * 0.3f, h * 0.84f}, {w * 0.7f, h * 0.84f}, {w * 0.52f, h}, {w * 0.48f, h}}, withAlpha(solid, 220));
        canvas.roundedRect(w * 0.36f, h * 0.3f, w * 0.46f, h * 0.75f, w * 0.05f, withAlpha(kWhite, 150));
    } else if (shape == "cream") {
        canvas.ellipse({w / 2, h * 0.6f}, w * 0.44f, h * 0.3f, withAlpha(solid, 230));
        canvas.ellipse({w / 2, h * 0.42f}, w * 0.3f, h * 0.22f, withAlpha(lighter(solid, 0.3f), 230));
        canvas.circle({w * 0.42f, h * 0.36f}, least * 0.08f, withAlpha(kWhite, 200));
    } else if (shape == "desk" || shape == "table") {
        // A desk fills its image from the top edge; a table leaves the upper fifth clear. The
        // later heights are measured from here.
        const float top = shape == "desk" ? 0 : h * 0.2f;
        canvas.roundedRect(0, top, w, top + h * 0.2f, h * 0.08f, lighter(solid, 0.2f));
        // The front begins 0.04 of the height before the top board ends and hides its lower
        // corners.
        canvas.roundedRect(0, top + h * 0.16f, w, h, h * 0.04f, solid);
        // Five slanting grain lines, at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width.
        for (float x = w * 0.1f; x < w; x += w * 0.2f) {
            canvas.line({{x, top + h * 0.3f}, {x + w * 0.05f, h}}, std::max(2.0f, w * 0.004f), withAlpha(darker(solid, 0.15f), 120));
        }
    } else if (shape == "crib") {
        // A bed seen from above: a wooden frame, the mattress and a pillow at the head end.
        canvas.roundedRect(w * 0.08f, 0, w * 0.92f, h, least * 0.08f, solid);
        canvas.roundedRect(w * 0.13f, h * 0.04f, w * 0.87f, h * 0.96f, least * 0.06f, {250, 250, 255, 255});
        canvas.roundedRect(w * 0.25f, h * 0.06f, w * 0.75f, h * 0.2f, least * 0.06f, {232, 234, 246, 255});
        // The quilting starts at 0.3, clear of the pillow that ends at 0.2, and stops before the
        // frame at the foot.
        for (float y = h * 0.3f; y < h * 0.95f; y += h * 0.12f) {
            canvas.line({{w * 0.14f, y}, {w * 0.86f, y}}, std::max(2.0f, h * 0.004f), {232, 234, 246, 255});
        }
    } else if (shape == "shadow") {
        // Keeps the caller's alpha: `solid` would turn the soft shadow into an opaque blot.
        canvas.ellipse({w / 2, h / 2}, w * 0.48f, h * 0.45f, colour);
    } else if (shape == "diaper") {
        // Variant 2 has been worn.
        canvas.shape(0, 0, w, h, [=](float x, float y) {
            // Distance to a box with rounded lower corners: straight sides down to 0.55 of the
            // height, then a curve of radius 0.16 of the width. In a 100 by 100 image it spans 4
            // to 96 across and ends at 71; the point (50, 70) gives 15 - 16 = -1, just inside.
            const float body = std::hypot(std::max(std::abs(x - w / 2) - w * 0.3f, 0.0f), std::max(y - h * 0.55f, 0.0f)) -
                               w * 0.16f;
            // The larger value cuts the body off flat at 0.08 of the height, where the waistband
            // goes.
            return std::max(body, h * 0.08f - y);
        }, [solid](float, float) { return solid; });
        canvas.roundedRect(w * 0.02f, h * 0.08f, w * 0.2f, h * 0.35f, least * 0.08f, {129, 212, 250, 255});
        canvas.roundedRect(w * 0.8f, h * 0.08f, w * 0.98f, h * 0.35f, least * 0.08f, {129, 212, 250, 255});
        canvas.line({{w * 0.3f, h * 0.12f}, {w * 0.7f, h * 0.12f}}, std::max(2.0f, h * 0.04f), darker(solid, 0.08f));
        if (variant == 2) {
            for (int spot = 0; spot < 3; ++spot) {
                canvas.circle({w * (0.38f + spot * 0.12f), h * (0.5f + 0.08f * (spot % 2))}, least * 0.08f, {141, 110, 99, 200});
            }
        }
    } else if (shape == "diaper-flap") {
        canvas.roundedRect(w * 0.05f, h * 0.1f, w * 0.95f, h * 0.9f, least * 0.35f, solid);
        canvas.roundedRect(w * 0.3f, h * 0.35f, w * 0.7f, h * 0.65f, least * 0.12f, {129, 212, 250, 255});
    } else if (shape == "blanket") {
        // A quilt the colour's alpha lets the baby show through.
        canvas.roundedRect(0, 0, w, h, least * 0.2f, colour);
        // lighter is applied to the opaque colour, then the blanket's own alpha is put back, so
        // the stitches are no more opaque than the cloth asks for.
        const Colour stitch = withAlpha(lighter(solid, 0.5f), colour.alpha);
        for (float x = w * 0.2f; x < w; x += w * 0.2f) canvas.line({{x, h * 0.08f}, {x, h * 0.92f}}, std::max(2.0f, least * 0.02f), stitch);
        // The turned-down edge keeps that alpha too, and is at least 8 pixels high to stay visible
        // on a small blanket.
        canvas.roundedRect(0, 0, w, std::max(8.0f, h * 0.12f), least * 0.1f, withAlpha(kWhite, colour.alpha));
    } else if (shape == "swatter") {
        canvas.line({{w * 0.5f, h * 0.45f}, {w * 0.5f, h}}, w * 0.12f, darker(solid, 0.2f));
        canvas.roundedRect(w * 0.1f, 0, w * 0.9f, h * 0.48f, w * 0.2f, solid);
        for (float x = w * 0.25f; x < w * 0.8f; x += w * 0.15f) {
            canvas.line({{x, h * 0.04f}, {x, h * 0.44f}}, std::max(1.5f, w * 0.03f), lighter(solid, 0.4f));
        }
    } else if (shape == "seat") {
        canvas.roundedRect(w * 0.04f, h * 0.15f, w * 0.96f, h * 0.85f, h * 0.35f, darker(solid, 0.2f));
        // The cushion covers all but the lower edge of the darker shape, which remains as its
        // thickness.
        canvas.roundedRect(w * 0.06f, h * 0.1f, w * 0.94f, h * 0.72f, h * 0.3f, solid);
        canvas.roundedRect(w * 0.15f, h * 0.2f, w * 0.6f, h * 0.36f, h * 0.08f, withAlpha(kWhite, 110));
    } else if (shape == "wire") {
        // A cable coming in from the left to a plug at the right.
        canvas.line({{0, h * 0.6f}, {w * 0.3f, h * 0.3f}, {w * 0.55f, h * 0.65f}, {w * 0.75f, h * 0.45f}}, h * 0.16f, solid);
        // The plug starts at 0.72, before the cable's end at 0.75, and hides it.
        canvas.roundedRect(w * 0.72f, h * 0.25f, w * 0.98f, h * 0.7f, h * 0.1f, darker(solid, 0.25f));
        canvas.roundedRect(w * 0.9f, h * 0.33f, w, h * 0.42f, 2, {189, 189, 189, 255});
        canvas.roundedRect(w * 0.9f, h * 0.53f, w, h * 0.62f, 2, {189, 189, 189, 255});
    } else if (shape == "pump") {
        // A hand pump lying on its side: the barrel, its handle at the left, the hose to the right.
        canvas.roundedRect(w * 0.12f, h * 0.3f, w * 0.62f, h * 0.7f, h * 0.2f, solid);
        canvas.roundedRect(w * 0.02f, h * 0.1f, w * 0.08f, h * 0.9f, w * 0.03f, darker(solid, 0.35f));
        // The rod reaches into both the handle and the barrel, so the three read as one piece.
        canvas.line({{w * 0.05f, h * 0.5f}, {w * 0.14f, h * 0.5f}}, h * 0.1f, darker(solid, 0.35f));
        canvas.line({{w * 0.62f, h * 0.5f}, {w * 0.8f, h * 0.75f}, {w * 0.97f, h * 0.55f}}, h * 0.08f, {66, 66, 66, 255});
        canvas.roundedRect(w * 0.2f, h * 0.38f, w * 0.5f, h * 0.46f, h * 0.04f, withAlpha(kWhite, 120));
    } else if (shape == "tyre") {
        // Variants 1 to 3 fill up: flat at the bottom first, round at last.
        const float fill = std::clamp(variant, 1, 3) / 3.0f;
        // Variant 1 gives 0.3 + 0.06 = 0.36 of the shorter side and variant 3 gives 0.48, equal to
        // the horizontal radius and so a true circle. Values outside 1 to 3 are drawn as the
        // nearest of them.
        const float radiusY = least * (0.3f + 0.18f * fill);
        // Measured up from the bottom edge, so the tyre stays on the ground while it grows and
        // only its centre rises.
        const Point centre{w / 2, h - radiusY - least * 0.02f};
        canvas.ellipse(centre, least * 0.48f, radiusY, {55, 71, 79, 255});
        canvas.ellipse(centre, least * 0.3f, radiusY * 0.6f, {176, 190, 197, 255});
        canvas.ellipse(centre, least * 0.1f, radiusY * 0.2f, {96, 125, 139, 255});
        for (int tread = 0; tread < 12; ++tread) {
            const float a = tread * 0.5236f;
            // The dots follow the squashed outline, at about 0.88 of both radii, so they stay on
            // the rubber in each variant.
            canvas.circle({centre.x + std::cos(a) * least * 0.42f, centre.y + std::sin(a) * radiusY * 0.88f}, least * 0.025f,
                          {38, 50, 56, 255});
        }
    } else if (shape == "trampoline") {
        // The legs come first so that the frame hides their tops.
        for (const float x : {w * 0.15f, w * 0.5f, w * 0.85f}) {
            canvas.line({{x, h * 0.45f}, {x, h * 0.95f}}, std::max(3.0f, w * 0.03f), {96, 125, 139, 255});
        }
        canvas.ellipse({w / 2, h * 0.42f}, w * 0.48f, h * 0.32f, {96, 125, 139, 255});
        canvas.ellipse({w / 2, h * 0.4f}, w * 0.42f, h * 0.24f, solid);
        canvas.ellipse({w * 0.4f, h * 0.34f}, w * 0.16f, h * 0.06f, withAlpha(kWhite, 90));
    } else {
        // An unknown name leaves the canvas untouched, and the caller learns of it from the
        // result.
        return false;
    }
    return true;
}

}  // namespace assets
