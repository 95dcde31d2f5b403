#pragma once
// The scene wrapper every scene class offers as createScene(): a new scene holding
// one new layer of that class, or an empty scene when the layer fails to build.
//   static engine::ScenePtr createScene() { return sceneWith<BathViewPart1>(); }

#include <utility>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

template <typename Activity, typename... Args>
engine::ScenePtr sceneWith(Args&&... args) {
    engine::ScenePtr scene = engine::Scene::create();
    if (auto layer = engine::makeNode<Activity>(std::forward<Args>(args)...)) scene->addChild(layer);
    return scene;
}
