// libFuzzer entry: the input is a sequence of edits to a show made from a small folder: files
// added, removed and moved, captions and settings written or reset, each taken or refused.
// After every edit the text is a manifest a reader takes and saves back byte for byte, a
// refused edit changes nothing, and the engine's pictures are the list's. At the end the show
// is saved, opened again, and is the same document.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "builder/ini_file.h"
#include "builder/manifest.h"
#include "studio/core/show_document.h"

namespace {

namespace fs = std::filesystem;
using studio::FileList;
using studio::ShowDocument;

const char* const kFiles[] = {"a.jpg", "b.jpg", "c d.png", "sub/e.gif", "\xC3\xBC.bmp", "m1.mp3", "sub/m2.wav"};

// The folder every run starts from, made once per process and removed at its end.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("showpack-document-fuzz-" + std::to_string(getpid()));
    fs::remove_all(path);
    for (const char* name : kFiles) {
      fs::create_directories((path / name).parent_path());
      std::ofstream(path / name, std::ios::binary) << "file bytes";
    }
    std::atexit([] { fs::remove_all(Folder()); });
    return path;
  }();
  return folder;
}

class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Empty() const { return at_ >= bytes_.size(); }
  uint8_t Byte() { return Empty() ? 0 : bytes_[at_++]; }
  size_t Below(size_t count) { return count == 0 ? 0 : Byte() % count; }
  // A length byte, then that many bytes.
  std::string Text() {
    // The length byte is taken before what is left is measured.
    const size_t wanted = Byte();
    const size_t length = std::min(wanted, bytes_.size() - std::min(at_, bytes_.size()));
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return text;
  }
  std::vector<size_t> Indices(size_t size) {
    std::vector<size_t> indices(Below(4));
    for (size_t& index : indices) index = Below(size + 2);  // a few past the end too
    return indices;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

std::vector<const showpack::ManifestKey*> SettingKeys() {
  std::vector<const showpack::ManifestKey*> keys;
  for (const showpack::ManifestKey& key : showpack::ManifestKeys()) {
    if (!key.Repeats && !key.Name.empty()) keys.push_back(&key);
  }
  return keys;
}

std::vector<fs::path> Files(const ShowDocument& document, FileList list) {
  std::vector<fs::path> files;
  for (const studio::ListEntry& entry : document.Entries(list)) files.push_back(entry.File.lexically_normal());
  return files;
}

void Edit(ShowDocument& document, Input& input) {
  static const std::vector<const showpack::ManifestKey*> keys = SettingKeys();
  const FileList list = input.Byte() % 2 == 0 ? FileList::Pictures : FileList::Melodies;
  const size_t size = document.Entries(list).size();
  switch (input.Below(9)) {
    case 0: {
      std::vector<fs::path> files(1 + input.Below(3));
      for (fs::path& file : files) file = Folder() / kFiles[input.Below(std::size(kFiles))];
      const size_t at = input.Below(size + 2);
      document.AddFiles(list, files, at > size ? std::nullopt : std::optional(at));
      break;
    }
    case 1: document.Remove(list, input.Indices(size)); break;
    case 2: {
      const std::vector<size_t> indices = input.Indices(size);
      document.Move(list, indices, input.Below(size + 2));
      break;
    }
    case 3: document.MoveByOne(list, input.Indices(size), input.Byte() % 2 == 0 ? -1 : 1); break;
    case 4:
      if (size > 0 && list == FileList::Pictures) document.MakeFirstPicture(input.Below(size));
      break;
    case 5: document.SetSetting("show", "caption", input.Text()); break;
    case 6: {
      const showpack::ManifestKey& key = *keys[input.Below(keys.size())];
      const uint8_t choice = input.Byte() % 3;
      const std::string value = choice == 0 ? std::string(key.Default) : choice == 1 ? std::string(key.Example) : input.Text();
      document.SetSetting(key.Section, key.Name, value);
      break;
    }
    case 7: {
      const showpack::ManifestKey& key = *keys[input.Below(keys.size())];
      document.ResetSetting(key.Section, key.Name);
      break;
    }
    default: document.AddFolder(list, Folder() / (input.Byte() % 2 == 0 ? "" : "sub")); break;
  }
}

void CheckValid(const ShowDocument& document) {
  const std::string text = document.Text();
  if (showpack::IniDocument::Parse(text, "show.ini").Text() != text) std::abort();
  showpack::Manifest manifest;
  try {
    manifest = document.Manifest();
  } catch (const showpack::ManifestError&) {
    return;  // a show without pictures, say: the build says so
  }
  std::vector<fs::path> pictures;
  for (const showpack::PictureJob& job : manifest.Pictures) pictures.push_back(job.File.lexically_normal());
  if (pictures != Files(document, FileList::Pictures)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(std::span(data, size));
  ShowDocument document = ShowDocument::FromFolder(Folder());
  for (int edits = 0; edits < 64 && !input.Empty(); ++edits) {
    const std::string before = document.Text();
    const uint64_t changes = document.ChangeCount();
    try {
      Edit(document, input);
    } catch (const base::Error&) {
      // Refused: nothing changed.
      if (document.Text() != before || document.ChangeCount() != changes) std::abort();
    }
    CheckValid(document);
  }
  const fs::path saved = Folder() / "show.ini";
  document.SaveAs(saved);
  const ShowDocument reopened = ShowDocument::Open(saved);
  if (reopened.Text() != document.Text() || reopened.Modified()) std::abort();
  for (const FileList list : {FileList::Pictures, FileList::Melodies}) {
    if (Files(reopened, list) != Files(document, list)) std::abort();
  }
  return 0;
}
