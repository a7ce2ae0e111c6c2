// showpack new FOLDER: writes FOLDER/show.ini listing the pictures and melodies found there.
#include <algorithm>
#include <fstream>

#include "player/package/show_package.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/manifest.h"
#include "tools/showpack/picture_formats.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsMelodyExtension(const std::string& ext) {
  for (const char* known : {".mp3", ".wav", ".mid", ".midi", ".rmi", ".wma"}) {
    if (Lower(ext) == known) return true;
  }
  return false;
}

bool IsStem(const fs::path& file, const char* stem) { return Lower(file.stem().string()) == stem; }

struct FolderFiles {
  std::vector<std::string> Pictures;
  std::vector<std::string> Melodies;
  std::string Preview;
  std::string Background;
};

FolderFiles Scan(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& item : fs::directory_iterator(folder)) {
    if (item.is_regular_file()) files.push_back(item.path());
  }
  std::sort(files.begin(), files.end());
  FolderFiles found;
  for (const fs::path& file : files) {
    const std::string ext = file.extension().string();
    const std::string name = file.filename().string();
    if (IsStem(file, "preview") && IsPictureExtension(ext) && found.Preview.empty()) {
      found.Preview = name;
    } else if (IsStem(file, "background") && IsPictureExtension(ext) && found.Background.empty()) {
      found.Background = name;
    } else if (IsPictureExtension(ext)) {
      found.Pictures.push_back(name);
    } else if (IsMelodyExtension(ext)) {
      found.Melodies.push_back(name);
    }
  }
  return found;
}

void WriteStarter(std::ostream& out, const std::string& title, const FolderFiles& files) {
  out << "# Show manifest. Paths are relative to this file. Lines starting with # are comments.\n"
         "# Build it with: showpack build show.ini -o show.scr\n"
         "\n"
         "[show]\n"
         "title = " << title << "\n"
         "# Texts: \\n starts a new line.\n"
         "about = \n"
         "website = \n"
         "f1_link = \n"
         "exit_link = \n"
         "# Seconds each picture stays (1..60); order: sequential, random or mixed.\n"
         "seconds = 10\n"
         "order = sequential\n"
         "stretch = no\n"
         "resize = yes\n"
         "loop = yes\n"
         "mute = no\n"
         "shuffle = no\n"
         "desktop_start = no\n"
         "# Effect speed 1 (smooth) .. 10 (fast).\n"
         "effect_speed = 5\n"
         "# Behind the pictures: the background picture tiled, or a gradient of two colours.\n"
         "back_color = #000000\n"
         "gradient_color = #000080\n"
         "gradient_style = 1\n"
         "# Effects: all, none, or numbers and ranges such as 1-22, 65, \"Door Open\".\n"
         "effects = all\n"
         "# Pictures larger than max_size (WxH, or original) are shrunk to fit; converted pictures\n"
         "# are saved as JPEG of this quality (1..100).\n"
         "max_size = 3840x2160\n"
         "quality = 90\n"
         "# A caption drawn into every picture: {date} (taken), {time}, {file}, {folder}, {n}, {count},\n"
         "# {title}; \\n starts a new line. Positions: bottom-left, bottom, bottom-right, top-left, top,\n"
         "# top-right. [captions] sets one picture's own: PATH = text.\n"
         "# caption = {date}\n"
         "# date_format = %-d %B %Y\n"
         "# caption_language = en\n"
         "# caption_position = bottom-right\n"
         "# caption_font = sans-serif\n"
         "# caption_size = 3 %\n"
         "# caption_color = #FFFFFF\n"
         "# The display settings' preview: made from the first picture unless named here (or none).\n";
  out << (files.Preview.empty() ? "# preview = preview.jpg\n" : "preview = " + files.Preview + "\n");
  out << (files.Background.empty() ? "# background = background.jpg\n" : "background = " + files.Background + "\n");
  out << "\n[pictures]\n";
  for (const std::string& p : files.Pictures) out << "picture = " << p << "\n";
  out << "\n[music]\n";
  for (const std::string& m : files.Melodies) out << "melody = " << m << "\n";
}

}  // namespace

int RunNew(const Arguments& args, const CommandContext& context) {
  if (args.size() != 1) throw UsageError("give exactly one folder");
  const fs::path folder = args[0];
  std::error_code error;
  if (!fs::is_directory(folder, error)) throw base::Error("\"" + folder.string() + "\" is not a folder");
  const fs::path manifest = folder / "show.ini";
  if (fs::exists(manifest, error)) throw base::Error("\"" + manifest.string() + "\" already exists");

  const FolderFiles files = Scan(folder);
  if (files.Pictures.empty()) {
    throw base::Error("found no picture (" + PictureExtensionList() + ") in \"" + folder.string() + "\"");
  }
  fs::path temp = manifest;
  temp += ".partial";
  {
    std::ofstream out(temp, std::ios::binary);
    WriteStarter(out, FolderName(folder), files);
    out.close();
    if (!out) {
      fs::remove(temp, error);
      throw base::IoError("Cannot write \"" + manifest.string() + "\"");
    }
  }
  fs::rename(temp, manifest);
  context.Out << "wrote " << manifest.string() << ": " << files.Pictures.size() << " pictures, "
              << files.Melodies.size() << " melodies\n";
  return 0;
}

}  // namespace showpack
