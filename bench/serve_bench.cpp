// Serving the largest file of the embedded front end: resolve, expand and
// type it with serve_asset, as the scheme handler does for every request.
// One benchmark iteration answers a batch of requests and times each one, so
// the figures are per request: the median and the worst of the batch.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "framework/assets.h"

namespace pelk::generated {
extern const framework::EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
}  // namespace pelk::generated

namespace {

using pelk::framework::Assets;
using pelk::framework::EmbeddedFile;

constexpr int kRequests = 1000;

const Assets& embedded_assets() {
  static const Assets assets(
      {pelk::generated::kEmbeddedFiles, pelk::generated::kEmbeddedFileCount});
  return assets;
}

// Largest by compressed size: the most bytes the decoder reads per request.
const EmbeddedFile& largest_file(const Assets& assets) {
  const auto files = assets.files();
  return *std::max_element(
      files.begin(), files.end(),
      [](const EmbeddedFile& a, const EmbeddedFile& b) { return a.size < b.size; });
}

void serve_largest_file(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Assets& assets = embedded_assets();
  const EmbeddedFile& file = largest_file(assets);
  const std::string path(file.key);
  std::vector<double> micros(kRequests);
  std::size_t expanded = 0;

  for (auto _ : state) {
    for (double& taken : micros) {
      const auto start = Clock::now();
      auto served = pelk::framework::serve_asset(assets, path);
      const auto end = Clock::now();
      benchmark::DoNotOptimize(served);
      if (!served || served->key != path) {
        state.SkipWithError("the largest file did not come back");
        return;
      }
      expanded = served->bytes.size();
      taken = std::chrono::duration<double, std::micro>(end - start).count();
    }
  }

  std::sort(micros.begin(), micros.end());
  state.SetLabel(path);
  state.counters["requests"] = kRequests;
  state.counters["median_us"] = (micros[kRequests / 2 - 1] + micros[kRequests / 2]) / 2;
  state.counters["worst_us"] = micros.back();
  state.counters["compressed_KiB"] = static_cast<double>(file.size) / 1024;
  state.counters["expanded_KiB"] = static_cast<double>(expanded) / 1024;
}

BENCHMARK(serve_largest_file)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
