#include "raster/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/pieces.h"
#include "raster/wide_math.h"

namespace raster {

namespace {

using detail::Box;

// Room for n values, on the stack while n is small enough for a whole screen's row or column.
template <class T, size_t N>
class Scratch {
 public:
  T* Get(size_t n) {
    if (n <= N) return local_;
    heap_.resize(n);
    return heap_.data();
  }

 private:
  T local_[N];
  std::vector<T> heap_;
};

using MapStore = Scratch<int32_t, 4096>;

// Source pixel for each destination pixel of one axis. Destination pixel d.Lo + i takes source
// pixel s.Lo + k with k = i (or its mirror) for equal lengths, else the nearest source pixel to
// the centre of k: floor((2k + 1) × sourceLength / (2 × destinationLength)).
struct AxisRule {
  int64_t DLo, DLen, SLo, SLen;
  bool Mirror;
  int64_t SourceLimit;
  bool ClampSource;

  int64_t SourceOf(int64_t x) const {
    const int64_t i = x - DLo;
    const int64_t k = Mirror ? DLen - 1 - i : i;
    const int64_t offset =
        DLen == SLen ? k : SLen == 1 ? 0 : detail::FloorMulDiv(2 * k + 1, SLen, 2 * DLen);
    const int64_t source = SLo + offset;
    return ClampSource ? std::clamp<int64_t>(source, 0, SourceLimit - 1) : source;
  }
  bool Exists(int64_t source) const { return source >= 0 && source < SourceLimit; }
};

struct AxisMap {
  int64_t First = 0, Last = 0;      // destination pixels [First, Last) whose source exists
  const int32_t* Source = nullptr;  // source pixel of First + j
};

AxisMap MapAxis(const AxisRule& rule, int64_t lo, int64_t hi, MapStore& store) {
  // The mapping is monotonic, so the destination pixels with a source form one run.
  int64_t first = lo, last = hi;
  while (first < last && !rule.Exists(rule.SourceOf(first))) ++first;
  while (last > first && !rule.Exists(rule.SourceOf(last - 1))) --last;
  int32_t* source = store.Get(size_t(last - first));
  constexpr int64_t kSteppedLimit = int64_t(1) << 30;  // keeps (2k + 1) × SLen within 64 bits
  if (first < last && rule.DLen < kSteppedLimit && rule.SLen < kSteppedLimit) {
    // The offsets floor((2k + 1) × SLen / (2 × DLen)) stepped exactly from one k to the next
    // (quotient and remainder) instead of a division per pixel. The formula also gives k for
    // equal lengths and 0 for a one-pixel source.
    const int64_t b = 2 * rule.DLen, aq = 2 * rule.SLen / b, ar = 2 * rule.SLen % b;
    const int64_t i0 = first - rule.DLo;
    const int64_t k0 = rule.Mirror ? rule.DLen - 1 - i0 : i0;
    int64_t q = (2 * k0 + 1) * rule.SLen / b, r = (2 * k0 + 1) * rule.SLen % b;
    for (int64_t x = first; x < last; ++x) {
      const int64_t at = rule.SLo + q;
      source[x - first] =
          int32_t(rule.ClampSource ? std::clamp<int64_t>(at, 0, rule.SourceLimit - 1) : at);
      if (rule.Mirror) {
        q -= aq, r -= ar;
        if (r < 0) r += b, --q;
      } else {
        q += aq, r += ar;
        if (r >= b) r -= b, ++q;
      }
    }
  } else {
    for (int64_t x = first; x < last; ++x) source[x - first] = int32_t(rule.SourceOf(x));
  }
  return AxisMap{first, last, source};
}

// Moves `bytes` (Size .. 2 × Size) as two fixed-size moves that overlap in the middle.
template <size_t Size>
inline void MoveEnds(char* out, const char* in, size_t bytes) {
  char head[Size], tail[Size];
  std::memcpy(head, in, Size);
  std::memcpy(tail, in + bytes - Size, Size);
  std::memcpy(out, head, Size);
  std::memcpy(out + bytes - Size, tail, Size);
}

// Copies n pixels on each of `rows` rows. Rows narrower than 64 bytes (the thin strips many
// effects move) take fixed-size moves instead of a call per row; the size class is chosen once.
void CopyPixelRows(Pixel* out, size_t outStride, const Pixel* in, size_t inStride, size_t n,
                   int64_t rows) {
  const size_t bytes = n * sizeof(Pixel);
  auto each = [&](auto move) {
    for (int64_t r = 0; r < rows; ++r) {
      move(reinterpret_cast<char*>(out + size_t(r) * outStride),
           reinterpret_cast<const char*>(in + size_t(r) * inStride));
    }
  };
  if (bytes >= 64) {
    each([bytes](char* o, const char* i) { std::memcpy(o, i, bytes); });
  } else if (bytes > 32) {
    each([bytes](char* o, const char* i) { MoveEnds<32>(o, i, bytes); });
  } else if (bytes >= 16) {
    each([bytes](char* o, const char* i) { MoveEnds<16>(o, i, bytes); });
  } else if (bytes >= 8) {
    each([bytes](char* o, const char* i) { MoveEnds<8>(o, i, bytes); });
  } else {
    each([](char* o, const char* i) { std::memcpy(o, i, 4); });
  }
}

// An unstretched, unmirrored copy: each destination row is a run of one source row at a fixed
// offset, so the clipped spans are copied straight across.
Rect CopyShifted(Bitmap& dst, const Box& d, const Bitmap& from, const Box& s, const Box& area,
                 const Region* clip) {
  const int64_t dx = s.Left - d.Left, dy = s.Top - d.Top;
  const Box live = detail::Intersect(area, Box{-dx, -dy, from.Width() - dx, from.Height() - dy});
  detail::ChangedBox changed;
  detail::ForEachPiecesBand(live, clip, [&](int32_t top, int32_t bottom,
                                            const Region::Span* pieces, size_t count) {
    // Piece by piece down the band's rows; a band's rows share their pieces' cache lines
    // between neighbouring pieces only when the pieces are wide, and then each row is a memcpy.
    for (size_t p = 0; p < count; ++p) {
      const int32_t x0 = pieces[p].Left;
      CopyPixelRows(dst.Row(top) + x0, size_t(dst.Width()), from.Row(int32_t(top + dy)) + (x0 + dx),
                    size_t(from.Width()), size_t(pieces[p].Right - x0), bottom - top);
    }
    changed.Add(top, bottom, pieces, count);
  });
  return changed.Result();
}

enum class RowKind { Plain, Mirror, Fill, Gather };

Rect CopyMapped(Bitmap& dst, const Box& d, bool mirrorX, bool mirrorY, const Bitmap& source,
                const Box& s, const Box& area, const Region* clip);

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
  if (!stretch && !mirrorX && !mirrorY) return CopyShifted(dst, d, *from, s, area, clip);
  return CopyMapped(dst, d, mirrorX, mirrorY, *from, s, area, clip);
}

// A stretched or mirrored copy, through per-axis source maps. Kept out of line: its map storage
// is a large stack frame that the many small plain copies should not set up.
[[gnu::noinline]] Rect CopyMapped(Bitmap& dst, const Box& d, bool mirrorX, bool mirrorY,
                                  const Bitmap& source, const Box& s, const Box& area,
                                  const Region* clip) {
  const Bitmap* from = &source;
  const int64_t dw = d.Right - d.Left, dh = d.Bottom - d.Top;
  const int64_t sw = s.Right - s.Left, sh = s.Bottom - s.Top;
  const bool stretch = dw != sw || dh != sh;
  const bool clampSource =
      stretch && !detail::Intersect(s, detail::BoxOf(from->Bounds())).Empty();
  MapStore colStore, rowStore;
  const AxisMap cols = MapAxis(AxisRule{d.Left, dw, s.Left, sw, mirrorX, from->Width(), clampSource},
                               area.Left, area.Right, colStore);
  const AxisMap rows = MapAxis(AxisRule{d.Top, dh, s.Top, sh, mirrorY, from->Height(), clampSource},
                               area.Top, area.Bottom, rowStore);
  if (cols.First >= cols.Last || rows.First >= rows.Last) return Rect{};

  RowKind kind = RowKind::Gather;
  if (sw == 1 || from->Width() == 1) kind = RowKind::Fill;
  else if (sw == dw) kind = mirrorX ? RowKind::Mirror : RowKind::Plain;

  const Box live{cols.First, rows.First, cols.Last, rows.Last};
  const int32_t* colSource = cols.Source - cols.First;  // indexed by destination x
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

// The copy most drawing calls make: no clip, ascending rectangles of one size, two bitmaps. The
// same pixels as CopyShifted, without the general case's setup (which small strips would feel).
// False when the copy is not of this kind.
bool CopyPlain(Bitmap& dst, const Rect& d, const Bitmap& src, const Rect& s, Rect& changed) {
  const int64_t w = int64_t(d.Right) - d.Left, h = int64_t(d.Bottom) - d.Top;
  if (&src == &dst || w <= 0 || h <= 0 || w != int64_t(s.Right) - s.Left ||
      h != int64_t(s.Bottom) - s.Top) {
    return false;
  }
  const int64_t dx = int64_t(s.Left) - d.Left, dy = int64_t(s.Top) - d.Top;
  const int64_t x0 = std::max(std::max<int64_t>(d.Left, 0), -dx);
  const int64_t x1 = std::min(std::min<int64_t>(d.Right, dst.Width()), src.Width() - dx);
  const int64_t y0 = std::max(std::max<int64_t>(d.Top, 0), -dy);
  const int64_t y1 = std::min(std::min<int64_t>(d.Bottom, dst.Height()), src.Height() - dy);
  if (x0 >= x1 || y0 >= y1) {
    changed = Rect{};
    return true;
  }
  CopyPixelRows(dst.Row(int32_t(y0)) + x0, size_t(dst.Width()),
                src.Row(int32_t(y0 + dy)) + (x0 + dx), size_t(src.Width()), size_t(x1 - x0),
                y1 - y0);
  changed = Rect{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)};
  return true;
}

}  // namespace

Rect CopyRect(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect,
              const Region* clip) {
  Rect changed;
  if (clip == nullptr && CopyPlain(dst, dstRect, src, srcRect, changed)) return changed;
  return CopyBoxes(dst, detail::Covered(dstRect), dstRect.DescendingX() != srcRect.DescendingX(),
                   dstRect.DescendingY() != srcRect.DescendingY(), src, detail::Covered(srcRect),
                   clip);
}

Rect Draw(Bitmap& dst, int32_t x, int32_t y, const Bitmap& src) {
  Rect changed;
  // (A rectangle whose far edge passes the 32-bit range takes the general path.)
  if (int64_t(x) + src.Width() <= INT32_MAX && int64_t(y) + src.Height() <= INT32_MAX &&
      CopyPlain(dst, Rect{x, y, x + src.Width(), y + src.Height()}, src, src.Bounds(), changed)) {
    return changed;
  }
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
