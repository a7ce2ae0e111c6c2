// Access keys of labels made at run time: one per label, none shared, none of the window's own.
#include "studio/core/mnemonics.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

TEST(MnemonicsTest, EachLabelGetsAFreeLetterPreferringWordStarts) {
  struct Case {
    std::vector<std::string> Labels;
    std::string Taken;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {{"Title", "About text", "Website"}, "", {"&Title", "&About text", "&Website"}},
      // "Text" and "Title" share T: the second takes its next free word start, then any letter.
      {{"Title", "Text", "Tt"}, "", {"&Title", "T&ext", "Tt"}},
      {{"Show each picture for", "Order"}, "sbo", {"Show &each picture for", "O&rder"}},
      // Taken letters count in either case.
      {{"Background colour"}, "BC", {"B&ackground colour"}},
      // A label's own "&" is doubled so it is drawn, not taken as a key.
      {{"Rock & roll"}, "r", {"R&ock && roll"}},
      // Letters outside ASCII are left alone.
      {{"Ü", "Größe"}, "g", {"Ü", "G&röße"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithMnemonics(c.Labels, c.Taken), c.Expected) << c.Labels.front();
  }
}

}  // namespace
}  // namespace studio
