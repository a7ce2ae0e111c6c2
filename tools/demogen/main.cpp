// demogen FOLDER: writes the demo show's pictures, preview, background, melody and manifest.
#include <iostream>

#include "base/error.h"
#include "tools/demogen/demo_show.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: demogen FOLDER\n";
    return 2;
  }
  try {
    std::cout << demogen::WriteDemoShow(argv[1]).string() << "\n";
    return 0;
  } catch (const base::Error& error) {
    std::cerr << "demogen: " << error.what() << "\n";
    return 1;
  }
}
