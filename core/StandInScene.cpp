/*
 * Wraps a named layer in a new scene and shows that name as a label, logging it once the layer is
 * set up.
 */
#include "core/StandInScene.h"

#include "core/Globals.h"
#include "core/LabelHelpers.h"
#include "engine/services/Log.h"

engine::ScenePtr StandInScene::createScene(const std::string& sceneName) {
    engine::ScenePtr scene = engine::Scene::create();
    // If the layer cannot be made, the scene is returned empty rather than null, so a scene change
    // still has a target.
    if (auto layer = engine::makeNode<StandInScene>(sceneName)) scene->addChild(layer);
    return scene;
}

bool StandInScene::init() {
    if (!engine::Layer::init()) return false;
    setName(sceneName_);
    createLabelSystem(this, "stand-in: " + sceneName_, "Arial", 384, 650, 40, engine::Color3B::white(),
                      engine::kInvalidTag);
    // Raised like every scene layer, so the label sits mid-screen on any screen shape.
    setPositionY(HeightAdjust);
    engine::log("stand-in scene: %s", sceneName_.c_str());
    return true;
}
