/*
 * Sets up scenes and layers at window size, and lets a colour layer add one solid rectangle to the
 * draw list.
 */
#include "engine/nodes/Layer.h"

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return makeNode<Scene>(); }

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    // The window size is read once here, so the design resolution has to be set before the scene
    // is created.
    setContentSize(Director::instance().getWinSize());
    return true;
}

std::shared_ptr<Layer> Layer::create() { return makeNode<Layer>(); }

bool Layer::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color) { return makeNode<LayerColor>(color); }

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto layer = makeNode<LayerColor>(color);
    // Comes after makeNode so that it replaces the window size set by init.
    if (layer) layer->setContentSize({width, height});
    return layer;
}

bool LayerColor::init() {
    if (!Layer::init()) return false;
    // Copies the fill into the node's own colour and opacity, which draw reads, so later changes
    // to those show and fillColor_ is only the starting value.
    setColor({fillColor_.r, fillColor_.g, fillColor_.b});
    setOpacity(fillColor_.a);
    return true;
}

void LayerColor::draw(DrawList& list, const AffineTransform& world) const {
    if (getOpacity() == 0) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Solid;
    command.size = getContentSize();
    command.transform = world;
    Color3B color = getColor();
    command.solidColor = {color.r, color.g, color.b, getOpacity()};
    command.globalZ = list.currentGlobalZ;
    list.add(std::move(command));
}

}  // namespace engine
