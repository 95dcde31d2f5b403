/*
 * Checks how encoder programs are run and what a pack looks like when none can be found. The first
 * test tells apart the three results of runProgram; the second empties the program search path,
 * writes a pack and expects the sounds to be there all the same, with one warning.
 */
#include "tools/pack/AudioEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/tools/ScratchFolder.h"
#include "tools/pack/PlaceholderPack.h"

namespace assets {
namespace {

TEST(AudioEncoder, TellsMissingProgramFromFailingOne) {
    std::string error;
    EXPECT_EQ(runProgram("tumbleford-no-such-encoder", {"x"}, error), EncodeResult::EncoderMissing);
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;
    // The standard utilities false and true do nothing but exit with failure and success, so they
    // stand for an encoder's two outcomes.
    EXPECT_EQ(runProgram("false", {}, error), EncodeResult::Failed);
    EXPECT_EQ(runProgram("true", {"an argument with blanks", "; rm -rf /"}, error), EncodeResult::Encoded);
}

// Hides every encoder for the test's length.
class NoEncodersOnPath {
public:
    NoEncodersOnPath() {
        // The value is copied before setenv runs, since that call may invalidate the pointer
        // getenv returned.
        if (const char* path = std::getenv("PATH")) saved_ = path;
        setenv("PATH", "/nonexistent", 1);
    }
    ~NoEncodersOnPath() {
        if (saved_) setenv("PATH", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};

TEST(AudioEncoder, WithoutLameThePackStillHasEverySoundAndSaysWhy) {
    ScratchFolder folder;
    std::string error;
    const auto manifest = AssetManifest::parse("sound \"popup in.mp3\"\nsound \"popup out.mp3\"\n", "t", &error);
    ASSERT_TRUE(manifest) << error;
    PackResult result;
    {
        // The inner block ends the object's life right after the pack is written, so PATH is back
        // before the checks; result is declared outside to survive it.
        NoEncodersOnPath hidden;
        result = writePlaceholderPack(*manifest, folder.path(), {});
    }
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.written, 2);
    const auto warning = std::find_if(result.warnings.begin(), result.warnings.end(),
                                      [](const std::string& text) { return text.find("lame") != std::string::npos; });
    ASSERT_NE(warning, result.warnings.end());
    EXPECT_EQ(std::count_if(result.warnings.begin(), result.warnings.end(),
                            [](const std::string& text) { return text.find("lame") != std::string::npos; }),
              1)
        << "said once, not once per sound";
    std::ifstream file(folder / "popup in.mp3", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // RIFF opens a WAV file, so the sound is stored unencoded under its .mp3 name.
    EXPECT_TRUE(bytes.starts_with("RIFF"));
}

}  // namespace
}  // namespace assets
