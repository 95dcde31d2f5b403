#pragma once
// Shared pieces of the character pictures: a canvas that draws in the scenes'
// design units (y up) into one part's image, and the eyes and mouth every
// figure uses.

#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/pack/Canvas.h"
#include "tools/pack/CharacterLook.h"

namespace assets {

inline constexpr Colour kFigureWhite{255, 255, 255, 255};
inline constexpr Colour kMouthColour{194, 72, 92, 255};
inline constexpr Colour kBlushColour{255, 128, 150, 90};

// Where a part's image sits in the scene: its centre and size in design units.
struct PartBox {
    float centreX, centreY, width, height;
};

class DesignCanvas {
public:
    DesignCanvas(Canvas& canvas, PartBox box)
        : canvas_(canvas), box_(box), scaleX_(canvas.width() / box.width), scaleY_(canvas.height() / box.height) {}
    Point at(float x, float y) const {
        return {(x - (box_.centreX - box_.width / 2)) * scaleX_, ((box_.centreY + box_.height / 2) - y) * scaleY_};
    }
    float size(float units) const { return units * (scaleX_ + scaleY_) / 2; }
    Canvas& raw() { return canvas_; }

    void ellipse(float x, float y, float rx, float ry, Colour colour) {
        canvas_.ellipse(at(x, y), rx * scaleX_, ry * scaleY_, colour);
    }
    void line(std::initializer_list<Point> designPoints, float width, Colour colour) {
        std::vector<Point> points;
        for (const Point p : designPoints) points.push_back(at(p.x, p.y));
        canvas_.line(points, size(width), colour);
    }
    // A shape given by a distance in design units at a design point.
    void shape(const std::function<float(float, float)>& distance, Colour colour) {
        canvas_.shape(0, 0, canvas_.width(), canvas_.height(),
                      [&](float px, float py) {
                          const float x = px / scaleX_ + box_.centreX - box_.width / 2;
                          const float y = box_.centreY + box_.height / 2 - py / scaleY_;
                          return size(distance(x, y));
                      },
                      [colour](float, float) { return colour; });
    }

private:
    Canvas& canvas_;
    PartBox box_;
    float scaleX_, scaleY_;
};

inline float ellipseDistance(float x, float y, float cx, float cy, float rx, float ry) {
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
}


void openEyes(Canvas& canvas, Point left, Point right, float radius, const CharacterLook& look);
// Lids in skin colour over where open eyes are (when asked), with a lashed curve on each.
void shutEyes(Canvas& canvas, Point left, Point right, float radius, const CharacterLook& look, bool coverOpenEyes);
void smile(Canvas& canvas, Point centre, float width, float stroke);

}  // namespace assets
