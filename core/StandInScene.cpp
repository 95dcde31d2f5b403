#include "core/StandInScene.h"

#include "engine/services/Log.h"

engine::ScenePtr StandInScene::createScene(const std::string& sceneName) {
    engine::ScenePtr scene = engine::Scene::create();
    if (auto layer = engine::makeNode<StandInScene>(sceneName)) scene->addChild(layer);
    return scene;
}

bool StandInScene::init() {
    if (!engine::Layer::init()) return false;
    setName(sceneName_);
    engine::log("stand-in scene: %s", sceneName_.c_str());
    return true;
}
