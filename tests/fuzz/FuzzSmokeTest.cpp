// A few thousand mutations of each seed file in tests/fuzz/corpus through every
// parser of outside input: none may crash, hang or throw. Under the sanitizer
// build this also catches reads out of bounds and undefined behaviour.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FuzzTargets.h"
#include "testkit/monkey/MonkeyRandom.h"

namespace {

// Each test here gives fuzz() a corpus folder name and a callback into one parser. fuzz() loads
// the seed files, parses them untouched, then an empty input, then 3000 results of mutate(), which
// copies a random seed and edits it one to eight times. The random generator starts from a fixed
// number, so a failing run number leads back to the same input as long as the seeds are loaded in
// the same order.
constexpr int kMutationsPerTarget = 3000;

using Bytes = std::vector<std::uint8_t>;

// The target's folder must exist, because this directory_iterator constructor throws when it
// cannot open it. The order of the entries is unspecified, so the seeds' indexes can differ
// between machines.
std::vector<Bytes> corpus(const std::string& target) {
    std::vector<Bytes> seeds;
    const std::filesystem::path folder = std::filesystem::path(TUMBLEFORD_TEST_SOURCE_DIR) / "fuzz/corpus" / target;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Flips, inserts, deletes, repeats, truncates and splices, as a coverage-blind fuzzer does.
Bytes mutate(const std::vector<Bytes>& seeds, testkit::MonkeyRandom& random) {
    // Needs at least one seed; fuzz() asserts that before its first call here.
    Bytes bytes = seeds[static_cast<std::size_t>(random.below(static_cast<int>(seeds.size())))];
    const int rounds = 1 + random.below(8);
    for (int round = 0; round < rounds; ++round) {
        const int size = static_cast<int>(bytes.size());
        // The position runs from 0 to size inclusive, so an insert can also append. Cases that
        // touch an existing byte wrap it with a modulo: with 5 bytes, position 5 becomes byte 0.
        // Their size check keeps that modulo from dividing by zero.
        const auto at = static_cast<std::size_t>(random.below(size + 1));
        switch (random.below(7)) {
            case 0:
                if (size > 0) bytes[at % bytes.size()] ^= static_cast<std::uint8_t>(1u << random.below(8));
                break;
            case 1: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random.below(256))); break;
            case 2:
                if (size > 0) bytes.erase(bytes.begin() + static_cast<long>(at % bytes.size()));
                break;
            case 3: {  // repeat a chunk
                const int length = random.below(std::min(size, 64) + 1);
                // A chunk that would run past the end is skipped: with 10 bytes, position 8 and
                // length 5, this round changes nothing.
                if (static_cast<int>(at) + length <= size) {
                    // The chunk is copied out first, since a vector must not be given a range of
                    // its own elements to insert.
                    Bytes chunk(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + length);
                    bytes.insert(bytes.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                }
                break;
            }
            // The position is at most the size, so this can shorten the input, even to nothing,
            // but not grow it.
            case 4: bytes.resize(at); break;
            case 5: {  // an interesting value: 0, 0xff, 0x7f, 0x80
                static const std::uint8_t values[] = {0, 0xff, 0x7f, 0x80, '"', '\\', '\n', '<', '>'};
                if (size > 0) bytes[at % bytes.size()] = values[random.below(9)];
                break;
            }
            case 6: {  // splice in the tail of another seed
                const Bytes& other = seeds[static_cast<std::size_t>(random.below(static_cast<int>(seeds.size())))];
                const auto from = static_cast<std::size_t>(random.below(static_cast<int>(other.size()) + 1));
                bytes.resize(at);
                bytes.insert(bytes.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }
    return bytes;
}

void fuzz(const std::string& target, const std::function<void(const Bytes&)>& parse) {
    const std::vector<Bytes> seeds = corpus(target);
    ASSERT_FALSE(seeds.empty()) << "no seed files for " << target;
    for (const Bytes& seed : seeds) ASSERT_NO_THROW(parse(seed)) << target << " seed";
    parse({});
    testkit::MonkeyRandom random(0xf022);
    for (int run = 0; run < kMutationsPerTarget; ++run) {
        const Bytes input = mutate(seeds, random);
        ASSERT_NO_THROW(parse(input)) << target << " mutation " << run;
    }
}

TEST(FuzzSmoke, particleDescriptions) {
    fuzz("particles", [](const Bytes& b) { fuzz::particleDescription(b.data(), b.size()); });
}

TEST(FuzzSmoke, pngImages) {
    fuzz("png", [](const Bytes& b) { fuzz::pngImage(b.data(), b.size()); });
}

TEST(FuzzSmoke, assetManifests) {
    fuzz("manifest", [](const Bytes& b) { fuzz::assetManifest(b.data(), b.size()); });
}

TEST(FuzzSmoke, settingsFilesAndTheirFlushes) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's settings file.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tumbleford-fuzz-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    fuzz("settings", [&](const Bytes& b) { fuzz::settingsFile(b.data(), b.size(), folder.string()); });
    // A failed assertion inside fuzz() returns from fuzz() alone, so the folder is still removed.
    std::filesystem::remove_all(folder);
}

}  // namespace
