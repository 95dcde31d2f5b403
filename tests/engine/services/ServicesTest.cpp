/*
 * Checks what installServices puts behind the global accessors, both for empty slots and for
 * services a test supplies. Empty slots get working defaults, and the settings store takes its
 * place from the writable path of the installed files, or stays in memory when no folder was
 * given. The installation is global, so the fixture ends each test with an empty one.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/services/Log.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/RecordingLogSink.h"
#include "tests/engine/services/TemporaryFolder.h"

namespace engine {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override { installServices({}); }
};

TEST_F(ServicesTest, EmptySlotsGetUsableDefaults) {
    installServices({});
    // The default audio has to accept a name no asset stands behind.
    audio().playEffect("Anything.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(files().writablePath().back(), '/');
    EXPECT_EQ(settings().filePath(), "") << "no folder was given: the store lives in memory";
    // A range of one value gives a known result whatever the seed.
    EXPECT_EQ(random().uniformInt(3, 3), 3);
    rawRandom().next();

    // The default link opener writes a log line, so a recording sink is put in just around the
    // call.
    auto sink = std::make_shared<RecordingLogSink>();
    const auto previousSink = logSink();
    setLogSink(sink);
    links().open("https://example.org/more");
    setLogSink(previousSink);
    EXPECT_TRUE(sink->contains("open link: https://example.org/more"));
}

// Every run without a store of its own would otherwise read, and set aside, the one
// settings file in the shared temporary folder.
TEST_F(ServicesTest, DefaultsNeverTouchASettingsFileInTheSharedTemporaryFolder) {
    // Created before TMPDIR changes, so it lies in the usual temporary folder.
    testing::TemporaryFolder temporary;
    const char* previous = std::getenv("TMPDIR");
    // A later setenv may invalidate the text getenv points to, so it is copied now; afterwards the
    // pointer is only tested for null.
    const std::string previousTemporary = previous ? previous : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);
    std::filesystem::create_directories(temporary.file("tumbleford"));
    const std::string shared = temporary.file("tumbleford/settings.txt");
    testing::TemporaryFolder::write(shared, "another run's damaged settings");

    // Installed after TMPDIR has changed, so defaults that looked in the temporary folder would
    // find the damaged file.
    installServices({});
    settings().setBool("WatchAdLevel2", true);
    // A store in memory has nothing to write and still reports success.
    EXPECT_TRUE(settings().flush());
    EXPECT_FALSE(settings().getBool("IsFirstTime"));
    EXPECT_EQ(testing::TemporaryFolder::read(shared), "another run's damaged settings");
    EXPECT_FALSE(testing::TemporaryFolder::exists(shared + ".corrupt"));
    installServices({});

    // A variable that was not set is removed again, because an empty TMPDIR is not the same as
    // none.
    if (previous) setenv("TMPDIR", previousTemporary.c_str(), 1);
    else unsetenv("TMPDIR");
}

TEST_F(ServicesTest, InstalledServicesAreUsedAndTheStoreLivesInTheWritableFolder) {
    testing::TemporaryFolder folder;
    Services installed;
    installed.files = std::make_shared<FileUtils>();
    installed.files->setWritablePath(folder.path());
    // The concrete pointers are kept because openedLinks belongs to the recording type, and so
    // that the installed object can be compared by address.
    auto recordingAudio = std::make_shared<RecordingAudio>();
    auto recordingLinks = std::make_shared<RecordingLinkOpener>();
    installed.audio = recordingAudio;
    installed.links = recordingLinks;
    installServices(installed);

    EXPECT_EQ(&audio(), recordingAudio.get());
    // The writable path gains its slash in setWritablePath, so exactly one separates folder and
    // file name.
    EXPECT_EQ(settings().filePath(), folder.path() + "/settings.txt");
    links().open("market://details");
    EXPECT_EQ(recordingLinks->openedLinks(), std::vector<std::string>{"market://details"});
    EXPECT_EQ(services().links, installed.links);
}

}  // namespace
}  // namespace engine
