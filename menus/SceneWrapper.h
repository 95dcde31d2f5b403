#pragma once
// The scene wrapper every menu class offers as createScene(): a new scene holding
// one new layer of that class, or no layer when its construction failed.

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

template <typename LayerType>
engine::ScenePtr wrapInScene() {
    engine::ScenePtr scene = engine::Scene::create();
    if (auto layer = engine::makeNode<LayerType>()) scene->addChild(layer);
    return scene;
}
