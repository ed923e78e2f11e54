#include "engine/random_source.h"

#include <utility>

namespace {

constexpr std::uint64_t kMultiplier64 = 0x0000015A00004E35;
constexpr std::uint32_t kMultiplier32 = 0x015A4E35;

}  // namespace

RandomSource::RandomSource(Clock clock) : clock_(std::move(clock)) {
  Reseed(1);
}

void RandomSource::Reseed(std::uint32_t seed) {
  // Unsigned arithmetic wraps mod 2^32, which is the step itself.
  state_ = static_cast<std::uint32_t>(seed * kMultiplier32 + 1u);
}

std::int32_t RandomSource::NextRandom() {
  state_ = state_ * kMultiplier64 + 1;  // wraps mod 2^64
  return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFF);
}

std::int32_t RandomSource::RandomBelow(std::int32_t n) {
  if (n == 0) return 0;
  // The output is never negative, so the remainder is not negative either, whatever n's sign.
  return NextRandom() % n;
}

void RandomSource::ReseedFromClock() {
  // Conversion to unsigned is taken mod 2^32, also for times before 1970.
  Reseed(static_cast<std::uint32_t>(clock_()));
}
