#pragma once
// Small shows built with the package writer, shared by the package tests and the fuzz seeds.
#include <string_view>
#include <vector>

#include "package/package_writer.h"

namespace package::testing {

inline std::vector<uint8_t> BytesOf(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Every part present: preview, two pictures (one ".jpeg" filling its field), background,
// two melodies, non-empty and empty strings.
inline ShowContents SampleShow() {
  ShowContents c;
  c.Settings.Seconds = 7;
  c.Settings.ImageOrder = Mixed;
  c.Settings.BackColor = 0x00112233;
  c.Settings.GradientColor = 0x00445566;
  c.Settings.GradientStyle = 7;
  c.Settings.Stretch = true;
  c.Settings.Resize = false;
  c.Settings.Loop = false;
  c.Settings.Mute = true;
  c.Settings.Shuffle = true;
  c.Settings.DesktopStart = true;
  c.Settings.EffectSpeed = 9;
  c.Strings.ShowTitle = "Lakes";
  c.Strings.AboutText = "About\r\nthe lakes";
  c.Strings.WebsiteLink = "http://example.org/";
  c.Strings.F1Link = "http://example.org/f1";
  c.Strings.ExitLink = "";
  c.Strings.EffectSelection = std::string("\x01\x02\x41", 3);
  c.Preview = MemberSource::FromBytes(BytesOf("BMpre"));
  c.Pictures = {MemberSource::FromBytes(BytesOf("JPG1"), ".jpg"),
                MemberSource::FromBytes(BytesOf("JPEG22"), ".jpeg")};
  c.Background = MemberSource::FromBytes(BytesOf("GIFbg"), ".gif");
  c.Melodies = {MemberSource::FromBytes(BytesOf("MP3a"), ".mp3"),
                MemberSource::FromBytes(BytesOf("MIDIbb"), ".mid")};
  return c;
}

// Only what a package must hold.
inline ShowContents EmptyShow() {
  ShowContents c;
  c.Strings.ShowTitle = "Empty";
  return c;
}

// An executable image in front of the package.
inline std::vector<uint8_t> WithImage(std::string_view image, const ShowContents& show) {
  std::vector<uint8_t> file = BytesOf(image);
  const std::vector<uint8_t> package = PackageBytes(show);
  file.insert(file.end(), package.begin(), package.end());
  return file;
}

}  // namespace package::testing
