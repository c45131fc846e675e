#include "tests/support/PeakMemory.h"

#include <fstream>
#include <string>

namespace test_support {
namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes.
std::size_t statusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    return std::size_t(std::stoull(line.substr(name.size() + 1))) * 1024;
  }
  return 0;
}

}  // namespace

bool resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  if (!clear) return false;
  clear << "5";  // resets the peak resident set size to the current one
  clear.flush();
  return bool(clear) && peakMemoryBytes() > 0;
}

std::size_t peakMemoryBytes() { return statusBytes("VmHWM"); }
std::size_t residentMemoryBytes() { return statusBytes("VmRSS"); }

}  // namespace test_support
