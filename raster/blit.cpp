#include "raster/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/pieces.h"
#include "raster/wide_math.h"

namespace raster {

namespace {

using detail::Box;

// Source pixel for each destination pixel of one axis. Destination pixel d.Lo + i takes source
// pixel s.Lo + k with k = i (or its mirror) for equal lengths, else the nearest source pixel to
// the centre of k: floor((2k + 1) × sourceLength / (2 × destinationLength)).
struct AxisMap {
  int64_t First = 0, Last = 0;  // destination pixels [First, Last) whose source exists
  std::vector<int32_t> Source;  // source pixel of First + j
};

AxisMap MapAxis(int64_t dLo, int64_t dLen, int64_t sLo, int64_t sLen, bool mirror, int64_t lo,
                int64_t hi, int64_t sourceLimit, bool clampSource) {
  AxisMap map;
  std::vector<int64_t> raw;
  raw.reserve(size_t(hi - lo));
  for (int64_t x = lo; x < hi; ++x) {
    const int64_t i = x - dLo;
    const int64_t k = mirror ? dLen - 1 - i : i;
    const int64_t offset = dLen == sLen ? k : sLen == 1 ? 0 : detail::FloorMulDiv(2 * k + 1, sLen, 2 * dLen);
    const int64_t source = sLo + offset;
    raw.push_back(clampSource ? std::clamp<int64_t>(source, 0, sourceLimit - 1) : source);
  }
  // The mapping is monotonic, so the destination pixels with a source form one run.
  size_t a = 0, b = raw.size();
  while (a < b && (raw[a] < 0 || raw[a] >= sourceLimit)) ++a;
  while (b > a && (raw[b - 1] < 0 || raw[b - 1] >= sourceLimit)) --b;
  map.First = lo + int64_t(a);
  map.Last = lo + int64_t(b);
  map.Source.reserve(b - a);
  for (size_t j = a; j < b; ++j) map.Source.push_back(int32_t(raw[j]));
  return map;
}

enum class RowKind { Plain, Mirror, Fill, Gather };

Rect CopyBoxes(Bitmap& dst, const Box& d, bool mirrorX, bool mirrorY, const Bitmap& src, Box s,
               const Region* clip) {
  if (d.Empty() || s.Empty() || dst.IsEmpty() || src.IsEmpty()) return Rect{};
  const int64_t dw = d.Right - d.Left, dh = d.Bottom - d.Top;
  const int64_t sw = s.Right - s.Left, sh = s.Bottom - s.Top;

  Box area = detail::Intersect(d, detail::BoxOf(dst.Bounds()));
  if (clip) area = detail::Intersect(area, detail::BoxOf(clip->Box()));
  if (area.Empty()) return Rect{};

  // Copying within one bitmap between overlapping areas reads from a snapshot of the source.
  Bitmap snapshot;
  const Bitmap* from = &src;
  if (&src == &dst && !detail::Intersect(d, s).Empty()) {
    const Box part = detail::Intersect(s, detail::BoxOf(src.Bounds()));
    if (part.Empty()) return Rect{};
    snapshot.SetSize(int32_t(part.Right - part.Left), int32_t(part.Bottom - part.Top));
    for (int64_t y = part.Top; y < part.Bottom; ++y) {
      std::memcpy(snapshot.Row(int32_t(y - part.Top)), src.Row(int32_t(y)) + part.Left,
                  snapshot.StrideBytes());
    }
    s = Box{s.Left - part.Left, s.Top - part.Top, s.Right - part.Left, s.Bottom - part.Top};
    from = &snapshot;
  }

  // A stretch whose source reaches past the source bitmap reads the nearest pixel inside it, so a
  // band smeared from a partly visible band still arrives; a plain copy writes only pixels whose
  // source exists.
  const bool stretch = dw != sw || dh != sh;
  const bool clampSource =
      stretch && !detail::Intersect(s, detail::BoxOf(from->Bounds())).Empty();
  const AxisMap cols = MapAxis(d.Left, dw, s.Left, sw, mirrorX, area.Left, area.Right,
                               from->Width(), clampSource);
  const AxisMap rows = MapAxis(d.Top, dh, s.Top, sh, mirrorY, area.Top, area.Bottom,
                               from->Height(), clampSource);
  if (cols.First >= cols.Last || rows.First >= rows.Last) return Rect{};

  RowKind kind = RowKind::Gather;
  if (sw == 1 || from->Width() == 1) kind = RowKind::Fill;
  else if (sw == dw) kind = mirrorX ? RowKind::Mirror : RowKind::Plain;

  const Box live{cols.First, rows.First, cols.Last, rows.Last};
  const int32_t* colSource = cols.Source.data() - cols.First;  // indexed by destination x
  detail::ChangedBox changed;
  int32_t previousSourceRow = -1;
  detail::ForEachPiecesBand(live, clip, [&](int32_t top, int32_t bottom, const Region::Span* pieces,
                                            size_t count) {
    const bool wholeRows = count == 1 && pieces[0].Left == live.Left && pieces[0].Right == live.Right;
    for (int32_t y = top; y < bottom; ++y) {
      const int32_t sourceRow = rows.Source[size_t(y - rows.First)];
      Pixel* out = dst.Row(y);
      // A row repeating the previous one's source is copied from the row already drawn.
      if (wholeRows && kind == RowKind::Gather && sourceRow == previousSourceRow && y > top) {
        std::memcpy(out + live.Left, dst.Row(y - 1) + live.Left,
                    size_t(live.Right - live.Left) * sizeof(Pixel));
        continue;
      }
      const Pixel* in = from->Row(sourceRow);
      for (size_t p = 0; p < count; ++p) {
        const int32_t x0 = pieces[p].Left, x1 = pieces[p].Right;
        const size_t n = size_t(x1 - x0);
        switch (kind) {
          case RowKind::Plain:
            std::memcpy(out + x0, in + colSource[x0], n * sizeof(Pixel));
            break;
          case RowKind::Mirror: {
            const Pixel* s0 = in + colSource[x0];
            for (size_t j = 0; j < n; ++j) out[x0 + int32_t(j)] = *(s0 - j);
            break;
          }
          case RowKind::Fill:
            detail::FillPixels(out + x0, n, in[colSource[x0]]);
            break;
          case RowKind::Gather:
            for (int32_t x = x0; x < x1; ++x) out[x] = in[colSource[x]];
            break;
        }
      }
      previousSourceRow = wholeRows ? sourceRow : -1;
    }
    changed.Add(top, bottom, pieces, count);
  });
  return changed.Result();
}

}  // namespace

Rect CopyRect(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect,
              const Region* clip) {
  return CopyBoxes(dst, detail::Covered(dstRect), dstRect.DescendingX() != srcRect.DescendingX(),
                   dstRect.DescendingY() != srcRect.DescendingY(), src, detail::Covered(srcRect),
                   clip);
}

Rect Draw(Bitmap& dst, int32_t x, int32_t y, const Bitmap& src) {
  const Box d{x, y, int64_t(x) + src.Width(), int64_t(y) + src.Height()};
  return CopyBoxes(dst, d, false, false, src, detail::BoxOf(src.Bounds()), nullptr);
}

Rect FillRect(Bitmap& dst, const Rect& r, Pixel color, const Region* clip) {
  Box area = detail::Intersect(detail::Covered(r), detail::BoxOf(dst.Bounds()));
  if (clip) area = detail::Intersect(area, detail::BoxOf(clip->Box()));
  if (area.Empty()) return Rect{};
  detail::ChangedBox changed;
  detail::ForEachPiecesBand(area, clip, [&](int32_t top, int32_t bottom,
                                            const Region::Span* pieces, size_t count) {
    for (int32_t y = top; y < bottom; ++y) {
      Pixel* row = dst.Row(y);
      for (size_t p = 0; p < count; ++p) {
        detail::FillPixels(row + pieces[p].Left, size_t(pieces[p].Right - pieces[p].Left), color);
      }
    }
    changed.Add(top, bottom, pieces, count);
  });
  return changed.Result();
}

Rect FillRegion(Bitmap& dst, const Region& region, Pixel color) {
  return FillRect(dst, dst.Bounds(), color, &region);
}

}  // namespace raster
