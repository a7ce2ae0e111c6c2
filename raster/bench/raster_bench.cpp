// Block transfers, clipped copies, region building and picture shrinking at screen sizes, each
// next to the plain memory operation it should be measured against.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "raster/blit.h"
#include "raster/picture.h"
#include "raster/region.h"

namespace {

using raster::Bitmap;
using raster::Point;
using raster::Rect;
using raster::Region;

// A linear congruential step gives the same pseudo-random content on every run; shifting by 8
// keeps only 24 bits, so the X byte is always 0.
Bitmap Noise(int w, int h) {
  Bitmap b(w, h);
  uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, (s = s * 134775813u + 1u) >> 8);
  return b;
}

// Pixels of the region on a 1920 x 1080 frame.
size_t Area(const Region& region) {
  size_t n = 0;
  // Clipping to the frame first means pixels of the region outside the frame are not counted.
  for (const Rect& rect : (region & Region::FromRect({0, 0, 1920, 1080})).Rects()) n += size_t(rect.Right - rect.Left) * size_t(rect.Bottom - rect.Top);
  return n;
}

// The "Triangles" grid of the polygon family at one step: 50 right triangles with legs lx × ly
// on a 7 × 7 grid, plus the first one repeated.
std::vector<raster::Triangle> GridTriangles(int w, int h, int lx, int ly) {
  std::vector<raster::Triangle> triangles;
  // The right angle sits at (x, y), with one leg ly down and one leg lx to the right.
  auto tri = [&](int x, int y) { triangles.push_back({{x, y}, {x, y + ly}, {x + lx, y}}); };
  // This duplicates the grid's c = 0, r = 0 triangle, giving 1 + 49 = 50 triangles.
  tri(0, 0);
  for (int c = 0; c <= 6; ++c)
    for (int r = 0; r <= 6; ++r) tri(c * w / 6, r * h / 6);
  return triangles;
}

std::vector<Region> GridTriangleRegions(int w, int h, int lx, int ly) {
  std::vector<Region> parts;
  for (const raster::Triangle& t : GridTriangles(w, h, lx, ly)) {
    const Point corners[] = {t.A, t.B, t.C};
    parts.push_back(Region::FromPolygon(corners, raster::FillMode::Winding));
  }
  return parts;
}

Region UniteOneByOne(const std::vector<Region>& parts) {
  // Requires a non-empty vector; GridTriangles always yields 50 parts.
  Region all = parts.front();
  // Each step unites the next triangle with the whole region accumulated so far.
  for (size_t k = 1; k < parts.size(); ++k) all |= parts[k];
  return all;
}

