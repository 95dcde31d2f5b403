#pragma once
// A fresh engine with a running 768 x 1300 scene, for tests of the core rules.

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::TextureCache::instance().clear();
        engine::TextureCache::instance().setLoadPixels(false);
        auto& director = engine::Director::instance();
        director.setView(std::make_unique<engine::View>("test", engine::Size{768, 1300}));
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override { engine::Director::reset(); }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) engine::Director::instance().tick();
    }
    // A sprite of a given size with no image file behind it.
    std::shared_ptr<engine::Sprite> sprite(float width, float height) {
        std::string name = "fixture_" + std::to_string(static_cast<int>(width)) + "x" +
                           std::to_string(static_cast<int>(height)) + ".png";
        engine::TextureCache::instance().registerSize(name, {width, height});
        return engine::Sprite::create(name);
    }

    engine::ScenePtr scene;
};

}  // namespace enginetest
