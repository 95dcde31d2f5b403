#pragma once
// A fresh engine with a running 768 x 1300 scene, images known by size only, and a
// helper that records what reaches a listener lying under the widgets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"

namespace widgettest {

class WidgetFixture : public ::testing::Test {
protected:
    // Tables of cases call SetUp and TearDown again for each row.
    void SetUp() override {
        belowTouches = 0;
        engine::Director::reset();
        engine::TextureCache::instance().clear();
        engine::TextureCache::instance().setLoadPixels(false);
        auto& director = engine::Director::instance();
        director.setView(std::make_unique<engine::View>("widgets", engine::Size{768, 1300}));
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::reset();
        engine::TextureCache::instance().clear();
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) engine::Director::instance().tick();
    }

    // Registers an image of that size and returns its name.
    static std::string image(float width, float height) {
        std::string name = "widget_" + std::to_string(static_cast<int>(width)) + "x" +
                           std::to_string(static_cast<int>(height)) + ".png";
        engine::TextureCache::instance().registerSize(name, {width, height});
        return name;
    }

    // A claiming listener under everything else in the scene: touches that fall
    // through reach it and count as one "below" each.
    void listenBelow() {
        below_ = engine::Node::create();
        scene->addChild(below_, -100);
        auto listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch&) {
            ++belowTouches;
            return true;
        };
        engine::EventDispatcher::instance().addListener(listener, below_.get());
    }

    void tap(engine::Vec2 point) {
        input.touchBegan(1, point);
        input.touchEnded(1, point);
    }

    engine::ScenePtr scene;
    engine::EventDispatcher& input = engine::EventDispatcher::instance();
    int belowTouches = 0;

private:
    engine::NodePtr below_;
};

}  // namespace widgettest
