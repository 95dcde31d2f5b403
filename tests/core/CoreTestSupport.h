#pragma once
// Shared set-up for the core tests: a recording host, the globals of a fresh
// process, and boot options for the whole game or for a blank running scene.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/HostChannel.h"
#include "bridge/RecordingHostChannel.h"
#include "core/AppDelegate.h"
#include "core/Globals.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"
#include "game/GameWiring.h"
#include "testkit/Harness.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForNewRun();
        host = std::make_shared<bridge::RecordingHostChannel>();
        bridge::setHostChannel(host);
    }
    void TearDown() override {
        bridge::setHostChannel(nullptr);
        resetGlobalsForNewRun();
    }

    static testkit::BootOptions gameOptions(int width, int height, std::string dataDir = {}) {
        testkit::BootOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.dataDir = std::move(dataDir);
        options.makeApplication = [] {
            wireGame();
            return std::make_unique<AppDelegate>();
        };
        return options;
    }

    std::shared_ptr<bridge::RecordingHostChannel> host;
};

// The whole game booted on a 1080 x 2340 phone, the splash running, and the host's
// record cleared of start-up's calls.
class BootedGameTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>(gameOptions(1080, 2340));
        host->clearCalls();
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }

    std::unique_ptr<testkit::Harness> harness;
};

// Engine services and an empty running scene, no game: for the helpers.
class BlankSceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        harness = std::make_unique<testkit::Harness>();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        harness.reset();
        CoreTest::TearDown();
    }

    // A node already in the running scene, so its actions advance.
    engine::NodePtr addNode() {
        engine::NodePtr node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    std::unique_ptr<testkit::Harness> harness;
    engine::ScenePtr scene;
};

// A folder that outlives one harness, for launches that must see each other's settings.
class KeptFolder {
public:
    KeptFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tumbleford-core-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~KeptFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
