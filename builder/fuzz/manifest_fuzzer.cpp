// libFuzzer entry: the input is a manifest's text. Reading it either refuses it with a
// ManifestError or succeeds; a document parsed from it saves back byte for byte, and so does
// one with a key set, whose value then reads back as it was set.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "builder/ini_file.h"
#include "builder/manifest.h"

namespace {

// Beside no files: the keys naming files are checked against a folder that does not exist.
constexpr const char* kManifest = "/nonexistent-showpack-fuzz/show.ini";

void CheckDocument(std::string_view text) {
  showpack::IniDocument document = showpack::IniDocument::Parse(text, kManifest);
  if (document.Text() != text) std::abort();
  const showpack::IniFile contents = showpack::ParseIni(text, kManifest);
  if (contents.Entries.size() != document.Contents().Entries.size()) std::abort();
  // An edit keeps every other line, and the document stays one a reader takes.
  document.Set("show", "seconds", "7");
  if (document.Get("show", "seconds") != "7") std::abort();
  const showpack::IniDocument reread = showpack::IniDocument::Parse(document.Text(), kManifest);
  if (reread.Text() != document.Text() || reread.Get("show", "seconds") != "7") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckDocument(text);
  } catch (const showpack::ManifestError&) {
  }
  try {
    showpack::ParseManifest(text, kManifest);
  } catch (const base::Error&) {
  }
  return 0;
}
