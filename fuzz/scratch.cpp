// The fuzz targets' scratch directory: private to the process, current for
// every run, removed when the process ends.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fuzz/common.h"

namespace fuzzrun {

const std::string& scratch() {
  static const std::string DIR = [] {
    char templ[] = "/tmp/brixolt-fuzz-XXXXXX";
    if (!mkdtemp(templ)) std::abort();
    if (chdir(templ) != 0) std::abort();
    // Gone again when the fuzzer ends normally (the name is kept in a
    // plain array: the string may be destroyed before this runs).
    static char GONE[sizeof templ];
    std::memcpy(GONE, templ, sizeof templ);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(GONE, ec);
    });
    return std::string(templ);
  }();
  return DIR;
}

void tidy(const std::vector<std::string>& keep) {
  DIR* D = opendir(".");
  if (!D) return;
  std::vector<std::string> gone;
  while (dirent* E = readdir(D)) {
    std::string N = E->d_name;
    if (N == "." || N == "..") continue;
    if (std::find(keep.begin(), keep.end(), N) != keep.end()) continue;
    gone.push_back(N);
  }
  closedir(D);
  for (const auto& N : gone) {
    if (unlink(N.c_str()) != 0) rmdir(N.c_str());
  }
}

}  // namespace fuzzrun
