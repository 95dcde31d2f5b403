// The character's parts in the later levels: the hands of the nail levels,
// the figure in the bath, the doctor's patient and the eye close-up. Like
// the face spa's, each family is laid out once in the scene's design units
// and every part draws its share into its own image.

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/pack/FigureDrawing.h"
#include "tools/pack/PictureParts.h"

namespace assets {

namespace {

constexpr Colour kWhite = kFigureWhite;

// Forces full opacity, so that the darker rim painted under a nail does not show through its fill.
Colour nailColour(Colour colour) { return withAlpha(colour, 255); }

// --- nail spa: hands on the desk, fingers towards the player ------------------
// Both hands use one image, centred at (182, 403) and (578, 403); the long
// nail sits at (185, 355) on the third finger.
constexpr PartBox kNailSpaHand{182, 403, 300, 340};
// Offsets from the hand's centre, paired by index with the tip heights below. The third finger
// lies at 182 + 3 = 185, the long nail's x.
constexpr float kNailSpaFingers[] = {-76, -37, 3, 42};
constexpr float kNailSpaTips[] = {352, 342, 338, 350};

// Paints from back to front, with a translucent sheen last. y grows upwards here, so the fingers,
// running from 440 down to their tips, point at the bottom of the image.
void nailSpaHand(DesignCanvas& d, const CharacterLook& look) {
    const float cx = kNailSpaHand.centreX;
    d.line({{cx + 16, 512}, {cx + 10, 470}}, 100, look.skin);  // the wrist, rounded off inside the image
    d.ellipse(cx, 450, 112, 82, look.skin);
    for (int finger = 0; finger < 4; ++finger) {
        const float x = cx + kNailSpaFingers[finger];
        // The stroke stops 16 units short of the tip and its round end, 18 in radius, covers the
        // rest: a tip of 338 ends at 354 - 18 = 336.
        d.line({{x, 440}, {x, kNailSpaTips[finger] + 16}}, 36, look.skin);
        d.line({{x - 9, 400}, {x + 9, 400}}, 3, darker(look.skin, 0.12f));
    }
    d.line({{cx + 95, 450}, {cx + 122, 395}}, 38, look.skin);
    d.ellipse(cx - 40, 490, 40, 16, withAlpha(lighter(look.skin, 0.5f), 120));
}

void nailSpaHair(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    // Raises a faint colour to at least alpha 200 so that the thin strokes stay visible.
    const Colour hair = withAlpha(darker(colour, 0.3f), std::max<std::uint8_t>(colour.alpha, 200));
    for (int index = 0; index < 14; ++index) {
        // Taking the fraction of index times a constant scatters the hairs without random numbers,
        // so the picture repeats exactly. Index 2 gives 1.236, fraction 0.236, and x is about
        // 0.315 of the width.
        const float x = w * (0.15f + 0.7f * std::fmod(index * 0.618f, 1.0f));
        const float y = h * (0.15f + 0.45f * std::fmod(index * 0.377f + 0.2f, 1.0f));
        canvas.line({{x, y}, {x + w * 0.03f, y - h * 0.07f}, {x + w * 0.06f, y - h * 0.08f}}, std::max(2.0f, w * 0.01f), hair);
    }
}

void nail(Canvas& canvas, Colour colour, bool longNail) {
    const float w = canvas.width(), h = canvas.height();
    const Colour base = nailColour(colour);
    // The tip points down, the way the fingers lie.
    const float bottom = longNail ? h * 0.98f : h * 0.9f;
    canvas.roundedRect(w * 0.32f, h * 0.04f, w * 0.68f, bottom, w * 0.18f, darker(base, 0.12f));
    canvas.roundedRect(w * 0.35f, h * 0.06f, w * 0.65f, bottom - h * 0.04f, w * 0.15f, base);
    canvas.roundedRect(w * 0.4f, h * 0.12f, w * 0.47f, bottom - h * 0.2f, w * 0.04f, withAlpha(kWhite, 180));
}

// --- manicure: one hand, fingers down, nails at the four patches ----------------
constexpr PartBox kManicureHand{373, 772, 520, 520};
constexpr PartBox kManicureNails{376, 690, 400, 120};
// Shared by the hand and its nails, two separate images, so a changed tip moves both.
constexpr Point kManicureTips[] = {{217, 688}, {310, 674}, {445, 688}, {530, 708}};

void manicureHand(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(373, 900, 215, 120, look.skin);
    for (const Point tip : kManicureTips) {
        // The upper end leans a tenth of the way towards the palm's middle at x = 373, so the
        // fingers fan out: tip 217 starts at 232.6.
        d.line({{tip.x + (373 - tip.x) * 0.1f, 860}, {tip.x, tip.y + 6}}, 70, look.skin);
    }
    d.line({{590, 880}, {650, 800}}, 72, look.skin);
    for (const Point tip : kManicureTips) d.line({{tip.x - 14, 780}, {tip.x + 14, 780}}, 4, darker(look.skin, 0.12f));
}

// Stacks a dark rim, a slightly smaller fill, the style's decoration and a highlight. Style 2 adds
// a white band and style 3 three dots; other values leave the nail plain. Lower y is nearer the
// fingertip, since these fingers point down.
void nailShape(DesignCanvas& d, Point centre, float radiusX, float radiusY, Colour colour, int style) {
    d.ellipse(centre.x, centre.y, radiusX, radiusY, darker(colour, 0.1f));
    d.ellipse(centre.x, centre.y, radiusX * 0.86f, radiusY * 0.88f, colour);
    if (style == 2) d.ellipse(centre.x, centre.y - radiusY * 0.55f, radiusX * 0.8f, radiusY * 0.35f, kWhite);
    if (style == 3) {
        for (int dot = 0; dot < 3; ++dot) {
            d.ellipse(centre.x + (dot - 1) * radiusX * 0.45f, centre.y + (dot % 2 ? 8 : -8), radiusX * 0.17f,
                      radiusX * 0.17f, kWhite);
        }
    }
    d.ellipse(centre.x - radiusX * 0.35f, centre.y + radiusY * 0.25f, radiusX * 0.18f, radiusY * 0.3f,
              withAlpha(kWhite, 150));
}

// --- nail painting: fingers up, nails on top -----------------------------------
constexpr PartBox kPaintingFingers{371, 726, 560, 420};
constexpr PartBox kPaintingNails{370, 853, 400, 140};
constexpr float kPaintingNailX[] = {220, 320, 420, 520};
constexpr float kPaintingNailY = 853;

// The scene draws the fingers over the nails and a board with nail-shaped holes
// 33 units below them, so the fingers leave the nails' visible part open.
constexpr float kPaintingNailShowsAtY = 838;

// Works in design units and divides by the squared length without a check, so a and b must differ.
// In paintingFingers they do, with y fixed at 580 and 880.
float segmentDistance(float x, float y, Point a, Point b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float t = std::clamp(((x - a.x) * abx + (y - a.y) * aby) / (abx * abx + aby * aby), 0.0f, 1.0f);
    return std::hypot(x - a.x - abx * t, y - a.y - aby * t);
}

void paintingFingers(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(371, 560, 250, 80, look.skin);
    for (const float x : kPaintingNailX) {
        const Point base{x + (371 - x) * 0.08f, 580}, tip{x, 880};
        // Taking the maximum with the negated ellipse distance cuts an opening out of the finger.
        // At the opening's centre the finger gives about -44 and the cut +31, so the result is 31,
        // outside, and no skin is painted there.
        d.shape([=](float px, float py) {
            const float finger = segmentDistance(px, py, base, tip) - 46;
            return std::max(finger, -ellipseDistance(px, py, x, kPaintingNailShowsAtY, 31, 42));
        }, look.skin);
    }
    for (const float x : kPaintingNailX) d.line({{x - 16, 700}, {x + 16, 700}}, 4, darker(look.skin, 0.12f));
}

// The painting's nails in light greys (the scene tints them); variants differ in shape.
void paintingNails(DesignCanvas& d, int variant) {
    const Colour base{250, 250, 250, 255};
    for (const float x : kPaintingNailX) {
        const float radiusY = variant == 2 ? 52 : 60;
        if (variant == 3) {
            d.shape([=](float px, float py) {
                // Intersects an ellipse with a wedge whose point is at y = 913 and whose
                // half-width grows by 1 for each 1.6 units below it. At y = 853 that is 60 / 1.6 =
                // 37.5, about the ellipse's own 36, so the narrowing shows in the upper part.
                return std::max(ellipseDistance(px, py, x, kPaintingNailY - 6, 36, 64), std::abs(px - x) * 1.6f - (kPaintingNailY + 60 - py));
            }, darker(base, 0.08f));
        } else {
            d.ellipse(x, kPaintingNailY, 38, radiusY, darker(base, 0.08f));
        }
        d.ellipse(x, kPaintingNailY - 4, 30, radiusY - 10, base);
        d.ellipse(x - 12, kPaintingNailY + 10, 7, 20, kWhite);
    }
}

// A pattern over the four nails; variants cycle through dots, stripes, tips, hearts and stars.
void nailPattern(Canvas& canvas, Colour colour, int variant, bool single) {
    const float w = canvas.width(), h = canvas.height();
    const Colour ink = withAlpha(colour, std::max<std::uint8_t>(colour.alpha, 210));
    const int count = single ? 1 : 4;
    for (int index = 0; index < count; ++index) {
        // Four nails are centred at 1/8, 3/8, 5/8 and 7/8 of the width. In the 400-unit
        // kPaintingNails box the nails' x positions fall on the same fractions, such as (220 -
        // 170) / 400 = 0.125, so the pattern lines up when placed over that box.
        const float cx = single ? w / 2 : w * (0.125f + 0.25f * index);
        const float cy = h / 2;
        const float rx = single ? w * 0.3f : w * 0.08f, ry = single ? h * 0.42f : h * 0.38f;
        if (single) {
            canvas.ellipse({cx, cy}, rx, ry, {250, 236, 240, 255});
        }
        // Clips a motif to the nail's oval by keeping the larger of the two distances. Hearts and
        // stars skip it: they reach at most 1.2 * 0.45 = 0.54 of the smaller radius from the
        // centre, so they stay within.
        const auto inside = [=](float x, float y, float distance) {
            return std::max(distance, (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry));
        };
        // Variants 1 to 5 map to kinds 0 to 4 and 6 starts over. Variant 0 gives -1, which matches
        // no test and is drawn as a star.
        const int kind = (variant - 1) % 5;
        const float unit = std::min(rx, ry);
        if (kind == 0) {
            for (int dot = 0; dot < 5; ++dot) {
                const float dx = (dot % 2 ? 0.4f : -0.35f) * rx, dy = (dot - 2) * 0.35f * ry;
                canvas.shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
                    return inside(x, y, std::hypot(x - cx - dx, y - cy - dy) - unit * 0.22f);
                }, [ink](float, float) { return ink; });
            }
        } else if (kind == 1) {
            canvas.shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
                // fmod keeps the sign of its first argument, so 1000 * unit is added to stay
                // positive and keep the stripes evenly spaced. With unit 10 the stripes repeat
                // every 7 pixels down a column and are 2.8 thick; the 0.6 slants them.
                return inside(x, y, std::abs(std::fmod(y - x * 0.6f + 1000 * unit, unit * 0.7f) - unit * 0.35f) - unit * 0.14f);
            }, [ink](float, float) { return ink; });
        } else if (kind == 2) {
            canvas.shape(cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
                return inside(x, y, (cy - ry * 0.4f) - y);
            }, [ink](float, float) { return ink; });
        } else {
            // Hearts (two circles and a point) or stars (a five-pointed polygon).
            const float s = unit * 0.45f;
            if (kind == 3) {
                canvas.circle({cx - s * 0.5f, cy - s * 0.2f}, s * 0.55f, ink);
                canvas.circle({cx + s * 0.5f, cy - s * 0.2f}, s * 0.55f, ink);
                canvas.polygon({{cx - s * 1.02f, cy}, {cx + s * 1.02f, cy}, {cx, cy + s * 1.2f}}, ink);
            } else {
                std::vector<Point> star;
                for (int k = 0; k < 10; ++k) {
                    // Ten corners, 36 degrees apart, alternate between long and short radii.
                    // Starting at -90 degrees puts the first long one at the top, since y grows
                    // downwards in the image.
                    const float a = -1.5708f + k * 0.6283f, r = k % 2 ? s * 0.45f : s * 1.1f;
                    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                canvas.polygon(star, ink);
            }
        }
    }
}

