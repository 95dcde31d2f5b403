// Drawn objects that have no fitting emoji, and the signs on buttons. Each
// fills its image the way the scene uses it (a tweezer tip at the bottom, a
// clock hand turning about a point near its foot).

#include <algorithm>
#include <cmath>

#include "tools/pack/PictureParts.h"

namespace assets {

namespace {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kSteel{176, 190, 197, 255};

// Both states share the joint at the top centre and differ only in how far the tips spread, so
// images of equal size can be swapped without the joint moving.
void tweezers(Canvas& canvas, bool open) {
    const float w = canvas.width(), h = canvas.height();
    const float spread = open ? w * 0.32f : w * 0.06f;
    // Never thinner than 3, so the arms remain visible in narrow images: a width of 20 would give
    // only 2.6.
    const float arm = std::max(3.0f, w * 0.13f);
    canvas.line({{w / 2, h * 0.04f}, {w / 2 - spread, h * 0.94f}}, arm, darker(kSteel, 0.25f));
    canvas.line({{w / 2, h * 0.04f}, {w / 2 + spread, h * 0.94f}}, arm, kSteel);
    canvas.line({{w / 2 - arm * 0.3f, h * 0.1f}, {w / 2 - spread * 0.8f, h * 0.6f}}, arm * 0.3f, lighter(kSteel, 0.6f));
    // Drawn last to cover the place where the arms start.
    canvas.roundedRect(w / 2 - arm, h * 0.02f, w / 2 + arm, h * 0.14f, arm * 0.6f, darker(kSteel, 0.35f));
}

void dryer(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    // Nozzle to the left, so the blown air (added to the left) leaves it.
    canvas.roundedRect(w * 0.55f, h * 0.45f, w * 0.75f, h * 0.98f, w * 0.08f, darker(colour, 0.25f));
    canvas.roundedRect(w * 0.08f, h * 0.22f, w * 0.55f, h * 0.5f, h * 0.1f, darker(colour, 0.1f));
    canvas.roundedRect(w * 0.02f, h * 0.2f, w * 0.14f, h * 0.52f, w * 0.04f, darker(colour, 0.35f));
    // The round body follows the handle and barrel so that it hides their inner ends. Its radius
    // uses the shorter side, which keeps it a circle inside an oblong image.
    canvas.circle({w * 0.62f, h * 0.36f}, std::min(w, h) * 0.3f, colour);
    canvas.circle({w * 0.62f, h * 0.36f}, std::min(w, h) * 0.17f, lighter(colour, 0.5f));
    canvas.circle({w * 0.62f, h * 0.36f}, std::min(w, h) * 0.07f, darker(colour, 0.3f));
}

void spray(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    canvas.roundedRect(w * 0.15f, h * 0.3f, w * 0.85f, h * 0.98f, w * 0.2f, colour);
    canvas.roundedRect(w * 0.22f, h * 0.45f, w * 0.4f, h * 0.9f, w * 0.08f, lighter(colour, 0.6f));
    // Neck and cap each overlap the part below by 2 % of the height, so no seam shows between
    // them.
    canvas.roundedRect(w * 0.3f, h * 0.18f, w * 0.7f, h * 0.32f, w * 0.05f, darker(colour, 0.3f));
    canvas.roundedRect(w * 0.38f, h * 0.04f, w * 0.72f, h * 0.2f, w * 0.06f, darker(colour, 0.45f));
}

void lemonSlice(Canvas& canvas) {
    const float w = canvas.width(), h = canvas.height();
    const Point centre{w / 2, h / 2};
    const float r = std::min(w, h) / 2 - 1;
    canvas.circle(centre, r, {253, 216, 53, 255});
    canvas.circle(centre, r * 0.86f, {255, 249, 196, 255});
    for (int segment = 0; segment < 8; ++segment) {
        // Segments start an eighth of a turn apart but span only 0.62 of its 0.785 radians; the
        // remaining 0.165 shows as the pale skin between them.
        const float a = segment * 0.7854f + 0.39f;
        const float b = a + 0.62f;
        // Starts at 12 % of the radius to leave a pale core. The middle outer corner lies at 0.8
        // instead of 0.76, so the outer edge bulges like the rim.
        canvas.polygon({{centre.x + std::cos(a) * r * 0.12f, centre.y + std::sin(a) * r * 0.12f},
                        {centre.x + std::cos(a) * r * 0.76f, centre.y + std::sin(a) * r * 0.76f},
                        {centre.x + std::cos((a + b) / 2) * r * 0.8f, centre.y + std::sin((a + b) / 2) * r * 0.8f},
                        {centre.x + std::cos(b) * r * 0.76f, centre.y + std::sin(b) * r * 0.76f}},
                       {255, 235, 59, 255});
    }
}

void clockFace(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    const Point centre{w / 2, h / 2};
    const float r = std::min(w, h) / 2 - 2;
    canvas.circle(centre, r, {255, 112, 67, 255});
    canvas.circle(centre, r * 0.86f, lighter(colour, 0.6f));
    for (int tick = 0; tick < 12; ++tick) {
        // A twelfth of a turn. Tick 0 points right, so every third tick falls on 3, 6, 9 or 12
        // o'clock and is drawn longer and thicker.
        const float a = tick * 0.5236f;
        const float inner = tick % 3 == 0 ? 0.62f : 0.7f;
        canvas.line({{centre.x + std::cos(a) * r * inner, centre.y + std::sin(a) * r * inner},
                     {centre.x + std::cos(a) * r * 0.78f, centre.y + std::sin(a) * r * 0.78f}},
                    r * (tick % 3 == 0 ? 0.07f : 0.04f), {84, 110, 122, 255});
    }
    canvas.circle(centre, r * 0.08f, {84, 110, 122, 255});
}

void arrow(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    // Points down, at what to touch.
    const std::vector<Point> outline{{w * 0.3f, 0}, {w * 0.7f, 0}, {w * 0.7f, h * 0.5f}, {w * 0.98f, h * 0.5f},
                                     {w * 0.5f, h * 0.98f}, {w * 0.02f, h * 0.5f}, {w * 0.3f, h * 0.5f}};
    canvas.polygon(outline, kWhite);
    std::vector<Point> inner;
    // Shrinks the outline about a point slightly above the middle, leaving a white border all
    // round. In a 100 x 100 image the tip moves from 98 up to 89.7 and the flat top from 0 down to
    // 7.4.
    for (const Point p : outline) inner.push_back({w / 2 + (p.x - w / 2) * 0.8f, h * 0.46f + (p.y - h * 0.46f) * 0.84f});
    canvas.polygon(inner, colour);
}

}  // namespace

// The size is the sign's approximate full extent, so s is the reach from the centre; stroke ends
// may pass it slightly. An unknown sign draws nothing.
void drawSign(Canvas& canvas, std::string_view sign, Point centre, float size, Colour colour) {
    const float s = size / 2;
    const float stroke = size * 0.2f;
    if (sign == "play") {
        // Reaches further right than left, because a triangle's balance point lies nearer its flat
        // side; this puts it almost at the centre.
        canvas.polygon({{centre.x - s * 0.6f, centre.y - s}, {centre.x + s, centre.y}, {centre.x - s * 0.6f, centre.y + s}},
                       colour);
    } else if (sign == "next") {
        canvas.line({{centre.x - s, centre.y}, {centre.x + s * 0.6f, centre.y}}, stroke, colour);
        canvas.line({{centre.x + s * 0.1f, centre.y - s * 0.7f}, {centre.x + s * 0.85f, centre.y},
                     {centre.x + s * 0.1f, centre.y + s * 0.7f}},
                    stroke, colour);
    } else if (sign == "back") {
        // The mirror image of "next": the same shares with the horizontal signs swapped. Change
        // both together to keep them a pair.
        canvas.line({{centre.x + s, centre.y}, {centre.x - s * 0.6f, centre.y}}, stroke, colour);
        canvas.line({{centre.x - s * 0.1f, centre.y - s * 0.7f}, {centre.x - s * 0.85f, centre.y},
                     {centre.x - s * 0.1f, centre.y + s * 0.7f}},
                    stroke, colour);
    } else if (sign == "check") {
        canvas.line({{centre.x - s * 0.85f, centre.y}, {centre.x - s * 0.25f, centre.y + s * 0.6f},
                     {centre.x + s * 0.85f, centre.y - s * 0.65f}},
                    stroke, colour);
    } else if (sign == "cross") {
        canvas.line({{centre.x - s * 0.7f, centre.y - s * 0.7f}, {centre.x + s * 0.7f, centre.y + s * 0.7f}}, stroke, colour);
        canvas.line({{centre.x + s * 0.7f, centre.y - s * 0.7f}, {centre.x - s * 0.7f, centre.y + s * 0.7f}}, stroke, colour);
    }
}

void drawShape(Canvas& canvas, std::string_view shape, Colour colour, int variant) {
    // The household shapes get first pick, with the colour as the caller passed it, and true ends
    // the work here. The variant is used only by them. A name matched by neither leaves the canvas
    // as it is.
    if (drawHouseholdShape(canvas, shape, colour, variant)) return;
    const float w = canvas.width(), h = canvas.height();
    const float least = std::min(w, h);
    // Shapes below are solid whatever alpha the caller gave; translucent parts set their own.
    colour = withAlpha(colour, 255);
    if (shape == "towel") {
        // A folded towel: two layers and a striped hem.
        canvas.roundedRect(w * 0.04f, h * 0.3f, w * 0.96f, h * 0.96f, least * 0.12f, darker(colour, 0.15f));
        // Ends at 0.78 of the height, so the darker layer beneath stays visible as a strip down to
        // 0.96.
        canvas.roundedRect(w * 0.04f, h * 0.06f, w * 0.96f, h * 0.78f, least * 0.12f, colour);
        canvas.roundedRect(w * 0.04f, h * 0.58f, w * 0.96f, h * 0.66f, 0, lighter(colour, 0.6f));
        canvas.roundedRect(w * 0.1f, h * 0.12f, w * 0.9f, h * 0.2f, least * 0.04f, lighter(colour, 0.35f));
    } else if (shape == "tweezers-open" || shape == "tweezers-shut") {
        tweezers(canvas, shape == "tweezers-open");
    } else if (shape == "presser") {
        // A little loop on a handle, the loop pointing up and to the left.
        canvas.line({{w * 0.35f, h * 0.3f}, {w * 0.75f, h * 0.95f}}, w * 0.16f, {120, 144, 156, 255});
        // Laid over the lower part of the shaft and wider than it, as a coloured grip.
        canvas.line({{w * 0.6f, h * 0.7f}, {w * 0.75f, h * 0.95f}}, w * 0.2f, colour);
        canvas.ring({w * 0.32f, h * 0.2f}, least * 0.2f, least * 0.11f, {144, 164, 174, 255});
    } else if (shape == "lemon-slice") {
        lemonSlice(canvas);
    } else if (shape == "plate") {
        // The same ellipse as the plate but 6 % of the height lower, so only a dark rim shows
        // beneath it.
        canvas.ellipse({w / 2, h * 0.58f}, w * 0.49f, h * 0.4f, darker(colour, 0.15f));
        canvas.ellipse({w / 2, h * 0.52f}, w * 0.49f, h * 0.4f, colour);
        canvas.ellipse({w / 2, h * 0.52f}, w * 0.34f, h * 0.26f, lighter(colour, 0.6f));
    } else if (shape == "clock-face") {
        clockFace(canvas, colour);
    } else if (shape == "clock-hand") {
        // Turns about 10 % up from its foot: a long point above, a short tail below.
        canvas.polygon({{w * 0.5f, 0}, {w * 0.95f, h * 0.86f}, {w * 0.05f, h * 0.86f}}, colour);
        canvas.roundedRect(w * 0.2f, h * 0.8f, w * 0.8f, h, w * 0.3f, darker(colour, 0.2f));
        // Marks the turning point at 90 % of the height, so it must match the pivot the scene
        // uses. It also covers the joint between point and tail.
        canvas.circle({w / 2, h * 0.9f}, w * 0.45f, darker(colour, 0.3f));
    } else if (shape == "ring") {
        canvas.ring({w / 2, h / 2}, least / 2 - 1, least * 0.36f, colour);
        // The alpha was set to 255 above, so the half is 127 whatever the caller passed.
        canvas.ring({w / 2, h / 2}, least * 0.3f, least * 0.24f, withAlpha(colour, colour.alpha / 2));
    } else if (shape == "arrow") {
        arrow(canvas, colour);
    } else if (shape == "bar") {
        const float edge = least * 0.12f;
        canvas.roundedRect(0, 0, w, h, least / 2, darker(colour, 0.15f));
        // The corner radius is the outer half minus the edge, 0.5 - 0.12 = 0.38, which keeps the
        // border equally wide around the rounded ends.
        canvas.roundedRect(edge, edge, w - edge, h - edge, least * 0.38f, colour);
        // The gloss runs along the longer side, near the top or the left. Its insets depend on the
        // shorter side, so lengthening the bar does not stretch them: a 200 x 40 bar has gloss
        // from x 16 to 184 and y 8 to 16.8.
        if (w >= h) {
            canvas.roundedRect(h * 0.4f, h * 0.2f, w - h * 0.4f, h * 0.42f, h * 0.1f, withAlpha(lighter(colour, 0.7f), 150));
        } else {
            canvas.roundedRect(w * 0.2f, w * 0.4f, w * 0.42f, h - w * 0.4f, w * 0.1f, withAlpha(lighter(colour, 0.7f), 150));
        }
    } else if (shape == "dryer") {
        dryer(canvas, colour);
    } else if (shape == "spray") {
        spray(canvas, colour);
    } else if (shape == "frame") {
        canvas.roundedRect(0, 0, w, h, least * 0.22f, darker(colour, 0.1f));
        // The border is measured from the shorter side, so it is equal on all four sides: 7 for a
        // 300 x 100 image.
        canvas.roundedRect(least * 0.07f, least * 0.07f, w - least * 0.07f, h - least * 0.07f, least * 0.17f,
                           lighter(colour, 0.75f));
    }
}

}  // namespace assets
