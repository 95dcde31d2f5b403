/*
 * Paints anti-aliased shapes by turning a signed distance into pixel coverage. Each shape method
 * works out a bounding box and a distance function and passes both, with a paint, to
 * Canvas::shape, which samples pixel centres and blends into the image. fill skips the distance
 * step and covers the whole image. Coordinates are pixels with y growing downwards, and later
 * calls blend over earlier ones, so callers draw from back to front.
 */
#include "tools/pack/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace assets {

namespace {

// Projects p onto the line through a and b and clamps t, so points beyond an end measure to that
// end. length is the squared length; when a and b coincide, t stays 0 and the distance to a
// results.
float segmentDistance(Point p, Point a, Point b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float apx = p.x - a.x, apy = p.y - a.y;
    const float length = abx * abx + aby * aby;
    const float t = length > 0 ? std::clamp((apx * abx + apy * aby) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(apx - abx * t, apy - aby * t);
}

std::uint8_t channel(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

Paint solid(Colour colour) {
    return [colour](float, float) { return colour; };
}

struct Bounds {
    // Starts as an inside-out box, so the first add sets each side. left must stay declared first,
    // as the other initialisers read it.
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    void add(Point p, float margin) {
        left = std::min(left, p.x - margin);
        top = std::min(top, p.y - margin);
        right = std::max(right, p.x + margin);
        bottom = std::max(bottom, p.y + margin);
    }
};

}  // namespace

Colour mixColours(Colour from, Colour to, float amount) {
    // The subtraction is done in int, so it may go negative: 200 to 100 at 0.25 gives 175.
    const auto mix = [amount](std::uint8_t a, std::uint8_t b) { return channel(a + (b - a) * amount); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
}

Colour lighter(Colour colour, float amount) { return mixColours(colour, {255, 255, 255, colour.alpha}, amount); }
Colour darker(Colour colour, float amount) { return mixColours(colour, {0, 0, 0, colour.alpha}, amount); }
Colour withAlpha(Colour colour, std::uint8_t alpha) { return {colour.red, colour.green, colour.blue, alpha}; }

std::vector<Point> arcPoints(Point centre, float radiusX, float radiusY, float fromDegrees, float toDegrees,
                             int steps) {
    std::vector<Point> points;
    for (int step = 0; step <= steps; ++step) {
        // Both ends are included, so steps + 1 points come back; steps must be at least 1 because
        // it divides.
        const float angle = (fromDegrees + (toDegrees - fromDegrees) * step / steps) * std::numbers::pi_v<float> / 180;
        points.push_back({centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle)});
    }
    return points;
}

void Canvas::shape(float left, float top, float right, float bottom,
                   const std::function<float(float, float)>& distance, const Paint& paint) {
    // The box is widened by a pixel for the soft edge and clipped to the image, so shapes may lie
    // partly or wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(image_.width, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(image_.height, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // A distance of 0 gives half coverage, -0.5 or less full coverage and 0.5 or more
            // none.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0.0f) image_.blend(x, y, paint(px, py), coverage);
        }
    }
}

void Canvas::ellipse(Point centre, float radiusX, float radiusY, Colour colour) {
    if (radiusX <= 0 || radiusY <= 0) return;
    // Scaling by the smaller radius is exact for circles and an estimate otherwise: with radii 40
    // and 20, a point 4 pixels right of the edge measures 2.
    const float scale = std::min(radiusX, radiusY);
    shape(centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY,
          [=](float x, float y) {
              const float nx = (x - centre.x) / radiusX, ny = (y - centre.y) / radiusY;
              return (std::hypot(nx, ny) - 1.0f) * scale;
          },
          solid(colour));
}

void Canvas::roundedRect(float left, float top, float right, float bottom, float radius, Colour colour) {
    roundedRect(left, top, right, bottom, radius, solid(colour));
}

void Canvas::roundedRect(float left, float top, float right, float bottom, float radius, const Paint& paint) {
    const float halfWidth = (right - left) / 2, halfHeight = (bottom - top) / 2;
    const float cx = left + halfWidth, cy = top + halfHeight;
    // Limits the corner radius to half the shorter side; the box must not be inverted, since clamp
    // needs an upper limit of at least 0.
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    shape(left, top, right, bottom,
          [=](float x, float y) {
              const float qx = std::abs(x - cx) - (halfWidth - radius);
              const float qy = std::abs(y - cy) - (halfHeight - radius);
              return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          paint);
}

void Canvas::line(const std::vector<Point>& points, float width, Colour colour) {
    if (points.empty()) return;
    Bounds bounds;
    for (const Point p : points) bounds.add(p, width / 2);
    // A single point is doubled so that the loop below has one segment, which draws a round dot.
    const std::vector<Point> path = points.size() == 1 ? std::vector<Point>{points[0], points[0]} : points;
    shape(bounds.left, bounds.top, bounds.right, bounds.bottom,
          [&path, width](float x, float y) {
              float nearest = std::numeric_limits<float>::max();
              for (std::size_t index = 1; index < path.size(); ++index) {
                  nearest = std::min(nearest, segmentDistance({x, y}, path[index - 1], path[index]));
              }
              return nearest - width / 2;
          },
          solid(colour));
}

void Canvas::polygon(const std::vector<Point>& points, Colour colour) {
    if (points.size() < 3) return;
    Bounds bounds;
    for (const Point p : points) bounds.add(p, 0);
    shape(bounds.left, bounds.top, bounds.right, bounds.bottom,
          [&points](float x, float y) {
              float nearest = std::numeric_limits<float>::max();
              bool inside = false;
              for (std::size_t index = 0, previous = points.size() - 1; index < points.size(); previous = index++) {
                  const Point a = points[previous], b = points[index];
                  nearest = std::min(nearest, segmentDistance({x, y}, a, b));
                  // Each edge crossed by a ray to the right flips inside, the even-odd rule. A
                  // horizontal edge fails the first test, so the division never sees b.y - a.y as
                  // 0.
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
              }
              return inside ? -nearest : nearest;
          },
          solid(colour));
}

void Canvas::ring(Point centre, float outerRadius, float innerRadius, Colour colour) {
    // With radii 10 and 6, middle is 8 and half is 2, so a point 9 from the centre has distance
    // -1.
    const float middle = (outerRadius + innerRadius) / 2, half = (outerRadius - innerRadius) / 2;
    shape(centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius, centre.y + outerRadius,
          [=](float x, float y) { return std::abs(std::hypot(x - centre.x, y - centre.y) - middle) - half; },
          solid(colour));
}

void Canvas::fill(const Paint& paint) {
    for (int y = 0; y < image_.height; ++y) {
        for (int x = 0; x < image_.width; ++x) image_.blend(x, y, paint(x + 0.5f, y + 0.5f), 1.0f);
    }
}

}  // namespace assets