// --- the bath: the character sits in the tub, arms up ---------------------------
constexpr PartBox kBathLegs{272.4f, 346.8f, 260, 300};
// The bath boxes share one coordinate system. Changing a box without moving its image in the scene
// would shift that part against its neighbours.
constexpr PartBox kBathBody{271.2f, 358.8f, 240, 260};
constexpr PartBox kBathHead{301.2f, 441.6f, 200, 240};
constexpr PartBox kBathArmLeft{219.6f, 441.6f, 120, 200};
constexpr PartBox kBathArmRight{390, 442.8f, 120, 200};
constexpr PartBox kBathEyes{301.2f, 460.8f, 140, 40};
constexpr PartBox kBathHair{304.8f, 481.2f, 260, 220};
constexpr Point kBathLeftEye{267, 460}, kBathRightEye{335, 460};

void bathHead(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(301, 445, 94, 104, look.skin);
    d.ellipse(250, 425, 18, 10, kBlushColour);
    d.ellipse(352, 425, 18, 10, kBlushColour);
    std::vector<Point> mouth;
    // The negative radiusY turns the arc over for y-up units: the ends lie at about 406.5 and the
    // middle at 396, so the mouth's corners turn up. Points are converted one by one because
    // DesignCanvas::line takes only a written-out list.
    for (const Point p : arcPoints({301, 412}, 26, -16, 20, 160)) mouth.push_back(d.at(p.x, p.y));
    d.raw().line(mouth, d.size(6), kMouthColour);
}

