/*
 * Checks the table that maps effect numbers to display names. Chosen numbers must return their
 * exact names, and numbers with no entry must return an empty view. Every entry of kEffectNames
 * must be non-empty and must appear only once.
 */
#include "transitions/effect_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace transitions {
namespace {

TEST(EffectNamesTest, NumbersMapToTheirNames) {
  struct Case {
    int32_t Effect;
    std::string_view Name;
  } const cases[] = {
      {1, "Slide From Up Left"},           {10, "Door Open"},
      {22, "Blinds Slide Left"},           {23, "Unfold From Left"},
      {56, "Vertical Lines From Up and Bottom"}, {64, "Download From Up"},
      {65, "Line Drop From Right"},        {69, "Box Out"},
      {76, "Ellipse From Bottom"},         {82, "Propeller Counter-Clockwise"},
      {95, "Diagonal Unfold From Corners 2"}, {96, "Random Horizontal Lines"},
      {101, "Sweep From Inside Out"},      {102, "Sweep From Outside In"},
  };
  // Each failing case prints its effect number, so a shifted table shows where it goes wrong.
  for (const Case& c : cases) EXPECT_EQ(EffectName(c.Effect), c.Name) << c.Effect;
}

TEST(EffectNamesTest, NumbersWithoutEntryHaveNoName) {
  // The numbers tested here have no name: 0, negatives, and 103 up through 1000.
  for (int32_t effect : {-1, 0, 103, 108, 109, 1000}) {
    EXPECT_TRUE(EffectName(effect).empty()) << effect;
  }
}

TEST(EffectNamesTest, EveryNameIsDistinctAndPresent) {
  std::set<std::string_view> seen;
  for (std::string_view name : kEffectNames) {
    EXPECT_FALSE(name.empty());
    // insert reports false in .second when the name was already there, so a duplicate fails and
    // prints that name.
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

}  // namespace
}  // namespace transitions
