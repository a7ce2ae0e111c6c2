// Random transitions (effects 96 to 100): the picture is cut into bands or grid cells, the list
// is shuffled, and the entries are revealed from the list's end, one or several per step,
// through a clip region.
#include <algorithm>
#include <utility>
#include <vector>

#include "raster/region.h"
#include "transitions/arithmetic.h"
#include "transitions/clip_copy.h"
#include "transitions/families.h"

namespace transitions {
namespace {

// The message of a run whose layout has no shapes at all: it can never finish.
constexpr char kCannotFinishText[] = "Kljuuda kaut kaada";
constexpr char kCannotFinishCaption[] = "Error";

enum class Shape { Row, Column, Rectangle, Ellipse };

// A band number (in E) or a grid point (E, F).
struct Entry {
  int32_t E = 0;
  int32_t F = 0;
};

struct Layout {
  Shape Kind;
  int32_t Divisions;  // c: bands, or grid cells across and down
  int32_t PerStep;    // entries revealed per step
  bool ExtraPause;    // an extra pause of N div 4 ms per step
};

Layout LayoutOf(int32_t variant, int32_t n, int32_t w, int32_t h) {
  switch (variant) {
    case 1: return {Shape::Row, std::min(n, h), 1, false};
    case 2: return {Shape::Column, std::min(n, w), 1, false};
    case 3: {
      const int32_t c = std::min(n, h / 4);
      return {Shape::Rectangle, c, std::max(1, c / 4), false};
    }
    case 4: {
      const int32_t c = std::min(n, h / 8);
      return {Shape::Ellipse, c, std::max(1, c / 4), false};
    }
    default: return {Shape::Ellipse, 10, 1, true};
  }
}

std::vector<Entry> BuildList(const Layout& layout) {
  const int32_t c = layout.Divisions;
  if (c < 0) return {};
  std::vector<Entry> list;
  if (layout.Kind == Shape::Row || layout.Kind == Shape::Column) {
    list.resize(size_t(c));
    for (int32_t j = 0; j < c; ++j) list[size_t(j)].E = j;
    return list;
  }
  const size_t side = size_t(c) + 1;
  list.resize(side * side);
  for (int32_t e = 0; e <= c; ++e) {
    for (int32_t f = 0; f <= c; ++f) list[side * size_t(f) + size_t(e)] = {e, f};
  }
  return list;
}

// Every position is swapped once with a partner drawn from the whole list. Not Fisher–Yates:
// the order it gives is part of the effect.
void Shuffle(std::vector<Entry>& list, base::RandomGenerator& random) {
  const int32_t length = int32_t(list.size());
  for (int32_t j = 0; j < length; ++j) std::swap(list[size_t(j)], list[size_t(random.Random(length))]);
}

raster::Region ShapeOf(const Layout& layout, Entry entry, int32_t w, int32_t h) {
  const int32_t c = layout.Divisions;
  auto at = [c](int32_t k, int32_t size) { return Div(Mul32(k, size), c); };
  const int32_t e = entry.E;
  const int32_t f = entry.F;
  switch (layout.Kind) {
    case Shape::Row: return raster::Region::FromRect({0, at(e, h), w, at(e + 1, h)});
    case Shape::Column: return raster::Region::FromRect({at(e, w), 0, at(e + 1, w), h});
    case Shape::Rectangle:
      return raster::Region::FromRect({at(e, w), at(f, h), at(e + 1, w), at(f + 1, h)});
    case Shape::Ellipse:
      return raster::Region::FromEllipse({at(e - 1, w), at(f - 1, h), at(e + 1, w), at(f + 1, h)});
  }
  return {};
}

}  // namespace

FamilySteps RandomShapeTransition(FamilyContext& c, int32_t variant) {
  if (variant < 1 || variant > 5) co_return;
  Layout layout{};
  std::vector<Entry> list;
  size_t remaining = 0;
  bool finished = false;
  bool unusable = false;  // empty from the start: the run can never finish
  std::vector<raster::Region> parts;  // the shapes of one step, united in one sweep
  for (int64_t i = 0; !finished; ++i) {
    if (i == 0) {
      layout = LayoutOf(variant, c.Steps(), c.W, c.H);
      list = BuildList(layout);
      Shuffle(list, c.Random);
      remaining = list.size();
      unusable = list.empty();
    }
    if (unusable && i >= int64_t(c.Steps()) * c.Steps() * c.Steps()) {
      c.Notice = TransitionNotice{kCannotFinishText, kCannotFinishCaption};
      co_return;
    }

    parts.clear();
    for (int32_t k = 0; k < layout.PerStep && remaining > 0; ++k) {
      const Entry entry = list[--remaining];
      if (remaining == 0) {
        list = {};
        finished = true;
      }
      parts.push_back(ShapeOf(layout, entry, c.W, c.H));
    }
    if (parts.size() == 1) {
      CopyThroughRegion(c, std::move(parts.front()));
    } else if (!parts.empty()) {
      CopyThroughRegion(c, raster::Region::UnionOf(parts));
    }

    co_yield layout.ExtraPause ? StepPause{c.Steps() / 4} : StepPause{};
  }
}

}  // namespace transitions
