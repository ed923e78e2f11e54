// Decoding all 75 pictures the program carries, as the window does on its first paint.
// The "per_picture" column is the time one picture takes.

#include <benchmark/benchmark.h>

#include <vector>

#include "assets/pictures.h"
#include "jpeg/jpeg_decoder.h"

namespace {

std::vector<QByteArray> AllJpegPictures() {
  std::vector<QByteArray> pictures = {ReadResource(BannerPicturePath())};
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    pictures.push_back(ReadResource(FieldPicturePath(n)));
    pictures.push_back(ReadResource(LitFieldPicturePath(n)));
  }
  return pictures;
}

void DecodeAllPictures(benchmark::State& state) {
  const std::vector<QByteArray> pictures = AllJpegPictures();
  for (auto _ : state) {
    for (const QByteArray& bytes : pictures) benchmark::DoNotOptimize(DecodeJpeg(bytes));
  }
  const auto decoded = static_cast<double>(state.iterations() * pictures.size());
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["per_picture"] =
      benchmark::Counter(decoded, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DecodeAllPictures)->Unit(benchmark::kMicrosecond);

}  // namespace