void bathHair(DesignCanvas& d, const CharacterLook& look) {
    d.shape([](float x, float y) {
        const float cap = ellipseDistance(x, y, 302, 450, 104, 118);
        // Lower edge of the hair: 500 up to 50 units from the middle, sloping to 460 at 100 units
        // and beyond, with a ripple that takes it up to 6 lower.
        const float fringe = 500 - 40 * std::clamp((std::abs(x - 302) - 50) / 50, 0.0f, 1.0f) - 6 * std::abs(std::sin((x - 302) / 14));
        return std::max(cap, fringe - y);
    }, look.hair);
    d.ellipse(275, 545, 28, 8, withAlpha(lighter(look.hair, 0.45f), 140));
}

void bathBody(DesignCanvas& d, const CharacterLook& look) {
    d.line({{301, 350}, {290, 320}}, 46, darker(look.skin, 0.05f));
    d.shape([](float x, float y) {
        // The rounded-box distance of Canvas::roundedRect, in design units: centre (275, 280),
        // half sizes 85 and 50, corner radius 40, so the torso spans 190 to 360 across and 230 to
        // 330 up.
        const float qx = std::abs(x - 275) - (85 - 40), qy = std::abs(y - 280) - (50 - 40);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 40;
    }, look.skin);
}

void bathLegs(DesignCanvas& d, const CharacterLook& look) {
    // Knees up out of the water, the feet hidden in the tub.
    d.line({{230, 230}, {180, 300}, {160, 230}}, 40, look.skin);
    d.line({{320, 230}, {370, 300}, {392, 230}}, 40, look.skin);
}

