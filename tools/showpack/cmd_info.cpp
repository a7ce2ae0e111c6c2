// showpack info FILE: prints the show a player file carries, one "name: value" per line.
#include <cstdio>

#include "builder/effect_list.h"
#include "builder/manifest.h"
#include "builder/path_text.h"
#include "builder/show_file.h"
#include "package/package_reader.h"
#include "tools/showpack/commands.h"

namespace showpack {

namespace {

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// The header stores colours with red in the low byte; they are printed as #RRGGBB, so 0x0080FF
// prints as #FF8000.
std::string Colour(uint32_t bgr) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
  return text;
}

// Values 0 to 2 are named; any other value prints its number followed by "(unknown)".
std::string Order(int32_t order) {
  static const char* const kOrders[] = {"sequential", "random", "mixed"};
  if (order >= 0 && order < 3) return kOrders[order];
  return std::to_string(order) + " (unknown)";
}

// Lists the members numbered from 1, each with its offset, size and extension.
void PrintTable(std::ostream& out, const char* kind, const std::vector<package::MemberEntry>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    out << kind << " " << i + 1 << ": offset " << table[i].Offset << ", size " << table[i].Size << ", ext "
        << table[i].Ext << "\n";
  }
}

// Prints the header fields first, then the show strings passed through EscapeText, then the two
// member tables.
void PrintShow(std::ostream& out, const package::ShowPackage& p) {
  const package::ShowHeader& h = p.Header;
  const package::ShowStrings& s = p.Strings;
  out << "file size: " << h.HostFileSize << "\n"
      << "package start: " << package::LayoutOf(h).Start << "\n"
      << "TotalSize: " << h.TotalSize << "\n"
      << "ImageCount: " << h.ImageCount << "\n"
      << "MusicCount: " << h.MusicCount << "\n"
      << "Seconds: " << h.Seconds << "\n"
      << "ImageOrder: " << Order(h.ImageOrder) << "\n"
      << "ImageSectionSize: " << h.ImageSectionSize << "\n"
      << "BackgroundSize: " << h.BackgroundSize << "\n"
      << "PreviewSize: " << h.PreviewSize << "\n"
      << "MusicSectionSize: " << h.MusicSectionSize << "\n"
      << "StringsSize: " << h.StringsSize << "\n"
      << "BackColor: " << Colour(h.BackColor) << "\n"
      << "GradientColor: " << Colour(h.GradientColor) << "\n"
      << "GradientStyle: " << h.GradientStyle << "\n"
      << "Stretch: " << YesNo(h.Stretch) << "\n"
      << "Resize: " << YesNo(h.Resize) << "\n"
      << "Loop: " << YesNo(h.Loop) << "\n"
      << "Mute: " << YesNo(h.Mute) << "\n"
      << "Shuffle: " << YesNo(h.Shuffle) << "\n"
      << "DesktopStart: " << YesNo(h.DesktopStart) << "\n"
      << "EffectSpeed: " << h.EffectSpeed << "\n"
      << "BackgroundExt: " << h.BackgroundExt << "\n"
      << "ShowTitle: " << EscapeText(s.ShowTitle) << "\n"
      << "AboutText: " << EscapeText(s.AboutText) << "\n"
      << "WebsiteLink: " << EscapeText(s.WebsiteLink) << "\n";
  // Reserved string i is printed under the name Reserved followed by i + 3, so the first one
  // prints as Reserved3.
  for (size_t i = 0; i < s.Reserved.size(); ++i) out << "Reserved" << i + 3 << ": " << EscapeText(s.Reserved[i]) << "\n";
  out << "F1Link: " << EscapeText(s.F1Link) << "\n"
      << "ExitLink: " << EscapeText(s.ExitLink) << "\n"
      << "EffectSelection: " << FormatEffectList(s.EffectSelection) << "\n";
  PrintTable(out, "picture", p.PictureTable);
  PrintTable(out, "melody", p.MusicTable);
}

}  // namespace

int RunInfo(const Arguments& args, const CommandContext& context) {
  // Exactly one argument, the player file to read, is accepted.
  if (args.size() != 1) throw UsageError("give exactly one file");
  PrintShow(context.Out, ReadPlayerShow(PathOfUtf8(args[0])));
  return 0;
}

}  // namespace showpack
