// The character drawn from simple shapes. Each part is drawn where the scenes
// place it: the face-spa parts are laid out in the scene's design units (y up)
// and mapped into each part's own image, so face, sides, body, eyes, hair and
// the marks the tools clean away meet as one figure.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/pack/CharacterLook.h"
#include "tools/pack/FigureDrawing.h"
#include "tools/pack/PictureParts.h"

namespace assets {

namespace {

constexpr Colour kWhite = kFigureWhite;
constexpr Colour kMouth = kMouthColour;
constexpr Colour kBlush = kBlushColour;

// --- standing figures (home screen, character choice, dress-up) --------------

struct Face {
    Point centre;
    float radius;
    float eyeDrop;  // eyes this share of the radius below the centre
};

float eyeGapOf(const Face& face) { return face.radius * 0.38f; }
float eyeRadiusOf(const Face& face) { return face.radius * 0.13f; }

void faceFeatures(Canvas& canvas, const Face& face, const CharacterLook& look) {
    const float r = face.radius;
    const float eyeY = face.centre.y + r * face.eyeDrop;
    const float gap = eyeGapOf(face);
    openEyes(canvas, {face.centre.x - gap, eyeY}, {face.centre.x + gap, eyeY}, eyeRadiusOf(face), look);
    canvas.ellipse({face.centre.x - gap * 1.5f, eyeY + r * 0.26f}, r * 0.14f, r * 0.08f, kBlush);
    canvas.ellipse({face.centre.x + gap * 1.5f, eyeY + r * 0.26f}, r * 0.14f, r * 0.08f, kBlush);
    smile(canvas, {face.centre.x, eyeY + r * 0.2f}, r * 0.34f, std::max(2.0f, r * 0.05f));
}

void head(Canvas& canvas, const Face& face, const CharacterLook& look) {
    const Point c = face.centre;
    const float r = face.radius;
    // Hair behind the head reaches the shoulders.
    canvas.roundedRect(c.x - r * 1.12f, c.y - r * 1.05f, c.x + r * 1.12f, c.y + r * 1.05f, r * 0.9f, look.hair);
    canvas.ellipse({c.x - r * 0.98f, c.y}, r * 0.16f, r * 0.2f, look.skin);
    canvas.ellipse({c.x + r * 0.98f, c.y}, r * 0.16f, r * 0.2f, look.skin);
    canvas.circle(c, r, look.skin);
    // A fringe: the top of a slightly larger head, cut by a wavy line.
    const Point top{c.x, c.y - r * 0.08f};
    canvas.shape(c.x - r * 1.1f, c.y - r * 1.1f, c.x + r * 1.1f, c.y + r * 0.2f,
                 [=](float x, float y) {
                     const float cap = std::hypot(x - top.x, y - top.y) - r * 1.04f;
                     const float wave = c.y - r * 0.3f + std::sin((x - c.x) / r * 7.0f) * r * 0.06f -
                                        std::abs(x - c.x) * 0.35f;
                     return std::max(cap, y - wave);
                 },
                 [&](float, float) { return look.hair; });
    canvas.ellipse({c.x - r * 0.35f, c.y - r * 0.72f}, r * 0.3f, r * 0.09f, withAlpha(lighter(look.hair, 0.5f), 140));
    faceFeatures(canvas, face, look);
}

struct Standing {
    Face face;
    Point neck;               // bottom of the neck, middle of the shoulders
    float shoulderHalf;       // half the shoulder width
    float hipsY;              // bottom of the shirt
    Point leftFoot, rightFoot;
    Point leftHand, rightHand;
};

void standing(Canvas& canvas, const Standing& s, const CharacterLook& look) {
    const float r = s.face.radius;
    const float limb = std::max(3.0f, r * 0.26f);
    const Point leftHip{s.neck.x - s.shoulderHalf * 0.45f, s.hipsY - limb};
    const Point rightHip{s.neck.x + s.shoulderHalf * 0.45f, s.hipsY - limb};
    canvas.line({leftHip, s.leftFoot}, limb, look.skin);
    canvas.line({rightHip, s.rightFoot}, limb, look.skin);
    for (const Point foot : {s.leftFoot, s.rightFoot}) {
        canvas.ellipse({foot.x - limb * 0.2f, foot.y + limb * 0.2f}, limb * 0.95f, limb * 0.55f, darker(look.outfit, 0.45f));
    }
    const Point leftShoulder{s.neck.x - s.shoulderHalf * 0.85f, s.neck.y + limb * 0.5f};
    const Point rightShoulder{s.neck.x + s.shoulderHalf * 0.85f, s.neck.y + limb * 0.5f};
    canvas.line({leftShoulder, s.leftHand}, limb * 0.9f, look.skin);
    canvas.line({rightShoulder, s.rightHand}, limb * 0.9f, look.skin);
    canvas.circle(s.leftHand, limb * 0.7f, look.skin);
    canvas.circle(s.rightHand, limb * 0.7f, look.skin);
    // A simple tunic, wider at the hem, with short sleeves.
    canvas.polygon({{s.neck.x - s.shoulderHalf, s.neck.y + limb * 0.3f},
                    {s.neck.x + s.shoulderHalf, s.neck.y + limb * 0.3f},
                    {s.neck.x + s.shoulderHalf * 1.2f, s.hipsY},
                    {s.neck.x - s.shoulderHalf * 1.2f, s.hipsY}},
                   look.outfit);
    canvas.roundedRect(s.neck.x - s.shoulderHalf * 1.1f, s.neck.y, s.neck.x + s.shoulderHalf * 1.1f,
                       s.neck.y + limb * 1.6f, limb * 0.8f, look.outfit);
    canvas.roundedRect(s.neck.x - s.shoulderHalf * 1.2f, s.hipsY - limb * 0.5f, s.neck.x + s.shoulderHalf * 1.2f,
                       s.hipsY, limb * 0.2f, darker(look.outfit, 0.15f));
    canvas.roundedRect(s.neck.x - r * 0.2f, s.face.centre.y + r * 0.8f, s.neck.x + r * 0.2f, s.neck.y + limb * 0.4f,
                       r * 0.1f, darker(look.skin, 0.06f));
    head(canvas, s.face, look);
}

// A chibi standing in its image, its eyes `eyeShare` of the way down.
Standing chibi(float w, float h, float eyeShare) {
    Standing s;
    const float r = std::min(w * 0.36f, h * 0.24f);
    s.face = {{w / 2, h * eyeShare - r * 0.3f}, r, 0.3f};
    s.neck = {w / 2, s.face.centre.y + r * 1.02f};
    s.shoulderHalf = r * 0.62f;
    s.hipsY = std::min(h * 0.86f, s.neck.y + r * 1.2f);
    const float feetY = std::min(h - r * 0.18f, s.hipsY + r * 0.55f);
    s.leftFoot = {w / 2 - r * 0.32f, feetY};
    s.rightFoot = {w / 2 + r * 0.32f, feetY};
    s.leftHand = {w / 2 - r * 0.95f, s.hipsY - r * 0.1f};
    s.rightHand = {w / 2 + r * 0.95f, s.hipsY - r * 0.1f};
    return s;
}

// The dress-up figure fits the worn items' places: the hat on the head, the
// glasses on the eyes, the bag in the left hand, the shoes on the feet.
Standing dressUpFigure(float w, float h) {
    const float sx = w / 400, sy = h / 800;
    Standing s;
    // A tall forehead lets the head reach into the hat's image above it.
    s.face = {{238 * sx, 240 * sy}, 125 * sx, 0.6f};
    s.neck = {190 * sx, 408 * sy};
    s.shoulderHalf = 42 * sx;
    s.hipsY = 590 * sy;
    s.leftFoot = {100 * sx, 650 * sy};
    s.rightFoot = {168 * sx, 655 * sy};
    s.leftHand = {28 * sx, 470 * sy};
    // The right arm bends at the elbow here; the front hand image carries the forearm on.
    s.rightHand = {262 * sx, 488 * sy};
    return s;
}

// --- the face spa and salon figure, in design units ---------------------------

// The spa face: an oval, its eyes where the lemon slices rest.
constexpr float kFaceX = 374, kFaceY = 712, kFaceRadiusX = 200, kFaceRadiusY = 212;
constexpr Point kLeftEye{285, 739}, kRightEye{487, 739};
constexpr float kEyeRadius = 22;
// The hair's lower edge across the forehead; it hangs lower at the sides.
float fringeY(float x) { return 872 - 70 * std::clamp((std::abs(x - kFaceX) - 110) / 110, 0.0f, 1.0f); }

void spaFace(DesignCanvas& d, const CharacterLook& look) {
    d.ellipse(kFaceX, kFaceY, kFaceRadiusX, kFaceRadiusY, look.skin);
    for (const float side : {-1.0f, 1.0f}) {
        const Point eye = side < 0 ? kLeftEye : kRightEye;
        d.line({{eye.x - 30, 792}, {eye.x, 803}, {eye.x + 30, 794}}, 9, look.hair);
        d.ellipse(eye.x + side * 18, 655, 40, 22, kBlush);
    }
    d.ellipse(380, 688, 13, 9, darker(look.skin, 0.12f));
    std::vector<Point> mouth;
    for (const Point p : arcPoints({380, 620}, 50, -30, 20, 160)) mouth.push_back(d.at(p.x, p.y));
    d.raw().line(mouth, d.size(10), kMouth);
}

// The sides of the face: a soft shade along the cheek, so the salon's hair,
// which replaces the spa's, never meets a lock of another colour.
void spaSide(DesignCanvas& d, const CharacterLook& look, float side) {
    const float edge = kFaceX + side * 168;
    d.line({{edge - side * 6, 800}, {edge + side * 4, 720}, {edge - side * 4, 640}}, 30, withAlpha(darker(look.skin, 0.06f), 70));
}

void spaHeadTop(DesignCanvas& d, const CharacterLook& look) {
    d.shape([](float x, float y) { return std::max(ellipseDistance(x, y, kFaceX, kFaceY + 4, 210, 222), fringeY(x) - y); },
            look.hair);
    d.line({{300, 915}, {350, 928}}, 10, withAlpha(lighter(look.hair, 0.45f), 150));
}

void spaBody(DesignCanvas& d, const CharacterLook& look) {
    // A bust in a bathrobe with a white towel collar; the neck meets the chin.
    d.shape([](float x, float y) {
        const float qx = std::abs(x - 327) - (200 - 70), qy = std::abs(y - 430) - (48 - 40);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 70;
    },
            look.outfit);
    d.line({{374, 505}, {374, 455}}, 70, darker(look.skin, 0.06f));
    d.line({{300, 475}, {374, 405}, {450, 475}}, 26, kWhite);
}

void spaEyesOpen(DesignCanvas& d, const CharacterLook& look) {
    for (const Point eye : {kLeftEye, kRightEye}) {
        d.ellipse(eye.x, eye.y, kEyeRadius * 0.85f, kEyeRadius, look.eyes);
        d.ellipse(eye.x - 6, eye.y + 8, 7, 7, kWhite);
        d.ellipse(eye.x + 6, eye.y - 8, 3, 3, kWhite);
        d.line({{eye.x + 14, eye.y + 14}, {eye.x + 22, eye.y + 22}}, 4, look.eyes);
    }
}

void spaEyesShut(Canvas& canvas, const CharacterLook& look) {
    // Blink images of the spa and the salon stand 11 units apart, so the lids
    // sit between the two, near the top of the image.
    const float w = canvas.width(), h = canvas.height();
    const float radius = w * 0.085f;
    shutEyes(canvas, {w * 0.115f, h * 0.2f}, {w * 0.89f, h * 0.2f}, radius, look, false);
}

// Salon hair: a dome over the head in light greys, since the scene tints it.
// It stays inside its image (137..597 x 789..1309) and clear of the eyebrows.
void salonHair(DesignCanvas& d, std::string_view style) {
    const Colour base{244, 244, 244, 255}, shade{212, 212, 212, 255}, strand{176, 176, 176, 255};
    const bool wet = style == "hair-wet", styled = style == "hair-styled";
    constexpr float kHairX = 367;
    const float topY = wet ? 1110 : styled ? 1150 : 1190;
    const float bump = wet ? 0 : 9;  // dry hair is fluffy at its rim
    const auto dome = [=](float x, float y) {
        const float angle = std::atan2(y - 900, x - kHairX);
        const float crown = ellipseDistance(x, y, kHairX, 900, 212, topY - 900) + bump * std::sin(angle * 14);
        const float sides = ellipseDistance(x, y, kHairX, 880, 218, 88);
        // A scalloped fringe: locks end in little curves across the forehead.
        const float fringe = fringeY(x) - 4 - 10 * std::abs(std::sin((x - kHairX) / 24));
        return std::max(std::min(crown, sides), fringe - y);
    };
    d.shape(dome, shade);
    d.shape([&](float x, float y) { return dome(x, y) + 10; }, base);
    if (wet) {
        // Wet hair clings and drips: flat on top with strands hanging in points.
        for (int index = 0; index < 7; ++index) {
            const float x = 205 + index * 54;
            d.line({{x, 1060}, {x + 8, 970}, {x - 2, 880}}, 7, strand);
        }
        for (int spike = 0; spike < 6; ++spike) {
            const float x = 215 + spike * 62;
            const float y = 900 + std::sqrt(std::max(0.0f, 1 - std::pow((x - kHairX) / 212, 2.0f))) * (topY - 900);
            d.line({{x, y - 8}, {x + 22, y + 40}}, 20, shade);
        }
    } else {
        for (int index = 0; index < 5; ++index) {
            const float x = 240 + index * 62;
            d.line({{x, 1110}, {x + 22, 1010}, {x + 8, 910}}, 5, strand);
        }
        d.line({{250, 1100}, {320, 1145}, {400, 1150}}, 14, kWhite);
    }
    if (styled) {
        // A bun on top and curls at the sides.
        d.ellipse(kHairX, topY + 60, 84, 72, shade);
        d.ellipse(kHairX, topY + 60, 72, 60, base);
        d.line({{kHairX - 50, topY + 70}, {kHairX + 40, topY + 88}}, 8, strand);
        for (const float x : {180.0f, 554.0f}) {
            for (int curl = 0; curl < 3; ++curl) {
                d.ellipse(x, 850 + curl * 60, 34, 32, shade);
                d.ellipse(x, 850 + curl * 60, 25, 23, curl % 2 ? base : lighter(shade, 0.4f));
            }
        }
    }
}

// --- marks that tools clean away ---------------------------------------------

void mask(DesignCanvas& d, Colour colour) {
    const Colour goo = withAlpha(colour, 235);
    d.shape([](float x, float y) {
        float distance = ellipseDistance(x, y, 369, 735, 166, 184);
        for (const Point eye : {kLeftEye, kRightEye}) distance = std::max(distance, -ellipseDistance(x, y, eye.x, eye.y, 40, 34));
        return std::max(distance, -ellipseDistance(x, y, 380, 612, 56, 30));
    },
            goo);
    for (int dot = 0; dot < 9; ++dot) {
        const float x = 240 + std::fmod(dot * 0.618f, 1.0f) * 250, y = 640 + std::fmod(dot * 0.414f, 1.0f) * 260;
        if (std::hypot(x - kLeftEye.x, y - kLeftEye.y) < 55 || std::hypot(x - kRightEye.x, y - kRightEye.y) < 55) continue;
        d.ellipse(x, y, 14, 10, withAlpha(lighter(colour, 0.45f), 200));
    }
}

void drops(Canvas& canvas) {
    const float w = canvas.width(), h = canvas.height();
    const Colour water{129, 212, 250, 220};
    const Point spots[] = {{0.15f, 0.3f}, {0.35f, 0.15f}, {0.6f, 0.25f}, {0.85f, 0.18f}, {0.25f, 0.6f},
                           {0.5f, 0.5f},  {0.75f, 0.55f}, {0.1f, 0.85f}, {0.45f, 0.82f}, {0.9f, 0.8f}};
    const float size = std::min(w, h) * 0.07f;
    for (const Point spot : spots) {
        const Point c{spot.x * w, spot.y * h};
        canvas.polygon({{c.x, c.y - size * 2.0f}, {c.x + size * 0.9f, c.y - size * 0.2f}, {c.x - size * 0.9f, c.y - size * 0.2f}},
                       water);
        canvas.circle(c, size, water);
        canvas.circle({c.x - size * 0.35f, c.y - size * 0.25f}, size * 0.3f, kWhite);
    }
}

void dirt(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    const Colour mud = withAlpha(colour, std::max<std::uint8_t>(colour.alpha, 150));
    // Two smudges for a wide mark (under both eyes), one for a small one.
    const bool wide = w > h * 2.5f;
    const float centres[] = {wide ? 0.2f : 0.5f, 0.8f};
    for (int index = 0; index < (wide ? 2 : 1); ++index) {
        const float cx = centres[index] * w;
        const float r = std::min(h * 0.42f, (wide ? w * 0.14f : w * 0.4f));
        canvas.ellipse({cx, h * 0.5f}, r, r * 0.7f, withAlpha(mud, mud.alpha / 2));
        canvas.circle({cx - r * 0.4f, h * 0.45f}, r * 0.35f, mud);
        canvas.circle({cx + r * 0.35f, h * 0.58f}, r * 0.28f, mud);
        canvas.circle({cx + r * 0.05f, h * 0.35f}, r * 0.2f, mud);
    }
}

void pimple(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    const float r = std::min(w, h) / 2;
    canvas.circle({w / 2, h / 2}, r * 0.95f, withAlpha(colour, 90));
    canvas.circle({w / 2, h / 2}, r * 0.6f, withAlpha(colour, 255));
    canvas.circle({w / 2 - r * 0.2f, h / 2 - r * 0.2f}, r * 0.2f, {255, 235, 235, 255});
}

void strayHair(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    // Grows from the bottom right corner, where the sprite is anchored.
    canvas.line({{w * 0.95f, h * 0.9f}, {w * 0.6f, h * 0.45f}, {w * 0.25f, h * 0.3f}, {w * 0.05f, h * 0.45f}},
                std::max(2.0f, h * 0.16f), withAlpha(colour, 255));
}

void scratch(Canvas& canvas, Colour colour) {
    const float w = canvas.width(), h = canvas.height();
    const Colour red = withAlpha(colour, 255);
    for (int line = 0; line < 3; ++line) {
        const float offset = (line - 1) * h * 0.22f;
        canvas.line({{w * 0.12f, h * 0.7f + offset}, {w * 0.88f, h * 0.3f + offset}}, std::max(2.0f, h * 0.08f), red);
    }
}

// The forearm comes in at the image's lower right, from the elbow the body
// image ends with, and the hand rests on the tummy over the clothes.
void dressHand(Canvas& canvas, const CharacterLook& look) {
    const float w = canvas.width(), h = canvas.height();
    const float r = std::min(w * 0.2f, h * 0.14f);
    const Point palm{w * 0.45f, h * 0.8f};
    canvas.line({{w * 1.02f, h * 0.98f}, palm}, r * 1.2f, look.skin);
    canvas.ellipse(palm, r, r * 0.85f, look.skin);
    canvas.ellipse({palm.x - r * 0.2f, palm.y - r * 0.75f}, r * 0.32f, r * 0.45f, look.skin);
    canvas.line({{palm.x - r * 0.45f, palm.y + r * 0.1f}, {palm.x + r * 0.2f, palm.y + r * 0.1f}}, r * 0.08f,
                darker(look.skin, 0.15f));
}

}  // namespace

void openEyes(Canvas& canvas, Point left, Point right, float radius, const CharacterLook& look) {
    for (const Point eye : {left, right}) {
        canvas.ellipse(eye, radius * 0.85f, radius, look.eyes);
        canvas.circle({eye.x - radius * 0.3f, eye.y - radius * 0.35f}, radius * 0.35f, kWhite);
        canvas.circle({eye.x + radius * 0.3f, eye.y + radius * 0.35f}, radius * 0.15f, kWhite);
    }
}

void shutEyes(Canvas& canvas, Point left, Point right, float radius, const CharacterLook& look, bool coverOpenEyes) {
    for (const Point eye : {left, right}) {
        if (coverOpenEyes) canvas.ellipse(eye, radius * 1.25f, radius * 1.3f, look.skin);
        canvas.line(arcPoints(eye, radius, radius * 0.55f, 10, 170), std::max(2.0f, radius * 0.3f), look.eyes);
    }
}

void smile(Canvas& canvas, Point centre, float width, float stroke) {
    canvas.line(arcPoints(centre, width / 2, width / 3.2f, 20, 160), stroke, kMouth);
}

const CharacterLook& characterLook(int who) {
    static const CharacterLook looks[] = {
        {{255, 224, 204, 255}, {109, 76, 65, 255}, {244, 143, 177, 255}, {62, 39, 35, 255}},
        {{241, 194, 125, 255}, {45, 45, 48, 255}, {186, 134, 214, 255}, {33, 33, 33, 255}},
        {{198, 134, 66, 255}, {62, 39, 35, 255}, {100, 181, 246, 255}, {33, 33, 33, 255}},
        {{255, 231, 206, 255}, {230, 162, 60, 255}, {255, 167, 38, 255}, {69, 90, 100, 255}},
        {{141, 85, 36, 255}, {30, 30, 30, 255}, {102, 187, 106, 255}, {33, 33, 33, 255}},
    };
    const int count = static_cast<int>(std::size(looks));
    return looks[((std::max(who, 1) - 1) % count)];
}

void drawFigure(Canvas& canvas, std::string_view part, int who, Colour colour, int variant) {
    if (drawFigureFamily(canvas, part, who, colour, variant)) return;
    const CharacterLook& look = characterLook(who);
    const float w = canvas.width(), h = canvas.height();
    if (part == "home-body" || part == "choice") {
        // Home screen blink images lie on the figure's middle, so its eyes are there.
        standing(canvas, chibi(w, h, part == "home-body" ? 0.5f : 0.4f), look);
    } else if (part == "dress-body") {
        standing(canvas, dressUpFigure(w, h), look);
    } else if (part == "home-eyes-shut" || part == "dress-eyes-shut") {
        // Over the figure's open eyes: lids as wide apart as its face has them.
        const Face face = part == "home-eyes-shut" ? chibi(w / 140 * 300, w / 140 * 480, 0.5f).face
                                                   : dressUpFigure(w / 160 * 400, w / 160 * 800).face;
        const float gap = eyeGapOf(face);
        shutEyes(canvas, {w / 2 - gap, h / 2}, {w / 2 + gap, h / 2}, eyeRadiusOf(face), look, true);
    } else if (part == "dress-hand") {
        dressHand(canvas, look);
    } else if (part == "spa-eyes-shut") {
        spaEyesShut(canvas, look);
    } else if (part == "drops") {
        drops(canvas);
    } else if (part == "dirt") {
        dirt(canvas, colour);
    } else if (part == "pimple") {
        pimple(canvas, colour);
    } else if (part == "stray-hair") {
        strayHair(canvas, colour);
    } else if (part == "scratch") {
        scratch(canvas, colour);
    } else {
        struct Placed {
            std::string_view part;
            PartBox box;
        };
        static constexpr Placed kSpaParts[] = {
            {"spa-face", {374, 715, 420, 460}},     {"spa-side-left", {256, 715, 140, 240}},
            {"spa-side-right", {533, 721, 140, 240}}, {"spa-body", {325, 594, 420, 420}},
            {"spa-head-top", {380, 840, 420, 200}},   {"spa-eyes-open", {379, 739, 260, 80}},
            {"hair-wet", {367, 1049, 460, 520}},      {"hair-dry", {367, 1049, 460, 520}},
            {"hair-styled", {367, 1049, 460, 520}},   {"mask", {367, 749, 340, 400}},
        };
        for (const Placed& placed : kSpaParts) {
            if (placed.part != part) continue;
            DesignCanvas design(canvas, placed.box);
            if (part == "spa-face") spaFace(design, look);
            if (part == "spa-side-left") spaSide(design, look, -1);
            if (part == "spa-side-right") spaSide(design, look, 1);
            if (part == "spa-body") spaBody(design, look);
            if (part == "spa-head-top") spaHeadTop(design, look);
            if (part == "spa-eyes-open") spaEyesOpen(design, look);
            if (part.starts_with("hair-")) salonHair(design, part);
            if (part == "mask") mask(design, colour);
        }
    }
}

}  // namespace assets