// side is -1 for the left arm and 1 for the right; it selects the box and mirrors the elbow and
// hand offsets. The left hand lands at 219.6 - 18 = 201.6, further out than its elbow at 224.6.
void bathArm(DesignCanvas& d, const CharacterLook& look, float side) {
    const PartBox& box = side < 0 ? kBathArmLeft : kBathArmRight;
    const float shoulderX = side < 0 ? 212 : 340;
    const Point hand{box.centreX + side * 18, 515};
    d.line({{shoulderX, 350}, {box.centreX - side * 5, 430}, hand}, 30, look.skin);
    d.ellipse(hand.x, hand.y, 22, 22, look.skin);
}

// --- the doctor's patient ------------------------------------------------------
constexpr PartBox kDoctorBody{460.8f, 608.4f, 420, 640};
constexpr PartBox kDoctorHair{459.6f, 613.2f, 400, 600};
constexpr PartBox kDoctorFace{489.6f, 697.2f, 360, 360};
constexpr PartBox kDoctorEyes{492, 712.4f, 260, 80};
// Used for the open eyes, the shut lids and the brows, so the three stay aligned.
constexpr Point kDoctorLeftEye{406, 702}, kDoctorRightEye{578, 702};
constexpr float kDoctorFaceX = 490, kDoctorFaceY = 697, kDoctorFaceRadius = 160;

