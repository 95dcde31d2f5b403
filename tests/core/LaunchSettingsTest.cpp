// The settings each launch leaves on disk, and the order of its writes and flushes:
// the host reads the same file, so what is flushed when matters.
#include <map>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/LaunchSettings.h"
#include "core/SettingsKeys.h"
#include "engine/services/SettingsStore.h"

namespace {

// Checks the launch settings at two levels. The order tests hand writeLaunchSettings a store that
// logs each write and flush as text, and compare the whole log. The other test boots the full game
// twice on one folder and reads the settings file through a separate store, so it sees only what
// reached the disk.
class RecordingLaunchStore : public LaunchSettingsStore {
public:
    explicit RecordingLaunchStore(bool firstTimeDone) : firstTimeDone_(firstTimeDone) {}
    // Other keys read as false whatever was written, so the constructor argument alone decides
    // which launch is played out.
    bool getBool(const std::string& key) override { return key == "IsFirstTime" && firstTimeDone_; }
    void setBool(const std::string& key, bool value) override { steps.push_back(key + "=" + (value ? "1" : "0")); }
    void setFloat(const std::string& key, float value) override {
        // std::to_string prints six decimals, which is why the expected text for 1.0 is 1.000000.
        steps.push_back(key + "=" + std::to_string(value));
    }
    void flush() override { steps.push_back("flush"); }

    std::vector<std::string> steps;

private:
    bool firstTimeDone_;
};

// isAdLoaded is written after the first flush and gets a flush of its own, so these two steps
// cannot be merged without failing the comparison.
const std::vector<std::string> everyLaunch = {
    "WatchAdLevel9=1", "WatchAdLevel10=1", "AdScaleRatio=1.000000", "flush", "isAdLoaded=0", "flush",
};

TEST(LaunchSettingsOrder, FirstLaunchFlushesTheLevelFlagsBeforeTheEveryLaunchKeys) {
    RecordingLaunchStore store(false);
    writeLaunchSettings(store);

    std::vector<std::string> expected = {"IsFirstTime=1"};
    for (int level = 1; level <= 8; ++level) expected.push_back("WatchAdLevel" + std::to_string(level) + "=1");
    // Levels 9 and 10 are first written as closed, then opened by the every-launch keys that
    // follow, so they too end at 1.
    expected.insert(expected.end(), {"WatchAdLevel9=0", "WatchAdLevel10=0", "flush"});
    expected.insert(expected.end(), everyLaunch.begin(), everyLaunch.end());
    EXPECT_EQ(store.steps, expected);
}

TEST(LaunchSettingsOrder, LaterLaunchesWriteOnlyTheEveryLaunchKeys) {
    RecordingLaunchStore store(true);
    writeLaunchSettings(store);
    EXPECT_EQ(store.steps, everyLaunch);
}

class LaunchSettingsTest : public CoreTest {};

TEST_F(LaunchSettingsTest, FirstLaunchOpensAllLevelsAndSecondKeepsWhatChangedSince) {
    KeptFolder folder;
    // The path is empty when the folder could not be created, and the launches would then have no
    // place of their own.
    ASSERT_FALSE(folder.path().empty());
    const std::string file = folder.path() + "/settings.txt";

    {
        testkit::Harness harness(gameOptions(1080, 2340, folder.path()));
        // Read back from disk: flushed, not just held in memory.
        engine::SettingsStore onDisk(file);
        EXPECT_TRUE(onDisk.getBool("IsFirstTime"));
        for (int level = 1; level <= 10; ++level)
            EXPECT_TRUE(onDisk.getBool(settings_keys::levelFlag(level))) << "level " << level;
        EXPECT_FALSE(onDisk.getBool(settings_keys::levelFlag(0)));
        // The default of -1 would show up here if the key were missing.
        EXPECT_FLOAT_EQ(onDisk.getFloat("AdScaleRatio", -1), 1.0f);
        EXPECT_TRUE(onDisk.contains("isAdLoaded"));
        // Asking with a default of true means that false can only come from a stored value.
        EXPECT_FALSE(onDisk.getBool("isAdLoaded", true));

        // What the player and the host change between two runs.
        engine::SettingsStore& store = harness.settings();
        store.setBool("WatchAdLevel3", false);
        store.setBool("WatchAdLevel9", false);
        store.setBool("WatchAdLevel10", false);
        store.setBool("isAdLoaded", true);
        store.setFloat("AdScaleRatio", 2.5f);
        store.setBool("WatchAdShowSuccessFully", true);
        // The second launch knows these changes only through the file, so the test cannot go on if
        // they were not written.
        ASSERT_TRUE(store.flush());
    }

    // The first harness was destroyed at the end of its block. With the globals reset as well,
    // only the folder carries over to the second launch.
    resetGlobalsForNewRun();
    testkit::Harness second(gameOptions(1080, 2340, folder.path()));
    engine::SettingsStore onDisk(file);
    EXPECT_TRUE(onDisk.getBool("IsFirstTime"));
    EXPECT_FALSE(onDisk.getBool("WatchAdLevel3")) << "the first-launch set-up must not run again";
    // Closed above like level 3, but open again, because levels 9 and 10 are among the keys
    // written at every launch.
    EXPECT_TRUE(onDisk.getBool("WatchAdLevel9"));
    EXPECT_TRUE(onDisk.getBool("WatchAdLevel10"));
    EXPECT_FLOAT_EQ(onDisk.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FALSE(onDisk.getBool("isAdLoaded", true));
    EXPECT_TRUE(onDisk.getBool("WatchAdShowSuccessFully")) << "start-up leaves the reward key alone";
}

}  // namespace
