/*
 * Checks the random generator against known numbers, from seeding through raw outputs to bounded
 * draws. Reseed turns a 32-bit seed into a 64-bit state, NextRandom advances that state and
 * returns its high word without the top bit, and RandomBelow reduces such an output to a range.
 * The clock is injected as a function returning seconds, so reseeding from time is repeatable
 * here. The cases rely on draw order, because each output depends on the state the previous one
 * left.
 */
#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The lambda holds its own copy of seconds, so it stays valid after this function returns.
RandomSource FixedClock(std::int64_t seconds) {
  return RandomSource([seconds] { return seconds; });
}

// The outputs are consecutive draws after a single reseed, so their order matters.
struct KnownSequence {
  std::uint32_t seed;
  std::uint64_t stateAfterReseed;
  std::vector<std::int32_t> outputs;
};

TEST(RandomSourceTest, ReseedThenNextRandomGivesKnownSequences) {
  const std::vector<KnownSequence> cases = {
      {0, 1, {346, 13854878, 1621890440}},
      {1, 22695478, {1410184549, 672584604, 1915668986}},
  };
  for (const KnownSequence& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomSource random = FixedClock(0);
    random.Reseed(c.seed);
    EXPECT_EQ(random.State(), c.stateAfterReseed);
    for (const std::int32_t expected : c.outputs) EXPECT_EQ(random.NextRandom(), expected);
  }
}

// The clock reads 0, yet the state is the one seed 1 gives, not seed 0's state of 1: construction
// does not seed from the clock.
TEST(RandomSourceTest, StartsAsAfterReseedOne) {
  RandomSource random = FixedClock(0);
  EXPECT_EQ(random.State(), 22695478u);
  EXPECT_EQ(random.NextRandom(), 1410184549);
}

// Compares all 64 bits, including the low word that no output shows. The high word 0x15A is 346,
// seed 0's first output.
TEST(RandomSourceTest, NextRandomCarriesTheIncrementIntoTheHighWord) {
  RandomSource random = FixedClock(0);
  random.Reseed(0);
  random.NextRandom();
  EXPECT_EQ(random.State(), 0x0000015A00004E36u);
}

// Outputs whose new high word has its top bit set: the output is that word without it, and the
// state keeps it for the next step.
TEST(RandomSourceTest, OutputsDropTheTopBitOfTheHighWord) {
  // For example, high word 0xE0AC1588 loses 0x80000000 and comes out as 0x60AC1588, which is
  // 1621890440.
  struct Step {
    std::uint32_t highWord;
    std::int32_t output;
  };
  struct Case {
    std::uint32_t seed;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {0,
       {{0x0000015A, 346},
        {0x00D3689E, 13854878},
        {0xE0AC1588, 1621890440},
        {0xB0A77B1C, 816282396}}},
      {0xFFFFFFFF,
       {{0x2BF29B83, 737319811},
        {0xF1745499, 1903449241},
        {0x53EF40A3, 1408188579},
        {0x860199B0, 100768176}}},
      {1765843200, {{0xF878E9E6, 2021190118}, {0x8E991BB1, 244915121}, {0x08A9C0C0, 145342656}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomSource random = FixedClock(0);
    random.Reseed(c.seed);
    for (const Step& step : c.steps) {
      EXPECT_EQ(random.NextRandom(), step.output);
      EXPECT_EQ(random.State() >> 32, step.highWord);
    }
  }
}

// A negative bound gives the same 49 as 150, since the remainder takes the dividend's sign. A
// bound above the output returns it whole.
TEST(RandomSourceTest, RandomBelowTakesTheRemainder) {
  struct Case {
    std::int32_t n;
    std::int32_t expected;
  };
  // The first output after Reseed(1) is 1410184549.
  for (const Case c :
       {Case{150, 49}, Case{13, 7}, Case{1, 0}, Case{-150, 49}, Case{2147483647, 1410184549}}) {
    SCOPED_TRACE(c.n);
    RandomSource random = FixedClock(0);
    random.Reseed(1);
    EXPECT_EQ(random.RandomBelow(c.n), c.expected);
  }
}

// A bound of zero cannot be divided by, so it yields 0 without using up a draw; the next output is
// still seed 1's first.
TEST(RandomSourceTest, RandomBelowZeroLeavesTheStateAlone) {
  RandomSource random = FixedClock(0);
  random.Reseed(1);
  EXPECT_EQ(random.RandomBelow(0), 0);
  EXPECT_EQ(random.State(), 22695478u);
  EXPECT_EQ(random.NextRandom(), 1410184549);
}

TEST(RandomSourceTest, ReseedFromClockUsesTheSecondsModulo2To32) {
  struct Case {
    std::int64_t seconds;
    std::uint32_t seed;
  };
  for (const Case c : {Case{1765843200, 1765843200u}, Case{(std::int64_t{1} << 32) + 5, 5u},
                       Case{-1, 0xFFFFFFFFu}}) {
    SCOPED_TRACE(c.seconds);
    RandomSource fromClock = FixedClock(c.seconds);
    // Moves the state on first, so the match below shows that reseeding replaces the old state
    // entirely.
    fromClock.NextRandom();
    fromClock.ReseedFromClock();
    RandomSource direct = FixedClock(0);
    direct.Reseed(c.seed);
    EXPECT_EQ(fromClock.State(), direct.State());
  }
}

TEST(RandomSourceTest, ReseedsWithinOneSecondRepeatTheFirstOutput) {
  std::int64_t now = 1765843200;
  // Captured by reference, so the later increment of now reaches the generator's clock.
  RandomSource random([&now] { return now; });
  random.ReseedFromClock();
  const std::int32_t first = random.NextRandom();
  // A second draw moves past the first output, so only the reseed can bring it back.
  random.NextRandom();
  random.ReseedFromClock();
  EXPECT_EQ(random.NextRandom(), first);
  ++now;
  random.ReseedFromClock();
  EXPECT_NE(random.NextRandom(), first);
}

}  // namespace
