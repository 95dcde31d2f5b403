// Backgrounds: a soft gradient in the row's colour with a few shapes of the
// place, kept pale so the tools and the character stand out. Backgrounds are
// drawn centred, so the shapes stay inside the part every screen shows.

#include <cmath>

#include "tools/pack/PictureParts.h"

namespace assets {

namespace {

constexpr Colour kWhite{255, 255, 255, 255};

// What the helpers below need to draw: the canvas, its full size, the visible part and the row's
// colour. It holds the canvas by reference, so a const Room can still be drawn on, and the canvas
// must outlive it.
struct Room {
    Canvas& canvas;
    float w, h;
    // The part of the picture both a tall phone and a tablet show.
    float left, right, top, bottom;
    Colour colour;

    // Turns a share of the visible part into a canvas position: 0 is its left edge, 1 its right,
    // and values outside 0..1 land beyond it. On a 1200 wide background 0.5 gives 600.
    float x(float share) const { return left + (right - left) * share; }
    float y(float share) const { return top + (bottom - top) * share; }
};

// The mix share stays at 0 above fromY and at 1 below toY; between 250 and 1550 it is 0.5 at 900.
// The two heights must differ, as their distance is the divisor.
void gradient(Canvas& canvas, Colour top, Colour bottom, float fromY, float toY) {
    canvas.fill([=](float, float y) { return mixColours(top, bottom, std::clamp((y - fromY) / (toY - fromY), 0.0f, 1.0f)); });
}

// Fills from the given share to below the canvas, overlapping its sides by 50 so no side edge
// shows. Call it after stripes or tiles, because it covers what they draw past the floor line.
void floorBand(const Room& room, float share, Colour colour) {
    const float top = room.y(share);
    const Colour near = darker(colour, 0.08f);
    room.canvas.roundedRect(-50, top, room.w + 50, room.h + 50, 0,
                            [=](float, float y) { return mixColours(colour, near, std::clamp((y - top) / 600, 0.0f, 1.0f)); });
    room.canvas.roundedRect(-50, top - 8, room.w + 50, top + 8, 0, lighter(colour, 0.4f));
}

// The size is the radius of the middle puff. The side puffs reach 1.6 sizes left and 1.65 right,
// exactly as far as the flat base: 80 and 82.5 for a size of 50.
void cloud(Canvas& canvas, Point at, float size, Colour colour) {
    canvas.circle({at.x, at.y}, size, colour);
    canvas.circle({at.x - size * 0.9f, at.y + size * 0.3f}, size * 0.7f, colour);
    canvas.circle({at.x + size * 0.9f, at.y + size * 0.25f}, size * 0.75f, colour);
    canvas.roundedRect(at.x - size * 1.6f, at.y + size * 0.1f, at.x + size * 1.65f, at.y + size * 0.95f, size * 0.4f, colour);
}

void sun(Canvas& canvas, Point at, float radius) {
    // The translucent halo goes first so that the solid disc covers its middle.
    canvas.circle(at, radius * 1.35f, {255, 240, 160, 110});
    canvas.circle(at, radius, {255, 214, 80, 255});
}

// Starts one tile outside the visible part and steps by size, which must be positive for the loops
// to end. The last row may run past toShare by almost a tile. The inset of 5 leaves gaps of 10
// that show the wall.
void tiles(const Room& room, float size, float toShare, Colour colour) {
    const Colour tile = lighter(colour, 0.35f);
    for (float ty = room.top - size; ty < room.y(toShare); ty += size) {
        for (float tx = room.left - size; tx < room.right + size; tx += size) {
            room.canvas.roundedRect(tx + 5, ty + 5, tx + size - 5, ty + size - 5, size * 0.12f, tile);
        }
    }
}

// Covers the full canvas width, not just the visible part, with gaps as wide as the stripes. The
// width must be positive or the loop would not advance.
void stripes(const Room& room, float width, float toShare, Colour colour) {
    for (float x = 0; x < room.w; x += width * 2) {
        room.canvas.roundedRect(x, -10, x + width, room.y(toShare), 0, withAlpha(lighter(colour, 0.5f), 120));
    }
}

// Takes canvas positions, not shares, and y is the top of the board, where the items stand.
void shelf(const Room& room, float left, float right, float y, Colour colour, int items) {
    room.canvas.roundedRect(left, y, right, y + 22, 8, darker(colour, 0.25f));
    const Colour palette[] = {{255, 171, 145, 255}, {129, 212, 250, 255}, {255, 224, 130, 255},
                              {197, 225, 165, 255}, {206, 147, 216, 255}};
    const float step = (right - left) / items;
    for (int index = 0; index < items; ++index) {
        const float cx = left + step * (index + 0.5f);
        // Cycles through heights of 60, 85 and 110, so neighbours differ.
        const float tall = 60 + 25 * ((index * 7) % 3);
        const Colour item = lighter(palette[index % 5], 0.25f);
        room.canvas.roundedRect(cx - step * 0.3f, y - tall, cx + step * 0.3f, y, 12, item);
        // Reaches 4 units down into the item, so no gap opens between the two parts.
        room.canvas.roundedRect(cx - step * 0.12f, y - tall - 18, cx + step * 0.12f, y - tall + 4, 6, darker(item, 0.15f));
    }
}

// Order matters: the frame, 18 wider on each side, then the pane, then the cloud, and last the two
// bars, which must cross in front of the cloud.
void window(const Room& room, Point centre, float width, float height, Colour sky) {
    room.canvas.roundedRect(centre.x - width / 2 - 18, centre.y - height / 2 - 18, centre.x + width / 2 + 18,
                            centre.y + height / 2 + 18, 26, kWhite);
    room.canvas.roundedRect(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2, 14,
                            lighter(sky, 0.3f));
    cloud(room.canvas, {centre.x - width * 0.15f, centre.y}, width * 0.12f, kWhite);
    room.canvas.roundedRect(centre.x - 7, centre.y - height / 2, centre.x + 7, centre.y + height / 2, 0, kWhite);
    room.canvas.roundedRect(centre.x - width / 2, centre.y - 7, centre.x + width / 2, centre.y + 7, 0, kWhite);
}

void sparkles(const Room& room, int count, Colour colour) {
    for (int index = 0; index < count; ++index) {
        // A fixed scatter: the same bytes on every run.
        const float sx = std::fmod(index * 0.618034f, 1.0f), sy = std::fmod(index * 0.414214f + 0.1f, 1.0f);
        // Keeps to the upper 70 % of the visible height. The radius cycles through 10, 26 and 18.
        room.canvas.circle({room.x(sx), room.y(sy * 0.7f)}, 10 + 8 * ((index * 5) % 3), withAlpha(colour, 90));
    }
}

// Each branch paints from back to front, starting with the wall or sky, and returns. Related
// places share a branch and split near its end, so a change to the shared part alters them all.
void drawPlace(const Room& room, std::string_view place) {
    Canvas& canvas = room.canvas;
    const Colour c = room.colour;
    const Colour pale = lighter(c, 0.55f);
    if (place == "veil") {
        const float cx = room.w / 2, cy = room.h / 2;
        canvas.fill([=](float x, float y) {
            // Measured over the whole canvas, so the veil is thinnest in the middle. Reach is 0
            // there and 0.707 in the corners: an alpha of 200 becomes 160 and about 230. The clamp
            // matters for strong alphas, which would pass 255 in the corners.
            const float reach = std::hypot((x - cx) / room.w, (y - cy) / room.h);
            return withAlpha(c, static_cast<std::uint8_t>(std::clamp(c.alpha * (0.8f + reach * 0.5f), 0.0f, 255.0f)));
        });
        return;
    }
    if (place == "sky" || place == "meadow") {
        gradient(canvas, lighter(c, 0.5f), c, room.top, room.bottom);
        sun(canvas, {room.x(0.2f), room.y(0.1f)}, 80);
        cloud(canvas, {room.x(0.7f), room.y(0.12f)}, 55, {255, 255, 255, 230});
        cloud(canvas, {room.x(0.35f), room.y(0.3f)}, 40, {255, 255, 255, 200});
        if (place == "sky") {
            cloud(canvas, {room.x(0.8f), room.y(0.6f)}, 50, {255, 255, 255, 200});
            cloud(canvas, {room.x(0.15f), room.y(0.8f)}, 45, {255, 255, 255, 190});
            return;
        }
        // The hills are far wider than the picture, so only gentle curves show, and the ground
        // drawn next hides their lower parts.
        canvas.ellipse({room.x(0.15f), room.y(0.78f)}, 700, 260, {168, 222, 140, 255});
        canvas.ellipse({room.x(0.9f), room.y(0.82f)}, 650, 240, {140, 206, 120, 255});
        canvas.roundedRect(-10, room.y(0.86f), room.w + 10, room.h + 10, 0, {124, 196, 108, 255});
        for (int index = 0; index < 7; ++index) {
            // Seven flowers from share 0.08 to 0.92, alternating between two heights.
            const Point at{room.x(0.08f + index * 0.14f), room.y(0.9f + 0.03f * (index % 2))};
            const Colour petal = index % 2 ? Colour{255, 138, 128, 255} : Colour{255, 241, 118, 255};
            for (int k = 0; k < 5; ++k) {
                // A fifth of a full turn in radians, which spaces the five petals evenly around
                // the centre.
                const float a = k * 1.2566f;
                canvas.circle({at.x + 14 * std::cos(a), at.y + 14 * std::sin(a)}, 10, petal);
            }
            canvas.circle(at, 8, {255, 255, 255, 255});
        }
        return;
    }
    if (place == "garden" || place == "playroom") {
        gradient(canvas, lighter(c, 0.45f), c, room.top, room.bottom);
        sparkles(room, 14, kWhite);
        if (place == "playroom") {
            floorBand(room, 0.8f, {222, 196, 160, 255});
            canvas.ellipse({room.x(0.5f), room.y(0.9f)}, 330, 70, withAlpha(lighter(c, 0.2f), 255));
            return;
        }
        // Centred close to the lower edge of the visible part, so mostly the upper halves of these
        // mounds show.
        canvas.ellipse({room.x(0.3f), room.y(0.98f)}, 600, 160, withAlpha(darker(c, 0.1f), 255));
        canvas.ellipse({room.x(0.85f), room.y(1.0f)}, 520, 150, withAlpha(darker(c, 0.15f), 255));
        return;
    }
    if (place == "boutique" || place == "nails") {
        gradient(canvas, pale, c, room.top, room.bottom);
        stripes(room, 60, 0.72f, c);
        floorBand(room, 0.72f, {240, 214, 190, 255});
        // A curtain swag across the top.
        for (int index = 0; index < 6; ++index) {
            // Six centres at shares 0 to 1 cover both edges. On a 768 wide visible part they stand
            // 154 apart and are 220 wide, so they overlap without gaps; sitting 20 above the top,
            // they hang 60 into view.
            canvas.ellipse({room.x(index / 5.0f), room.top - 20}, 110, 80, withAlpha(darker(c, 0.08f), 200));
        }
        if (place == "nails") shelf(room, room.x(0.05f), room.x(0.4f), room.y(0.3f), c, 4);
        return;
    }
    if (place == "spa" || place == "bathroom" || place == "laundry") {
        gradient(canvas, pale, c, room.top, room.bottom);
        tiles(room, 110, 0.7f, c);
        floorBand(room, 0.7f, lighter(c, 0.2f));
        if (place == "spa") {
            // A leafy plant at the side and a rolled towel on a little shelf.
            for (int leaf = 0; leaf < 5; ++leaf) {
                // With y pointing down, an angle of about -1.57 is straight up. The leaves run
                // from -2.4 to -0.8, so they fan out upwards with the middle one nearly upright.
                const float a = -2.4f + leaf * 0.4f;
                canvas.ellipse({room.x(0.08f) + 70 * std::cos(a), room.y(0.62f) + 90 * std::sin(a)}, 26, 60,
                               {120, 190, 130, 255});
            }
            canvas.roundedRect(room.x(0.04f), room.y(0.62f), room.x(0.13f), room.y(0.7f), 18, {255, 255, 255, 255});
            shelf(room, room.x(0.75f), room.x(1.0f), room.y(0.2f), c, 3);
        }
        if (place == "bathroom") {
            // Crosses the floor line at 0.7, so it has to follow floorBand to appear standing on
            // the floor.
            canvas.roundedRect(room.x(0.1f), room.y(0.55f), room.x(0.9f), room.y(0.78f), 80, kWhite);
            canvas.roundedRect(room.x(0.12f), room.y(0.57f), room.x(0.88f), room.y(0.62f), 20, {179, 229, 252, 255});
        }
        if (place == "laundry") {
            // A round mirror: the bath and the washing share this room.
            canvas.circle({room.x(0.82f), room.y(0.2f)}, 90, {255, 255, 255, 255});
            // Smaller by 14 than the white disc beneath, which leaves a white rim.
            canvas.circle({room.x(0.82f), room.y(0.2f)}, 76, lighter({179, 229, 252, 255}, 0.3f));
        }
        return;
    }
    if (place == "salon") {
        gradient(canvas, pale, c, room.top, room.bottom);
        stripes(room, 40, 0.74f, c);
        floorBand(room, 0.74f, {230, 220, 240, 255});
        // The two shelves end at 0.28 and begin at 0.72, leaving the middle free.
        shelf(room, room.x(0.0f), room.x(0.28f), room.y(0.18f), c, 3);
        shelf(room, room.x(0.72f), room.x(1.0f), room.y(0.18f), c, 3);
        return;
    }
    if (place == "shop") {
        // The racks are images of their own; the wall stays plain behind them, with an awning.
        gradient(canvas, pale, c, room.top, room.bottom);
        stripes(room, 50, 0.82f, c);
        floorBand(room, 0.82f, {236, 226, 210, 255});
        for (int scallop = 0; scallop < 9; ++scallop) {
            const Colour awning = scallop % 2 ? Colour{255, 255, 255, 255} : Colour{239, 154, 154, 255};
            canvas.roundedRect(room.x(scallop / 9.0f), room.top - 80, room.x((scallop + 1) / 9.0f), room.y(0.03f), 0, awning);
            // The radius is half a strip's width, so neighbouring scallops just touch: about 43
            // for strips of 85 on a 768 wide visible part.
            canvas.circle({room.x((scallop + 0.5f) / 9.0f), room.y(0.03f)}, (room.right - room.left) / 18, awning);
        }
        return;
    }
    if (place == "bedroom") {
        gradient(canvas, pale, c, room.top, room.bottom);
        // Position follows the visible part, but the size is in canvas units and does not shrink
        // with a smaller scene.
        window(room, {room.x(0.75f), room.y(0.2f)}, 240, 260, {144, 202, 249, 255});
        // The bed is an image of its own; the room has a window, a picture and a rug.
        floorBand(room, 0.75f, {215, 190, 160, 255});
        canvas.roundedRect(room.x(0.08f), room.y(0.12f), room.x(0.3f), room.y(0.26f), 10, {255, 255, 255, 255});
        canvas.roundedRect(room.x(0.1f), room.y(0.135f), room.x(0.28f), room.y(0.245f), 6, {255, 224, 178, 255});
        canvas.circle({room.x(0.16f), room.y(0.17f)}, 16, {255, 202, 40, 255});
        canvas.ellipse({room.x(0.5f), room.y(0.88f)}, 300, 60, withAlpha(lighter(c, 0.2f), 255));
        return;
    }
    if (place == "clinic") {
        gradient(canvas, {250, 253, 255, 255}, c, room.top, room.bottom);
        const Point at{room.x(0.8f), room.y(0.15f)};
        canvas.circle(at, 90, kWhite);
        // Two bars of 44 x 120 cross at the centre. Their corners lie about 64 from it, well
        // inside the white disc of 90.
        canvas.roundedRect(at.x - 22, at.y - 60, at.x + 22, at.y + 60, 8, {229, 57, 53, 255});
        canvas.roundedRect(at.x - 60, at.y - 22, at.x + 60, at.y + 22, 8, {229, 57, 53, 255});
        floorBand(room, 0.75f, lighter(c, 0.3f));
        canvas.roundedRect(room.x(0.0f), room.y(0.5f), room.x(0.16f), room.y(0.75f), 14, kWhite);
        return;
    }
    if (place == "space") {
        // Deep sky: stars and a ringed planet, for rides up into space.
        gradient(canvas, darker(c, 0.35f), c, room.top, room.bottom);
        for (int star = 0; star < 40; ++star) {
            const float sx = std::fmod(star * 0.618034f, 1.0f), sy = std::fmod(star * 0.381966f + 0.05f, 1.0f);
            canvas.circle({room.x(sx), room.y(sy)}, 2.5f + 2.0f * (star % 3), {255, 255, 255, 220});
        }
        const Point planet{room.x(0.78f), room.y(0.18f)};
        canvas.circle(planet, 70, {255, 183, 77, 255});
        // Drawn after the planet, so the translucent ring passes in front of it and sticks out 50
        // on each side.
        canvas.ellipse({planet.x, planet.y}, 120, 22, {255, 224, 178, 170});
        canvas.circle({planet.x - 20, planet.y - 20}, 18, {255, 204, 128, 255});
        return;
    }
    if (place == "garage") {
        gradient(canvas, pale, c, room.top, room.bottom);
        // The dots stop at 0.6, leaving a plain strip of wall above the floor at 0.75.
        for (float gx = room.left; gx < room.right; gx += 60) {
            for (float gy = room.top; gy < room.y(0.6f); gy += 60) canvas.circle({gx, gy}, 6, darker(c, 0.1f));
        }
        floorBand(room, 0.75f, {176, 190, 197, 255});
        return;
    }
    // An unknown place still gets a plain gradient in its colour.
    gradient(canvas, pale, c, room.top, room.bottom);
}

}  // namespace

void drawScene(Canvas& canvas, std::string_view place, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    // Backgrounds of 1200 x 1800 are drawn centred on a screen 768 to 975 units wide
    // and 1300 to 1664 tall; smaller scenes use all of themselves.
    const float visibleWidth = std::min(w, std::max(w * 0.64f, 768.0f));
    // For 1200 x 1800 this gives 1300, as 72 % would be only 1296, and the width comes to 768; the
    // visible part then runs from 216 to 984 and from 250 to 1550. For 512 x 512 the outer min
    // gives the full side.
    const float visibleHeight = std::min(h, std::max(h * 0.72f, 1300.0f));
    Room room{canvas, w, h, (w - visibleWidth) / 2, (w + visibleWidth) / 2, (h - visibleHeight) / 2,
              (h + visibleHeight) / 2, withAlpha(colour, 255)};
    // Other places are painted with an opaque colour. The veil needs the caller's alpha back,
    // because its fill scales that value.
    if (place == "veil") room.colour = colour;
    drawPlace(room, place);
}

}  // namespace assets
