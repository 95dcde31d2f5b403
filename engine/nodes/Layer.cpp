#include "engine/nodes/Layer.h"

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return makeNode<Scene>(); }

bool Scene::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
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
    if (layer) layer->setContentSize({width, height});
    return layer;
}

bool LayerColor::init() {
    if (!Layer::init()) return false;
    setColor({fillColor_.r, fillColor_.g, fillColor_.b});
    setOpacity(fillColor_.a);
    return true;
}

}  // namespace engine
