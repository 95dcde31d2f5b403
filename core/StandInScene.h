#pragma once
// A placeholder for a scene that is not built yet: a layer that shows the scene's
// name, so the router and the menus can already go everywhere.

#include <string>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

class StandInScene : public engine::Layer {
public:
    // A new scene holding one stand-in layer named sceneName; logs "stand-in scene: <name>".
    static engine::ScenePtr createScene(const std::string& sceneName);

    explicit StandInScene(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool init() override;
    const char* kindName() const override { return "StandInScene"; }
    const std::string& sceneName() const { return sceneName_; }

private:
    std::string sceneName_;
};
