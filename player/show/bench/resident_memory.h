#pragma once
// The process's resident memory as Linux reports it, for the benchmarks' peak figures.
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace show::bench {

// Reads one "Name:   1234 kB" line of /proc/self/status, in bytes.
inline int64_t StatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, name.size() + 1, name + ":") == 0) {
      return std::stoll(line.substr(name.size() + 1)) * 1024;
    }
  }
  throw std::runtime_error("no " + name + " in /proc/self/status");
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
inline bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return bool(clear);
}

}  // namespace show::bench
