// The screenshot the host shares: saved first, as RGB, and shared only when saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "RecordingHostFixture.h"
#include "bridge/demoClass.h"
#include "engine/render/PngCodec.h"
#include "engine/services/Services.h"
#include "tests/bridge/ScratchFolder.h"

namespace {

// Drives demoClass::ShareScreen with a chosen capture function and checks both ends of it: the PNG
// on disk and the calls the recording host received. The fixture points the engine's file service
// at a scratch folder before each test, so Image_Save.png lands where the test can open it. The
// pixels are checked through the decoder, but the colour type is read from the raw bytes, since it
// belongs to the stored file.
engine::Image filled(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    engine::Image image(768, 1300);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            pixel[0] = red, pixel[1] = green, pixel[2] = blue, pixel[3] = 255;
        }
    return image;
}

// Byte 25 of a PNG is the colour type of its header chunk; 2 is RGB without alpha.
int pngColourType(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[26] = {};
    file.read(header, sizeof header);
    // A file that is absent or shorter than 26 bytes leaves the stream failed, so the result is
    // -1, which matches no colour type.
    return file ? header[25] : -1;
}

class ShareScreenTest : public RecordingHostTest {
protected:
    void SetUp() override {
        RecordingHostTest::SetUp();
        folder = freshScratchFolder();
        engine::Services services;
        services.files = std::make_shared<engine::FileUtils>();
        services.files->setWritablePath(folder.string() + "/");
        engine::installServices(services);
    }
    void TearDown() override {
        // The capture function and the services outlive the fixture object, so both are cleared
        // here before the next test.
        demoClass::setScreenCapture(nullptr);
        engine::installServices({});
        std::filesystem::remove_all(folder);
        RecordingHostTest::TearDown();
    }

    // Built with the fixture object, before SetUp runs, so it holds the class path current at that
    // moment. The argument is the bare file name, without the folder.
    const bridge::HostCall shareCall{AppActivityClassName, "ShareDialog", "(Ljava/lang/String;)V",
                                     {std::string("Image_Save.png")}};
    std::filesystem::path folder;
};

}  // namespace

TEST_F(ShareScreenTest, SavesAnRgbPictureThenSharesItsBareName) {
    demoClass::setScreenCapture([] { return filled(200, 40, 10); });
    demoClass::ShareScreen();

    std::filesystem::path saved = folder / "Image_Save.png";
    EXPECT_EQ(pngColourType(saved), 2);
    std::optional<engine::Image> image = engine::PngCodec::readFile(saved.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 768);
    EXPECT_EQ(image->height, 1300);
    EXPECT_EQ(image->pixel(10, 10)[0], 200);
    // Comparing the whole list also rules out a second share or any other host call.
    EXPECT_EQ(host->calls(), std::vector<bridge::HostCall>{shareCall});
}

TEST_F(ShareScreenTest, ASecondShareOverwritesTheSameFile) {
    demoClass::setScreenCapture([] { return filled(200, 40, 10); });
    demoClass::ShareScreen();
    demoClass::setScreenCapture([] { return filled(5, 90, 250); });
    demoClass::ShareScreen();

    std::optional<engine::Image> image = engine::PngCodec::readFile((folder / "Image_Save.png").string());
    ASSERT_TRUE(image);
    // Blue tells the two pictures apart: 10 in the first, 250 in the second.
    EXPECT_EQ(image->pixel(0, 0)[2], 250);
    EXPECT_EQ(host->countOf("ShareDialog"), 2u);
    // Only the picture itself is left behind, no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// Catches sharing a stale (or absent) picture when this one was never written.
TEST_F(ShareScreenTest, NothingIsSharedWithoutAGoodSave) {
    struct Case {
        const char* name;
        demoClass::ScreenCapture capture;
        bool writableFolderExists;
    };
    const Case cases[] = {
        {"no capture installed", nullptr, true},
        {"capture failed", [] { return std::optional<engine::Image>(); }, true},
        {"empty picture", [] { return std::optional<engine::Image>(engine::Image()); }, true},
        {"writable folder gone", [] { return filled(1, 2, 3); }, false},
    };
    for (const Case& c : cases) {
        // The folder is not made again, so the row that removes it has to come last.
        if (!c.writableFolderExists) std::filesystem::remove_all(folder);
        demoClass::setScreenCapture(c.capture);
        demoClass::ShareScreen();
        // The record is not cleared between rows: a share in one row would also fail the rows
        // after it.
        EXPECT_EQ(host->countOf("ShareDialog"), 0u) << c.name;
    }
}
