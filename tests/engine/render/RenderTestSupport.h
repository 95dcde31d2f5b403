#pragma once
// Small helpers shared by the render tests: images from code, readable pixel
// comparisons, and a fixture that captures the log and points assets at a fresh folder.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"
#include "tests/engine/services/TemporaryFolder.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, const Color4B& colour) {
    return out << "(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a)
               << ")";
}

namespace testing {

inline Image uniformImage(int width, int height, Color4B premultiplied) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            pixel[0] = premultiplied.r;
            pixel[1] = premultiplied.g;
            pixel[2] = premultiplied.b;
            pixel[3] = premultiplied.a;
        }
    }
    return image;
}

// Every pixel different: red encodes the column, green the row.
inline Image coordinateImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            pixel[0] = static_cast<std::uint8_t>(10 + 30 * x);
            pixel[1] = static_cast<std::uint8_t>(10 + 30 * y);
            pixel[2] = 0;
            pixel[3] = 255;
        }
    }
    return image;
}

// Draw commands as nodes emit them: an image over its own size, or a solid quad.
inline DrawCommand imageCommand(std::shared_ptr<const Image> image, AffineTransform transform) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.size = Size(static_cast<float>(image->width), static_cast<float>(image->height));
    command.image = std::move(image);
    command.transform = transform;
    return command;
}

inline DrawCommand solidCommand(Size size, AffineTransform transform, Color4B colour) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Solid;
    command.size = size;
    command.transform = transform;
    command.solidColor = colour;
    return command;
}

inline Color4B pixelOf(const Image& image, int x, int y) {
    const std::uint8_t* pixel = image.pixel(x, y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Captures log lines and gives each test an empty asset folder as the only root.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = logSink();
        setLogSink(log_);
        resetLogOnce();
        auto assets = std::make_shared<FileUtils>();
        assets->setAssetRoots({folder_.path() + "/"});
        Services installed;
        installed.files = assets;
        installServices(installed);
    }
    void TearDown() override {
        installServices({});
        setLogSink(previousSink_);
        resetLogOnce();
    }

    std::string assetPath(const std::string& name) const { return folder_.file(name); }

    TemporaryFolder folder_;
    std::shared_ptr<RecordingLogSink> log_ = std::make_shared<RecordingLogSink>();
    std::shared_ptr<LogSink> previousSink_;
};

}  // namespace testing
}  // namespace engine
