// Writes a few packages made by the writer into a corpus folder, as seeds for the reader fuzzer.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "package/tests/sample_show.h"

int main(int argc, char** argv) {
  // Exactly one argument, the corpus folder, is accepted; anything else exits with code 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  using namespace package;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  // Each variant is the sample show with one part removed: the preview, the background, or every
  // picture and melody.
  ShowContents noPreview = testing::SampleShow();
  noPreview.Preview.reset();
  ShowContents noBackground = testing::SampleShow();
  noBackground.Background.reset();
  ShowContents noMembers = testing::SampleShow();
  noMembers.Pictures.clear();
  noMembers.Melodies.clear();

  const std::pair<const char*, std::vector<uint8_t>> seeds[] = {
      {"sample", testing::WithImage("MZ", testing::SampleShow())},
      {"empty", testing::WithImage("", testing::EmptyShow())},
      {"no-preview", testing::WithImage("MZ", noPreview)},
      {"no-background", testing::WithImage("MZ", noBackground)},
      {"no-members", testing::WithImage("MZ", noMembers)},
  };
  for (const auto& [name, bytes] : seeds) {
    // Each seed is written as "<name>.scr", replacing any earlier seed with the same name.
    std::ofstream out(folder / (std::string(name) + ".scr"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return 0;
}
