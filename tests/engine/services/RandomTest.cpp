/*
 * Checks that Random and RawRandom give repeatable sequences, keep to their ranges and serve
 * forced or scripted values first. Most tests use fixed seeds and compare two generators or count
 * draws, so a run gives the same result each time. Forced values must leave the underlying
 * sequence where it was, otherwise a replay would drift after them.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

TEST(RandomTest, ForcedValuesComeFirstInOrderThenTheGenerator) {
    // Both generators share a seed, so plain shows what forced would have drawn without its queue.
    Random forced(7);
    Random plain(7);
    // -2 lies outside the 1 to 15 asked for below: forced values are not clamped to the range.
    forced.forceInts({3, 15, -2});
    forced.forceReals({0.5, 0.0});
    EXPECT_EQ(forced.uniformInt(1, 15), 3);
    EXPECT_EQ(forced.uniformInt(1, 15), 15);
    EXPECT_EQ(forced.uniformInt(1, 15), -2) << "a forced value is returned as given";
    EXPECT_EQ(forced.uniformReal(), 0.5);
    EXPECT_EQ(forced.uniformReal(), 0.0);
    // Forced draws use none of the generator's sequence.
    EXPECT_EQ(forced.uniformInt(1, 1000), plain.uniformInt(1, 1000));
    EXPECT_EQ(forced.uniformReal(), plain.uniformReal());
}

TEST(RandomTest, UniformIntReachesBothEndsAndNothingOutside) {
    struct Range {
        int low;
        int high;
    };
    // The widest range has 15 values, so 2000 draws hit each about 133 times, and the fixed seed
    // keeps the outcome repeatable. The range 5 to 5 covers a single possible value.
    for (Range range : {Range{1, 15}, Range{0, 1}, Range{-3, 3}, Range{5, 5}, Range{0, 2}}) {
        Random random(5489);
        std::map<int, int> hits;
        for (int draw = 0; draw < 2000; ++draw) {
            const int value = random.uniformInt(range.low, range.high);
            ASSERT_GE(value, range.low);
            ASSERT_LE(value, range.high);
            ++hits[value];
        }
        // Both ends count, so -3 to 3 needs 3 - (-3) + 1 = 7 different values.
        EXPECT_EQ(hits.size(), static_cast<std::size_t>(range.high - range.low + 1))
            << range.low << ".." << range.high << " reaches every value, both ends included";
    }
}

TEST(RandomTest, UniformIntCopesWithExtremeAndReversedBounds) {
    Random random(1);
    for (int draw = 0; draw < 100; ++draw) {
        // This range holds 2^32 values, a count that fits neither an int nor a 32-bit unsigned
        // number.
        const int wide = random.uniformInt(INT_MIN, INT_MAX);
        (void)wide;  // any int is in range; the point is no overflow or hang
        // Bounds in the wrong order are taken as 1 to 10.
        const int reversed = random.uniformInt(10, 1);
        EXPECT_GE(reversed, 1);
        EXPECT_LE(reversed, 10);
    }
}

TEST(RandomTest, UniformRealStaysBelowOne) {
    Random random(42);
    // Each starts at the far end, so the first draw replaces both.
    double smallest = 1.0;
    double largest = 0.0;
    for (int draw = 0; draw < 10000; ++draw) {
        const double value = random.uniformReal();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        smallest = std::min(smallest, value);
        largest = std::max(largest, value);
    }
    // Of 10000 even draws about 100 fall below 0.01 and as many above 0.99.
    EXPECT_LT(smallest, 0.01);
    EXPECT_GT(largest, 0.99);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random first(2024);
    Random second(99);
    // Seeding later must replace the state made from 99 completely.
    second.seed(2024);
    RawRandom rawFirst(3);
    RawRandom rawSecond(3);
    for (int draw = 0; draw < 200; ++draw) {
        // Whole and real draws alternate, so both kinds must advance the two generators by equal
        // steps.
        ASSERT_EQ(first.uniformInt(0, 1000), second.uniformInt(0, 1000));
        ASSERT_EQ(first.uniformReal(), second.uniformReal());
        ASSERT_EQ(rawFirst.next(), rawSecond.next());
    }
    Random other(2025);
    Random again(2024);
    std::vector<int> a;
    std::vector<int> b;
    for (int draw = 0; draw < 20; ++draw) {
        a.push_back(again.uniformInt(0, 1000));
        b.push_back(other.uniformInt(0, 1000));
    }
    EXPECT_NE(a, b);
}

// The Mersenne twister's published 10000th output for the default seed: a run
// must be the same on every platform, whatever its standard library.
TEST(RandomTest, RawRandomIsTheStandardTwisterAfterItsScript) {
    RawRandom raw(5489);
    raw.script({7u, 0xffffffffu});
    EXPECT_EQ(raw.next(), 7u);
    EXPECT_EQ(raw.next(), 0xffffffffu);
    std::uint32_t value = 0;
    // The scripted values used none of the twister's sequence, so these 10000 draws end exactly on
    // its 10000th output.
    for (int draw = 0; draw < 10000; ++draw) {
        value = raw.next();
    }
    EXPECT_EQ(value, 4123659995u);
}

}  // namespace
}  // namespace engine