void BM_Memcpy(benchmark::State& state) {
  // Four bytes per pixel: 1920 × 1080 gives 8,294,400 bytes.
  const size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
  std::vector<char> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    // Stops the compiler from treating the copy as dead.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Memcpy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_CopyRectFullFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const Bitmap src = Noise(w, h);
  Bitmap dst(w, h);
  for (auto _ : state) {
    // Unclipped, equal sizes, two bitmaps: CopyRect takes its CopyPlain path.
    raster::CopyRect(dst, {0, 0, w, h}, src, {0, 0, w, h});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(BM_CopyRectFullFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_FillRectFullFrame(benchmark::State& state) {
  Bitmap dst(1920, 1080);
  for (auto _ : state) {
    raster::FillRect(dst, {0, 0, 1920, 1080}, 0x123456);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRectFullFrame)->Unit(benchmark::kMicrosecond);

void BM_StretchOneColumnFullFrame(benchmark::State& state) {
  const Bitmap src = Noise(1920, 1080);
  Bitmap dst(1920, 1080);
  for (auto _ : state) {
    // A one-pixel-wide source stretched across the frame: CopyMapped fills each destination row
    // with a single pixel.
    raster::CopyRect(dst, {0, 0, 1920, 1080}, src, {700, 0, 701, 1080});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchOneColumnFullFrame)->Unit(benchmark::kMicrosecond);

void BM_StretchOneRowFullFrame(benchmark::State& state) {
  const Bitmap src = Noise(1920, 1080);
  Bitmap dst(1920, 1080);
  for (auto _ : state) {
    // The widths match, so every row is a plain memcpy of source row 500, stretched only
    // vertically.
    raster::CopyRect(dst, {0, 0, 1920, 1080}, src, {0, 500, 1920, 501});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchOneRowFullFrame)->Unit(benchmark::kMicrosecond);

// memcpy of as many bytes as a clipped copy writes, in rows of the frame's width.
void MemcpyBytes(benchmark::State& state, size_t bytes) {
  // Both buffers are written at construction, so their pages are mapped before timing.
  std::vector<char> a(bytes, 1), b(bytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::ClobberMemory();
  }
  // A counter rather than bytes processed, to read beside CopyThrough's count.
  state.counters["bytes"] = double(bytes);
}

void CopyThrough(benchmark::State& state, const Region& clip) {
  const Bitmap src = Noise(1920, 1080);
  Bitmap dst(1920, 1080);
  // Using the clip's box as both rectangles makes the copy unstretched, so only the clip's bands
  // are walked.
  const Rect box = clip.Box();
  for (auto _ : state) {
    raster::CopyRect(dst, box, src, box, &clip);
    benchmark::ClobberMemory();
  }
  // Only pixels inside the frame are counted, matching what the copy can write.
  state.counters["bytes"] = double(Area(clip) * 4);
}

const Region& FullEllipse() {
  // Built once on first use and shared by the copy, byte and span benchmarks.
  static const Region r = Region::FromEllipse({0, 0, 1920, 1080});
  return r;
}
const Region& Triangles() {
  // Legs of 640 × 360, a third of the frame each way.
  static const Region r = Region::UnionOfTriangles(GridTriangles(1920, 1080, 640, 360));
  return r;
}

void BM_CopyThroughEllipse(benchmark::State& state) { CopyThrough(state, FullEllipse()); }
BENCHMARK(BM_CopyThroughEllipse)->Unit(benchmark::kMicrosecond);
void BM_MemcpyEllipseBytes(benchmark::State& state) { MemcpyBytes(state, Area(FullEllipse()) * 4); }
BENCHMARK(BM_MemcpyEllipseBytes)->Unit(benchmark::kMicrosecond);

// The same spans as the ellipse copy, each a memcpy, without the clip machinery.
void BM_MemcpyEllipseSpans(benchmark::State& state) {
  const Bitmap src = Noise(1920, 1080);
  Bitmap dst(1920, 1080);
  // The spans are computed outside the loop so only their copies are timed.
  const std::vector<Rect> rects = (FullEllipse() & Region::FromRect({0, 0, 1920, 1080})).Rects();
  for (auto _ : state) {
    for (const Rect& r : rects)
      for (int y = r.Top; y < r.Bottom; ++y)
        std::memcpy(dst.Row(y) + r.Left, src.Row(y) + r.Left, size_t(r.Right - r.Left) * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyEllipseSpans)->Unit(benchmark::kMicrosecond);

void BM_CopyThrough50Triangles(benchmark::State& state) { CopyThrough(state, Triangles()); }
BENCHMARK(BM_CopyThrough50Triangles)->Unit(benchmark::kMicrosecond);
void BM_Memcpy50TrianglesBytes(benchmark::State& state) { MemcpyBytes(state, Area(Triangles()) * 4); }
BENCHMARK(BM_Memcpy50TrianglesBytes)->Unit(benchmark::kMicrosecond);

// Building the region of one "Triangles" step: legs from a ninth to two thirds of the frame.
// Compare with BM_CopyRectFullFrame/1920/1080.
void BM_Build50TrianglesOneByOne(benchmark::State& state) {
  // Keeps the frame's 16:9 shape: lx 213, 640 and 1280 give ly 119, 360 and 720.
  const int lx = int(state.range(0)), ly = lx * 9 / 16;
  // The per-triangle regions are built inside the loop, so their construction is timed along with
  // the union.
  for (auto _ : state) benchmark::DoNotOptimize(UniteOneByOne(GridTriangleRegions(1920, 1080, lx, ly)));
}
BENCHMARK(BM_Build50TrianglesOneByOne)->Arg(213)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

void BM_Build50TrianglesInOneScan(benchmark::State& state) {
  const int lx = int(state.range(0)), ly = lx * 9 / 16;
  // Only the single-scan union is timed; the triangles are built once.
  const std::vector<raster::Triangle> triangles = GridTriangles(1920, 1080, lx, ly);
  for (auto _ : state) benchmark::DoNotOptimize(Region::UnionOfTriangles(triangles));
}
BENCHMARK(BM_Build50TrianglesInOneScan)->Arg(213)->Arg(640)->Arg(1280)->Unit(benchmark::kMicrosecond);

const Bitmap& Photo() {
  // 24 million pixels, built once on first call and shared by both shrink benchmarks.
  static const Bitmap b = Noise(6000, 4000);
  return b;
}

void BM_ShrinkPhoto(benchmark::State& state) {
  const Bitmap& src = Photo();
  // 1620 × 1080 keeps the photo's 3:2 shape, about 3.7 source pixels per output pixel each way.
  for (auto _ : state) benchmark::DoNotOptimize(raster::Resample(src, 1620, 1080));
}
BENCHMARK(BM_ShrinkPhoto)->Unit(benchmark::kMillisecond);

// A plain two-dimensional box filter: every output pixel averages the source pixels whose
// centres fall in its footprint, no weights, no separation into passes.
Bitmap BoxReference(const Bitmap& src, int w, int h) {
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    // Row footprint [floor(y × H / h), floor((y + 1) × H / h)), in 64 bits so the product cannot
    // overflow: with H = 4000 and h = 1080, y = 0 covers rows 0..2 and y = 1 rows 3..6.
    const int y0 = int(int64_t(y) * src.Height() / h), y1 = int(int64_t(y + 1) * src.Height() / h);
    for (int x = 0; x < w; ++x) {
      // The same split across columns: 6000 over 1620 gives footprints of 3 or 4 columns.
      const int x0 = int(int64_t(x) * src.Width() / w), x1 = int(int64_t(x + 1) * src.Width() / w);
      uint32_t r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy) {
        const raster::Pixel* row = src.Row(sy);
        for (int sx = x0; sx < x1; ++sx) {
          r += raster::RedOf(row[sx]);
          g += raster::GreenOf(row[sx]);
          b += raster::BlueOf(row[sx]);
        }
      }
      // Here n is 9 to 16 pixels, so the sums stay far below 32-bit range.
      const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
      // Integer division truncates each average; PixelFromRgb leaves the X byte at 0.
      out.Set(x, y, raster::PixelFromRgb(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)));
    }
  }
  return out;
}

void BM_ShrinkPhotoBoxReference(benchmark::State& state) {
  const Bitmap& src = Photo();
  for (auto _ : state) benchmark::DoNotOptimize(BoxReference(src, 1620, 1080));
}
BENCHMARK(BM_ShrinkPhotoBoxReference)->Unit(benchmark::kMillisecond);

}  // namespace
