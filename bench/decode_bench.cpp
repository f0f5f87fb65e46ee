// Decoding speed: our reader against QImage's, on the same bytes in the same
// run, for the oak's size and a 12-megapixel photo-sized file, and a ladder
// of sizes showing the cost grows with the file.
//
// A 12-megapixel picture needs 48 MB, which malloc always maps afresh, and on
// a virtual machine faulting in fresh pages can cost more than decoding them.
// Each reader is therefore timed twice: with fresh memory as the program gets
// it, and with freed memory recycled, which leaves only the decoding.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/bmp_decoder.h"

namespace {

void Put(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

// A bottom-up 24-bit file with content that varies from pixel to pixel.
std::vector<std::byte> Bmp24(int width, int height) {
  const auto row_bytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
  const std::uint32_t image_bytes = row_bytes * static_cast<std::uint32_t>(height);
  std::vector<std::byte> out;
  out.reserve(54 + image_bytes);
  out.push_back(std::byte{'B'});
  out.push_back(std::byte{'M'});
  Put(out, 54 + image_bytes, 4);
  Put(out, 0, 4);
  Put(out, 54, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(width), 4);
  Put(out, static_cast<std::uint32_t>(height), 4);
  Put(out, 1, 2);
  Put(out, 24, 2);
  Put(out, 0, 4);
  Put(out, image_bytes, 4);
  for (int i = 0; i < 4; ++i) Put(out, 0, 4);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245 + 12345;
      Put(out, static_cast<std::uint32_t>(x + y) ^ (noise >> 16), 3);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row_bytes; ++pad) {
      Put(out, 0, 1);
    }
  }
  return out;
}

// While alive, big blocks come from the heap and stay there once freed.
class RecycledMemory {
 public:
  explicit RecycledMemory(bool on) : on_(on) {
    if (!on_) return;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
  }
  RecycledMemory(const RecycledMemory&) = delete;
  RecycledMemory& operator=(const RecycledMemory&) = delete;
  ~RecycledMemory() {
    if (!on_) return;
    mallopt(M_MMAP_MAX, 65536);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
  }

 private:
  bool on_;
};

void Ours(benchmark::State& state, const std::vector<std::byte>& file) {
  for (auto _ : state) {
    picture::Bitmap bitmap = picture::DecodeBmp(file);
    benchmark::DoNotOptimize(bitmap.pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void Qt(benchmark::State& state, const std::vector<std::byte>& file) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<qsizetype>(file.size()));
  for (auto _ : state) {
    QImage image;
    if (!image.loadFromData(bytes, "BMP")) state.SkipWithError("QImage refused the file");
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void OakOurs(benchmark::State& state) {
  const std::vector<std::byte> file = Bmp24(1017, 633);
  const RecycledMemory memory(state.range(0) != 0);
  Ours(state, file);
}
void OakQImage(benchmark::State& state) {
  const std::vector<std::byte> file = Bmp24(1017, 633);
  const RecycledMemory memory(state.range(0) != 0);
  Qt(state, file);
}
void Photo4000x3000Ours(benchmark::State& state) {
  const std::vector<std::byte> file = Bmp24(4000, 3000);
  const RecycledMemory memory(state.range(0) != 0);
  Ours(state, file);
}
void Photo4000x3000QImage(benchmark::State& state) {
  const std::vector<std::byte> file = Bmp24(4000, 3000);
  const RecycledMemory memory(state.range(0) != 0);
  Qt(state, file);
}

void SquareOurs(benchmark::State& state) {
  const auto side = static_cast<int>(state.range(0));
  const std::vector<std::byte> file = Bmp24(side, side);
  const RecycledMemory memory(true);
  Ours(state, file);
  state.SetComplexityN(static_cast<std::int64_t>(file.size()));
}

BENCHMARK(OakOurs)->ArgName("recycled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OakQImage)->ArgName("recycled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Photo4000x3000Ours)->ArgName("recycled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Photo4000x3000QImage)->ArgName("recycled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SquareOurs)
    ->RangeMultiplier(2)
    ->Range(256, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
