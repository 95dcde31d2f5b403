// Scene shots feed the contact sheet: every scene that ran gets exactly one
// picture, in order, even one that left again after a single tick.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/activity/ActivityPopup.h"
#include "engine/app/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/render/PngCodec.h"
#include "platform/headless/SceneShots.h"
#include "testkit/Harness.h"

namespace shots_fixture {

// The layers are empty because only their class names count: the expected picture names, such as
// "01_SplashLayer.png", are built from them.
class SplashLayer : public engine::Layer {};
class HomeLayer : public engine::Layer {};
class PillowPopup : public ActivityPopup {};

// The picture is named after the layer put in here, not after the scene that wraps it.
engine::ScenePtr sceneWith(engine::NodePtr layer) {
    engine::ScenePtr scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace shots_fixture

namespace {

namespace fs = std::filesystem;
using namespace shots_fixture;

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SceneShotsTest : public ::testing::Test {
protected:
    // Clears the folder before and after each test, since a picture left by an earlier one would
    // spoil the exact file lists.
    SceneShotsTest() : game(makeOptions()) { fs::remove_all(folder); }
    ~SceneShotsTest() override { fs::remove_all(folder); }

    static testkit::BootOptions makeOptions() {
        testkit::BootOptions options;
        options.screenWidth = 54;
        options.screenHeight = 117;
        return options;
    }

    // Must be declared before folder, whose initialiser asks the running game for its data folder.
    testkit::Harness game;
    fs::path folder = fs::path(game.dataDir()) / "shots";
};

// Covers both moments at which a scene is shot: on leaving, if it never settled, and after
// settling, if it stays.
TEST_F(SceneShotsTest, ASceneReplacedAfterOneTickIsShotBeforeItLeavesAndTheNextAfterItSettles) {
    auto& director = engine::Director::instance();
    {
        shell::SceneShots shots(folder.string());
        director.runWithScene(sceneWith(engine::makeNode<SplashLayer>()));
        game.tick();
        director.replaceScene(sceneWith(engine::makeNode<HomeLayer>()));
        game.tick();
        // Home has had a single tick and is not settled yet, so only the splash that was replaced
        // has its picture.
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"01_SplashLayer.png"});
        game.advance(3);
        EXPECT_EQ(shots.written(), 2);
    }
    // Checked again after shots is gone: Home was already shot while running, so ending the watch
    // must not add a third picture.
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"01_SplashLayer.png", "02_HomeLayer.png"}));
    std::ifstream index(folder / "scenes.tsv");
    const std::string indexText((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    EXPECT_EQ(indexText, "01_SplashLayer.png\tSplashLayer\n02_HomeLayer.png\tHomeLayer\n");
    const auto size = engine::PngCodec::readSize((folder / "02_HomeLayer.png").string());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 54);
    EXPECT_EQ(size->height, 117);
}

// One tick is too short to settle, so the picture can only come from the end of the inner scope,
// where shots is destroyed.
TEST_F(SceneShotsTest, ASceneStillRunningAtTheEndIsShotOnceWhenWatchingStops) {
    engine::Director::instance().runWithScene(sceneWith(engine::makeNode<SplashLayer>()));
    {
        shell::SceneShots shots(folder.string());
        game.tick();
    }
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"01_SplashLayer.png"});
}

TEST_F(SceneShotsTest, PicturesThatCannotBeWrittenAreCountedNotReportedAsWritten) {
    // An ordinary file now holds the folder's path, so no picture can be created beneath it. The
    // temporary stream closes at the end of this statement.
    std::ofstream(folder.string()) << "a file where the folder should be";
    engine::Director::instance().runWithScene(sceneWith(engine::makeNode<SplashLayer>()));
    shell::SceneShots shots(folder.string());
    game.advance(2);
    EXPECT_EQ(shots.written(), 0);
    // finish() returns the number of pictures that failed, here the one scene, while written()
    // stays at 0.
    EXPECT_EQ(shots.finish(), 1);
    EXPECT_EQ(shots.finish(), 1) << "finishing twice takes no second picture";
}

TEST_F(SceneShotsTest, APopupThatSettlesInsideTheSceneGetsAPictureOfItsOwnAndOneThatClosesQuicklyNone) {
    auto& director = engine::Director::instance();
    auto home = engine::makeNode<HomeLayer>();
    shell::SceneShots shots(folder.string());
    director.runWithScene(sceneWith(home));
    game.advance(2);
    auto quick = engine::makeNode<PillowPopup>();
    home->addChild(quick);
    game.advance(1);
    // The first popup leaves after advance(1), before it settles, so the numbering below goes
    // straight from 01_HomeLayer to the second popup.
    quick->removeFromParent();
    game.advance(1);
    // Puts the popup one level deeper, under a plain layer, so the search has to go beyond the
    // direct children of the scene's layer.
    auto inner = engine::makeNode<engine::Layer>();
    home->addChild(inner);
    inner->addChild(engine::makeNode<PillowPopup>());
    // Brackets the settling time: no picture after 1.4, but one after 1.4 + 0.2 = 1.6.
    game.advance(1.4);
    EXPECT_EQ(shots.written(), 1) << "a popup is shot once it has settled";
    game.advance(0.2);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"01_HomeLayer.png", "02_PillowPopup.png"}));
    game.advance(3);
    EXPECT_EQ(shots.written(), 2) << "each popup once";
}

TEST(SceneShotFileNames, KeepOnlyCharactersEveryFileSystemTakes) {
    const std::pair<std::string, std::string> cases[] = {
        {"First_Screen", "First_Screen"},
        {"MainScreen (stand-in)", "MainScreen-stand-in"},
        {"a/b\\c:d", "a-b-c-d"},
        {"  ", "scene"},
        {"", "scene"},
    };
    for (const auto& [name, part] : cases) EXPECT_EQ(shell::fileNamePart(name), part) << name;
}

}  // namespace
