#pragma once
// A benchmark program's scratch folder in the temporary folder, named after the program and
// its process, made empty at start and removed when the program ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace show::bench {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace show::bench