void doctorFace(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(kDoctorFaceX, kDoctorFaceY, kDoctorFaceRadius, kDoctorFaceRadius + 4, look.skin);
    d.ellipse(492, 655, 12, 8, darker(look.skin, 0.12f));
    d.ellipse(395, 640, 32, 17, kBlushColour);
    d.ellipse(590, 640, 32, 17, kBlushColour);
    std::vector<Point> mouth;
    for (const Point p : arcPoints({492, 610}, 40, -24, 20, 160)) mouth.push_back(d.at(p.x, p.y));
    d.raw().line(mouth, d.size(8), kMouthColour);
    for (const Point eye : {kDoctorLeftEye, kDoctorRightEye}) d.line({{eye.x - 30, 760}, {eye.x, 770}, {eye.x + 30, 762}}, 8, look.hair);
}

void doctorHair(DesignCanvas& d, const CharacterLook& look) {
    // Long hair round the face: over the top, down both sides past the shoulders.
    d.shape([](float x, float y) {
        const float outline = ellipseDistance(x, y, 472, 680, 184, 218);
        const float below = 420 - y;
        const float face = -ellipseDistance(x, y, kDoctorFaceX, kDoctorFaceY - 12, 150, 160);
        const float fringe = y - (864 - 90 * std::clamp((std::abs(x - kDoctorFaceX) - 70) / 70, 0.0f, 1.0f));
        // The inner minimum joins two regions, outside the face oval or above the fringe line; the
        // outer maximum limits them to the outline and cuts it flat at y = 420. At (490, 700) the
        // face term is about 136 and the fringe term 164, so the result is 136 and the face stays
        // open.
        return std::max({outline, below, std::min(face, -fringe)});
    }, look.hair);
    d.ellipse(430, 878, 40, 8, withAlpha(lighter(look.hair, 0.45f), 140));
}

void doctorBody(DesignCanvas& d, const CharacterLook& look) {
    const Colour gown{178, 223, 219, 255};
    d.line({{490, 496}, {490, 470}}, 70, darker(look.skin, 0.06f));
    d.shape([](float x, float y) {
        const float qx = std::abs(x - 470) - (190 - 60), qy = std::abs(y - 390) - (100 - 60);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 60;
    }, gown);
    d.line({{430, 490}, {490, 440}, {550, 490}}, 14, darker(gown, 0.2f));
}

void doctorEyeWhite(Canvas& canvas) {
    const float w = canvas.width(), h = canvas.height();
    canvas.ellipse({w / 2, h / 2}, w * 0.42f, h * 0.42f, kWhite);
}

// --- the eye close-up: white, iris, redness and lashes in one 600 x 400 frame ----
void eyeWhite(Canvas& canvas, const CharacterLook& look) {
    const float w = canvas.width(), h = canvas.height();
    canvas.ellipse({w / 2, h / 2}, w * 0.5f, h * 0.5f, look.skin);
    canvas.shape(0, 0, w, h, [=](float x, float y) {
        // The white is the overlap of two large ellipses, one centred low, whose top forms the
        // upper lid line, and one centred high for the lower. In a 600 x 400 frame the opening
        // runs from y = 92 to 308 at the middle.
        const float top = std::hypot((x - w / 2) / (w * 0.44f), (y - h * 0.95f) / (h * 0.72f)) - 1;
        const float bottom = std::hypot((x - w / 2) / (w * 0.44f), (y - h * 0.05f) / (h * 0.72f)) - 1;
        return std::max(top, bottom) * h * 0.5f;
    }, [](float, float) { return kWhite; });
}

