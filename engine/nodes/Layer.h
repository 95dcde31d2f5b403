#pragma once
// A full-window container placed by its bottom-left corner that scales and
// rotates about its centre; scenes are built from layers.

#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    bool init() override;
    const char* kindName() const override { return "Layer"; }
};

// A layer filled with one colour; its opacity is the fill's alpha.
class LayerColor : public Layer {
public:
    // Window-sized when size is omitted.
    static std::shared_ptr<LayerColor> create(Color4B color);
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    explicit LayerColor(Color4B color) : fillColor_(color) {}
    bool init() override;
    const char* kindName() const override { return "LayerColor"; }
    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    Color4B fillColor_;
};

}  // namespace engine
