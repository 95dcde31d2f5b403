#pragma once
// Smooth-edged shapes on an RgbaImage, for the drawn pictures of the pack:
// every shape is a signed distance (negative inside), so edges are
// anti-aliased at any size and the result is the same on every machine.

#include <functional>
#include <vector>

#include "tools/pack/RgbaImage.h"

namespace assets {

struct Point {
    float x = 0;
    float y = 0;
};

// Colour at a pixel centre, for gradients.
using Paint = std::function<Colour(float x, float y)>;

class Canvas {
public:
    explicit Canvas(RgbaImage& image) : image_(image) {}
    int width() const { return image_.width; }
    int height() const { return image_.height; }

    void ellipse(Point centre, float radiusX, float radiusY, Colour colour);
    void circle(Point centre, float radius, Colour colour) { ellipse(centre, radius, radius, colour); }
    void roundedRect(float left, float top, float right, float bottom, float radius, Colour colour);
    void roundedRect(float left, float top, float right, float bottom, float radius, const Paint& paint);
    // A stroke of the given width through the points, with round ends and joints.
    void line(const std::vector<Point>& points, float width, Colour colour);
    void polygon(const std::vector<Point>& points, Colour colour);
    // The ring between two radii.
    void ring(Point centre, float outerRadius, float innerRadius, Colour colour);
    // Every pixel, painted (gradients under a scene).
    void fill(const Paint& paint);

    // Blends the shape given by `distance` within the box.
    void shape(float left, float top, float right, float bottom, const std::function<float(float, float)>& distance,
               const Paint& paint);

private:
    RgbaImage& image_;
};

Colour mixColours(Colour from, Colour to, float amount);
Colour lighter(Colour colour, float amount);  // towards white
Colour darker(Colour colour, float amount);   // towards black
Colour withAlpha(Colour colour, std::uint8_t alpha);
// Points along an elliptic arc, angles in degrees, 0 to the right, 90 down.
std::vector<Point> arcPoints(Point centre, float radiusX, float radiusY, float fromDegrees, float toDegrees,
                             int steps = 16);

}  // namespace assets
