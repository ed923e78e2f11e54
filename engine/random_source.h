#pragma once

#include <cstdint>
#include <functional>

// The one pseudo-random generator: a 64-bit linear congruential generator whose state is
// seeded through a 32-bit one. For a given seed the sequence of outputs is fixed.
class RandomSource {
 public:
  // Seconds since 1970-01-01 00:00:00 UTC.
  using Clock = std::function<std::int64_t()>;

  // The state starts as after Reseed(1). clock is what ReseedFromClock reads.
  explicit RandomSource(Clock clock);

  // Low word = seed, high word = 0, then the low word takes one 32-bit step.
  void Reseed(std::uint32_t seed);
  // Takes one 64-bit step and returns bits 32-62 of the new state: 0 ... 2147483647.
  std::int32_t NextRandom();
  // NextRandom() mod n; for n == 0 returns 0 and leaves the state as it was.
  std::int32_t RandomBelow(std::int32_t n);
  // Reseeds with the clock's seconds taken mod 2^32.
  void ReseedFromClock();

  std::uint64_t State() const { return state_; }

 private:
  Clock clock_;
  std::uint64_t state_ = 0;
};