void eyeIris(Canvas& canvas, const CharacterLook& look, int variant) {
    const float w = canvas.width(), h = canvas.height();
    // Frames look a little to each side, so the eye moves as the drops go in.
    const float shift = ((variant - 1) % 5 - 2) * w * 0.02f;
    const Point centre{w / 2 + shift, h / 2};
    // The discs go from largest to smallest, since each covers the middle of the one before; the
    // glint comes last and moves with the iris.
    canvas.circle(centre, h * 0.3f, lighter(look.eyes, 0.25f));
    canvas.circle(centre, h * 0.22f, look.eyes);
    canvas.circle(centre, h * 0.12f, {20, 20, 20, 255});
    canvas.circle({centre.x - h * 0.1f, centre.y - h * 0.1f}, h * 0.06f, kWhite);
}

void eyeRedness(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    const Colour red = withAlpha(colour, std::max<std::uint8_t>(colour.alpha, 170));
    for (int vein = 0; vein < 6; ++vein) {
        const float side = vein < 3 ? -1.0f : 1.0f;
        const float y = h * (0.38f + 0.12f * (vein % 3));
        canvas.line({{w / 2 + side * w * 0.42f, y}, {w / 2 + side * w * 0.34f, y + h * 0.03f}, {w / 2 + side * w * 0.26f, y - h * 0.02f}},
                    std::max(2.0f, h * 0.012f), red);
    }
    canvas.ellipse({w / 2, h / 2}, w * 0.4f, h * 0.3f, withAlpha(red, 40));
}

void eyeLashes(Canvas& canvas, const CharacterLook& look, int variant) {
    const float w = canvas.width(), h = canvas.height();
    const Colour lash{40, 30, 30, 255};
    // Follows the same ellipse as the upper lid line in eyeWhite, so the two must change together.
    // Angles 200 to 340 pass through 270, the top, and 24 steps yield 25 points.
    std::vector<Point> lid = arcPoints({w / 2, h * 0.95f}, w * 0.44f, h * 0.72f, 200, 340, 24);
    canvas.line(lid, h * 0.035f, lash);
    const float length = h * (0.08f + 0.01f * ((variant - 1) % 5));
    for (int index = 1; index < 8; ++index) {
        // Takes points 3, 6 and so on up to 21 of the 25, leaving the lid's corners bare; a
        // different step count above needs a different stride.
        const Point root = lid[static_cast<std::size_t>(index * 3)];
        const float dx = (root.x - w / 2) / (w * 0.44f);
        canvas.line({root, {root.x + dx * length, root.y - length}}, h * 0.02f, lash);
    }
    std::vector<Point> lower = arcPoints({w / 2, h * 0.05f}, w * 0.44f, h * 0.72f, 25, 155, 20);
    canvas.line(lower, h * 0.015f, darker(look.skin, 0.3f));
}

// --- baby bedtime: the baby lies in bed, seen from above ----------------------------
constexpr PartBox kBaby{424, 727, 300, 420};
// The open eyes in baby and the lids of baby-eyes-shut both use these points and a radius of 13,
// so the lids land on the eyes.
constexpr Point kBabyLeftEye{393, 816}, kBabyRightEye{455, 816};

