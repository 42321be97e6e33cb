#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace stonewall::source {

// The include rules of the layered tree, checked on the sources under `root`:
//
// - a file in platform/, framework/, game/ or app/ includes our own headers only
//   from its own layer or the layers below it (app -> game -> framework -> platform);
// - outside platform/, the only library headers are the standard library's and
//   GLM's (the maths types every layer speaks), plus CLI11 in app/ sources for the
//   command line;
// - platform/ headers expose our own types: standard library and GLM only; the
//   other libraries are included by platform/ source files alone and by the
//   headers those sources share in platform/<module>/internal/, which no layer
//   above platform/ includes.
//
// Returns one line per fault, "file:line: what is wrong", empty when all hold.
std::vector<std::string> FindIncludeFaults(const std::filesystem::path& root);

}  // namespace stonewall::source
