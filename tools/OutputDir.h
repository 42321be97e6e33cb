#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>

// The one argument every generator takes: the folder to write into, created if
// missing. On a wrong call or an unusable folder prints why and gives the exit code.
inline std::optional<int> OpenOutputDir(int argc, char** argv, std::filesystem::path& dir) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  return std::nullopt;
}