// Unlike the bath and doctor figures, the baby is one image with its open eyes included. Painting
// runs from the sleepsuit to the face, and the eyes come last.
void baby(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(424, 600, 112, 96, look.outfit);  // the sleepsuit, its legs under the blanket
    d.line({{330, 640}, {320, 560}}, 40, look.outfit);
    d.line({{518, 640}, {528, 560}}, 40, look.outfit);
    d.ellipse(318, 552, 22, 22, look.skin);
    d.ellipse(530, 552, 22, 22, look.skin);
    d.ellipse(424, 795, 112, 110, look.skin);
    d.line({{410, 902}, {424, 915}, {440, 905}, {432, 892}}, 12, look.hair);  // a curl on top
    d.ellipse(370, 770, 22, 13, kBlushColour);
    d.ellipse(478, 770, 22, 13, kBlushColour);
    d.ellipse(424, 760, 10, 7, darker(look.skin, 0.12f));
    std::vector<Point> mouth;
    for (const Point p : arcPoints({424, 714}, 18, -10, 20, 160)) mouth.push_back(d.at(p.x, p.y));
    d.raw().line(mouth, d.size(6), kMouthColour);
    for (const Point eye : {kBabyLeftEye, kBabyRightEye}) {
        const Point at = d.at(eye.x, eye.y);
        openEyes(d.raw(), at, at, d.size(13), look);
    }
}

// Draws one eye per call, giving the same point as left and right. radius is in design units and
// is scaled here; the shut form asks for lids that cover open eyes.
void eyesAt(DesignCanvas& d, const CharacterLook& look, Point left, Point right, float radius, bool shut) {
    for (const Point eye : {left, right}) {
        const Point at = d.at(eye.x, eye.y);
        if (shut) {
            shutEyes(d.raw(), at, at, d.size(radius), look, true);
        } else {
            openEyes(d.raw(), at, at, d.size(radius), look);
        }
    }
}

// Parts drawn in design units, each into the box its scene gives its image.
struct LaidOutPart {
    std::string_view name;
    PartBox box;
    // A plain function pointer, so the table's lambdas cannot capture anything and get look,
    // colour and variant as arguments.
    void (*draw)(DesignCanvas&, const CharacterLook&, Colour, int variant);
};

// Each row's lambda drops the arguments its drawing function does not take. A new part laid out in
// design units needs only a drawing function and a row here.
constexpr LaidOutPart kLaidOutParts[] = {
    {"nailspa-hand", kNailSpaHand, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { nailSpaHand(d, look); }},
    {"manicure-hand", kManicureHand, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { manicureHand(d, look); }},
    {"manicure-nails", kManicureNails,
     [](DesignCanvas& d, const CharacterLook&, Colour colour, int variant) {
         for (const Point tip : kManicureTips) nailShape(d, {tip.x, tip.y + 10}, 28, 36, nailColour(colour), variant);
     }},
    {"painting-fingers", kPaintingFingers,
     [](DesignCanvas& d, const CharacterLook& look, Colour, int) { paintingFingers(d, look); }},
    {"painting-nails", kPaintingNails, [](DesignCanvas& d, const CharacterLook&, Colour, int variant) { paintingNails(d, variant); }},
    {"bath-head", kBathHead, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathHead(d, look); }},
    {"bath-hair", kBathHair, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathHair(d, look); }},
    {"bath-body", kBathBody, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathBody(d, look); }},
    {"bath-legs", kBathLegs, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathLegs(d, look); }},
    {"bath-arm-left", kBathArmLeft, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathArm(d, look, -1); }},
    {"bath-arm-right", kBathArmRight, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { bathArm(d, look, 1); }},
    {"bath-eyes-open", kBathEyes,
     [](DesignCanvas& d, const CharacterLook& look, Colour, int) { eyesAt(d, look, kBathLeftEye, kBathRightEye, 14, false); }},
    {"doctor-face", kDoctorFace, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { doctorFace(d, look); }},
    {"doctor-hair", kDoctorHair, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { doctorHair(d, look); }},
    {"doctor-body", kDoctorBody, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { doctorBody(d, look); }},
    {"doctor-eyes-open", kDoctorEyes,
     [](DesignCanvas& d, const CharacterLook& look, Colour, int) {
         eyesAt(d, look, kDoctorLeftEye, kDoctorRightEye, 24, false);
     }},
    {"baby", kBaby, [](DesignCanvas& d, const CharacterLook& look, Colour, int) { baby(d, look); }},
    {"baby-eyes-shut", {424, 816, 120, 40},
     [](DesignCanvas& d, const CharacterLook& look, Colour, int) { eyesAt(d, look, kBabyLeftEye, kBabyRightEye, 13, true); }},
    // Over the eye whites and pupils: the blink image stands at (493, 696).
    {"doctor-eyes-shut", {493, 696, 260, 80},
     [](DesignCanvas& d, const CharacterLook& look, Colour, int) {
         eyesAt(d, look, kDoctorLeftEye, kDoctorRightEye, 36, true);
     }},
};

