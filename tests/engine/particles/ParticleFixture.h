/*
 * Gives each particle test a running scene, an asset folder of its own and a log it can inspect.
 * Files and log are process-wide services, so SetUp remembers the current ones and installs its
 * own, and TearDown puts them back. A test builds a description text with describe(), stores it
 * with write() or addSystem(), and then lets time pass with tick().
 */
#pragma once
// A running scene, a fresh asset folder for description files, and a log that
// records, for tests of particle systems.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"
#include "tests/engine/services/TemporaryFolder.h"

namespace enginetest {

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        engine::TextureCache::instance().clear();
        // Remembered before it is replaced below, since TearDown needs the original.
        previousFiles_ = engine::services().files;
        auto files = std::make_shared<engine::FileUtils>();
        // The test's folder is the only root, so a name is found only if the test itself wrote
        // that file.
        files->setAssetRoots({folder_.path()});
        engine::services().files = files;
        previousSink_ = engine::logSink();
        engine::setLogSink(log);
        // Messages given once per name are remembered beyond a single test; without this, one
        // already given earlier would be missing from the log here.
        engine::resetLogOnce();

        auto& director = engine::Director::instance();
        director.setView(std::make_unique<engine::View>("particles", engine::Size{768, 1300}));
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        // Reset before the services go back, so anything the director still does on its way down
        // uses this test's files and log.
        engine::Director::reset();
        engine::TextureCache::instance().clear();
        engine::services().files = previousFiles_;
        engine::setLogSink(previousSink_);
        // Forgets the messages of this test too, so they are not held back afterwards.
        engine::resetLogOnce();
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) engine::Director::instance().tick();
    }

    // A description file: a plain finite system (0.5 s of emission, particles of
    // 1 s, 60 at most, size 8, opaque white) with the given keys changed.
    static std::string describe(const std::map<std::string, double>& numbers,
                                const std::map<std::string, std::string>& strings = {}) {
        std::map<std::string, double> values{
            {"emitterType", 0},        {"duration", 0.5},          {"maxParticles", 60},
            {"particleLifespan", 1},   {"startParticleSize", 8},   {"finishParticleSize", -1},
            {"startColorRed", 1},      {"startColorGreen", 1},     {"startColorBlue", 1},
            {"startColorAlpha", 1},    {"finishColorRed", 1},      {"finishColorGreen", 1},
            {"finishColorBlue", 1},    {"finishColorAlpha", 1},
        };
        // Replaces a default or adds a new key: maxParticles 30 takes the place of 60, while
        // emissionRate, which has no default, is added.
        for (const auto& [key, value] : numbers) values[key] = value;
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        // Integers such as emitterType are written as reals as well. std::to_string writes six
        // decimals without an exponent, so anything much smaller than 0.000001 turns into 0.
        for (const auto& [key, value] : values)
            xml += "  <key>" + key + "</key>\n  <real>" + std::to_string(value) + "</real>\n";
        // Strings go in without escaping, so a value containing < or & would break the XML.
        for (const auto& [key, value] : strings)
            xml += "  <key>" + key + "</key>\n  <string>" + value + "</string>\n";
        return xml + "</dict>\n</plist>\n";
    }

    void write(const std::string& name, const std::string& text) {
        engine::testing::TemporaryFolder::write(folder_.file(name), text);
    }

    // Writes the description and adds a system made from it to the scene.
    engine::ParticleSystemPtr addSystem(const std::string& name, const std::string& text) {
        // The file has to be there before create() looks for it by name.
        write(name, text);
        auto system = engine::ParticleSystem::create(name);
        scene->addChild(system);
        return system;
    }

    // A texture with pixels under that name, so particles can draw.
    static void addTexture(const std::string& name, int width, int height) {
        auto image = std::make_shared<engine::Image>(width, height);
        // 255 in every byte makes each pixel opaque white, so a particle's own colour is not
        // altered by the texture.
        std::fill(image->pixels.begin(), image->pixels.end(), std::uint8_t{255});
        engine::TextureCache::instance().add(std::make_shared<engine::Texture>(
            name, engine::Size(static_cast<float>(width), static_cast<float>(height)), image));
    }

    // Created with the fixture object, before SetUp installs it as the sink.
    std::shared_ptr<engine::RecordingLogSink> log = std::make_shared<engine::RecordingLogSink>();
    engine::ScenePtr scene;

private:
    // Belongs to the fixture object, which GoogleTest creates anew for each test, so files of one
    // test are not seen by the next.
    engine::testing::TemporaryFolder folder_;
    std::shared_ptr<engine::FileUtils> previousFiles_;
    std::shared_ptr<engine::LogSink> previousSink_;
};

}  // namespace enginetest
