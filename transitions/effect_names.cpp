/*
 * Maps an effect number to its display name by a fixed table lookup. The table holds the effects 1
 * to kSelectableEffectCount in number order, so the entry for effect e sits at index e − 1;
 * EffectName is the only checked way in, turning every number outside that range into an empty
 * view rather than indexing past the array.
 */
#include "transitions/effect_names.h"

namespace transitions {

// Entries are string_views of string literals, so they stay valid for the whole program and
// callers may keep them. The group comments give effect numbers, which are index + 1: the first
// slide, effect 1, is at index 0.
const std::array<std::string_view, base::kSelectableEffectCount> kEffectNames = {
    // 1..22: slides
    "Slide From Up Left", "Slide From Up Right", "Slide From Bottom Right",
    "Slide From Bottom Left", "Slide From Left", "Slide From Right", "Slide From Bottom",
    "Slide From Up", "Door Close", "Door Open", "Close From Corners", "Iris Close",
    "Sliding Jaws Vertical", "Falling Columns", "Sliding Jaws Horizontal", "Sliding Columns",
    "Vertical Two Part Slide", "Horizontal Two Part Slide", "Sliding Columns From Sides",
    "Sliding Columns From Up and Bottom", "Blinds Slide Right", "Blinds Slide Left",
    // 23..64: unfolds and lines
    "Unfold From Left", "Unfold From Right", "Unfold From Up", "Unfold From Bottom",
    "Unfold From Up Left", "Unfold From Up Right", "Unfold From Bottom Right",
    "Unfold From Bottom Left", "Unfold From Both Sides", "Unfold From Middle To Sides",
    "Unfold From All Corners", "Unfolding Iris", "Unfolding Vertical Jaws",
    "Unfolding Falling Columns", "Unfolding Horizontal Jaws", "Unfolding Horizontal Columns",
    "Vertical Two Part Unfold", "Horizontal Two Part Unfold", "Unfolding Columns Horizontally",
    "Unfolding Columns Vertically", "Vertical Lines From Sides",
    "Horizontal Lines From Up And Bottom", "Vertical Lines From Left And Back",
    "Horizontal Lines From Up And Back", "Horizontal Lines From Left",
    "Horizontal Lines From Right", "Horizontal Lines From Left And Back",
    "Horizontal Lines From Right And Back", "Horizontal Lines From Both Sides",
    "Vertical Lines From Up", "Vertical Lines From Bottom", "Vertical Lines From Up And Back",
    "Vertical Lines From Bottom And Back", "Vertical Lines From Up and Bottom",
    "Cross Lines From Bottom Left", "Cross Lines From Up Left", "Cross Lines From Bottom Right",
    "Cross Lines From Up Right", "Sweep From Left", "Sweep From Up", "Download From Left",
    "Download From Up",
    // 65..68: line drops
    "Line Drop From Right", "Line Drop From Left", "Line Drop From Bottom", "Line Drop From Up",
    // 69..76: boxes and ellipses
    "Box Out", "Box In", "Ellipse Out", "Ellipse In", "Ellipse From Left", "Ellipse From Right",
    "Ellipse From Up", "Ellipse From Bottom",
    // 77..95: polygons
    "Diagonal Unfold From Up Left", "Diagonal Unfold From Up Right",
    "Diagonal Unfold From Bottom Right", "Diagonal Unfold From Bottom Left",
    "Propeller Clockwise", "Propeller Counter-Clockwise", "Clock", "Clock Counter-Clockwise",
    "Chaos Star", "Window Washer", "Triangles", "Quarter Clock To Bottom Right",
    "Quarter Counter Clock To Up Left", "Quarter Clock To Up Left",
    "Quarter Counter Clock To Bottom Left", "Diamond In", "Diamond Out",
    "Diagonal Unfold From Corners 1", "Diagonal Unfold From Corners 2",
    // 96..102: random shapes and sweeps
    "Random Horizontal Lines", "Random Vertical Lines", "Random Rectangles", "Random Ellipses",
    "Random Large Ellipses", "Sweep From Inside Out", "Sweep From Outside In",
};

std::string_view EffectName(int32_t effect) {
  // Effect 0, the plain copy, and negative numbers fail the first test; numbers above the
  // selectable count, such as the sweep effects past it, fail the second. Both return a default
  // string_view, which is empty, so a caller can test the result with empty() instead of checking
  // the range itself.
  if (effect < 1 || effect > base::kSelectableEffectCount) return {};
  // The subtraction is safe after the range check: effect 1 reads index 0, effect
  // kSelectableEffectCount reads the last index. For example, effect 69 reads index 68, "Box Out".
  return kEffectNames[size_t(effect - 1)];
}

}  // namespace transitions