void redEye(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    canvas.ellipse({w / 2, h / 2}, w * 0.44f, h * 0.44f, withAlpha(colour, std::max<std::uint8_t>(colour.alpha, 120)));
    for (int vein = 0; vein < 4; ++vein) {
        const float y = h * (0.3f + vein * 0.13f);
        canvas.line({{w * 0.12f, y}, {w * 0.28f, y + h * 0.04f}}, std::max(2.0f, h * 0.03f), {198, 40, 40, 220});
        canvas.line({{w * 0.88f, y}, {w * 0.72f, y + h * 0.04f}}, std::max(2.0f, h * 0.03f), {198, 40, 40, 220});
    }
}

void thorn(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    canvas.polygon({{w * 0.5f, 0}, {w * 0.75f, h * 0.95f}, {w * 0.25f, h * 0.95f}}, withAlpha(colour, 255));
    // Drawn after the spike to cover its flat lower edge: the oval spans 0.85 to 0.99 of the
    // height and the edge is at 0.95.
    canvas.ellipse({w / 2, h * 0.92f}, w * 0.3f, h * 0.07f, darker(withAlpha(colour, 255), 0.3f));
}

void cuticle(Canvas& canvas) {
    const float w = canvas.width(), h = canvas.height();
    canvas.ellipse({w / 2, h * 0.6f}, w * 0.42f, h * 0.35f, withAlpha(kWhite, 230));
    // The pink oval covers the white one except for a rim, 0.07 of the height at the top and 0.27
    // at the bottom.
    canvas.ellipse({w / 2, h * 0.5f}, w * 0.3f, h * 0.18f, {248, 187, 208, 255});
}

}  // namespace

// Draws one named part and returns whether the name was known; an unknown name leaves the canvas
// untouched. The table is searched first, and its parts are scaled from their design box to the
// image. The names tested afterwards take their proportions from the image alone.
bool drawFigureFamily(Canvas& canvas, std::string_view part, int who, Colour colour, int variant) {
    const CharacterLook& look = characterLook(who);
    for (const LaidOutPart& laidOut : kLaidOutParts) {
        if (laidOut.name != part) continue;
        DesignCanvas design(canvas, laidOut.box);
        laidOut.draw(design, look, colour, variant);
        return true;
    }
    const float w = canvas.width(), h = canvas.height();
    if (part == "nailspa-hair") {
        nailSpaHair(canvas, colour);
    } else if (part == "nail-long" || part == "nail-short") {
        nail(canvas, colour, part == "nail-long");
    } else if (part == "cuticle") {
        cuticle(canvas);
    } else if (part == "nail-pattern") {
        // The image's shape decides between one nail and four: 400 x 140 gives four and 100 x 140
        // gives one, the limit at that height being a width of 210.
        nailPattern(canvas, colour, variant, w < h * 1.5f);
    } else if (part == "bath-eyes-shut") {
        // The blink image stands at (308, 440), the open eyes' centres on its top edge.
        shutEyes(canvas, {w * 0.24f, h * 0.25f}, {w * 0.8f, h * 0.25f}, w * 0.12f, look, false);
    } else if (part == "doctor-eye-white") {
        doctorEyeWhite(canvas);
    } else if (part == "red-eye") {
        redEye(canvas, colour);
    } else if (part == "thorn") {
        thorn(canvas, colour);
    } else if (part == "eye-white") {
        eyeWhite(canvas, look);
    } else if (part == "eye-iris") {
        eyeIris(canvas, look, variant);
    } else if (part == "eye-redness") {
        eyeRedness(canvas, colour);
    } else if (part == "eye-lashes") {
        eyeLashes(canvas, look, variant);
    } else {
        return false;
    }
    return true;
}

}  // namespace assets
