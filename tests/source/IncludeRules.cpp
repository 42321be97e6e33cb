/*
 * Collects the headers and sources below the layer folders, reads them line by line and judges
 * each include directive by the layer of the file that holds it. A layer's position in kLayers is
 * its rank, so "includes point down" comes to comparing two numbers. Quoted includes are judged by
 * rank and angled ones by which library they name. The judgement returns a message or an empty
 * string, and the scan puts the file and line in front of it.
 */
#include "source/IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <set>

namespace stonewall::source {

namespace fs = std::filesystem;

namespace {

// Lowest first: a layer may include itself and everything before it.
constexpr std::array<const char*, 4> kLayers = {"platform", "framework", "game", "app"};

// Headers the build generates into its own folder.
const std::set<std::string> kGeneratedHeaders = {"BuildPaths.h"};

// Names are compared whole, so <cstdint> counts as standard while <stdint.h> is judged as a
// library header. The set is built once, on the first call.
const std::set<std::string>& StandardHeaders() {
  static const std::set<std::string> headers = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
      "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
      "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg",
      "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque",
      "exception", "execution", "filesystem", "format", "forward_list", "fstream", "functional", "future",
      "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch", "limits",
      "list", "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers", "numeric", "optional",
      "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator", "semaphore", "set",
      "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf",
      "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex",
      "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version"};
  return headers;
}

// The rank of a layer, from 0 for platform to 3 for app, or -1 for a name that is no layer.
int LayerIndex(const std::string& name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i) {
    if (name == kLayers[i]) return static_cast<int>(i);
  }
  return -1;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// platform/<module>/internal/ holds the headers platform's own sources share
// with library types in them.
bool IsInternal(const std::string& path) { return path.find("/internal/") != std::string::npos; }

// The layer has to be a valid index into kLayers before CheckInclude sees the file, since it is
// used there without a test.
struct SourceFile {
  fs::path relative;  // from the root, e.g. game/data/Wallet.cpp
  int layer = -1;
  bool header = false;
};

// What is wrong with one include of `file`, or "" when it is allowed.
std::string CheckInclude(const SourceFile& file, bool angled, const std::string& target) {
  const std::string layerName = kLayers[static_cast<std::size_t>(file.layer)];
  if (!angled) {
    // Comes before the layer test, which would refuse a generated header for having no layer
    // folder in its path.
    if (kGeneratedHeaders.count(target)) return "";
    // Without a slash the whole text is taken, so "Level.h" is looked up as a layer and refused,
    // even when the file lies in the same folder.
    const std::string first = target.substr(0, target.find('/'));
    const int targetLayer = LayerIndex(first);
    if (targetLayer < 0) return "\"" + target + "\" is not a path from the root of one of the layers";
    // From game (2), a header of app (3) is refused and one of framework (1) passes. Equal ranks
    // pass too.
    if (targetLayer > file.layer) return layerName + "/ may not include " + first + "/ (\"" + target + "\"): includes point down";
    // Rank 0 is platform itself, which may use its internal headers from any of its modules.
    if (file.layer > 0 && IsInternal(target)) return "\"" + target + "\" is internal to platform/";
    return "";
  }
  if (StandardHeaders().count(target) || StartsWith(target, "glm/")) return "";
  // Sources only: an app header that included the command line library would pass it on to its own
  // includers.
  if (layerName == "app" && !file.header && StartsWith(target, "CLI/")) return "";
  // Has to come before the next line, which refuses whatever library include of platform is left,
  // meaning those in its public headers.
  if (layerName == "platform" && (!file.header || IsInternal(file.relative.generic_string()))) return "";
  if (layerName == "platform") return "platform/ headers expose our own types; <" + target + "> belongs in a source file";
  return "<" + target + "> is a library header: only platform/ source files include those";
}

}  // namespace

std::vector<std::string> FindIncludeFaults(const fs::path& root) {
  std::vector<SourceFile> files;
  for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
    const fs::path folder = root / kLayers[layer];
    // A layer that does not exist is no fault, so a tree with a single layer folder can be checked
    // as well.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      files.push_back({fs::relative(entry.path(), root), static_cast<int>(layer), extension == ".h"});
    }
  }
  // Directory iteration has no fixed order; sorting makes the report come out the same on each
  // run.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.relative < b.relative; });

  // Group 1 is the opening mark and group 2 the path. Spaces may stand before and after the hash,
  // but nothing else may come before it, so a directive behind "//" is not matched.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> faults;
  for (const SourceFile& file : files) {
    std::ifstream in(root / file.relative);
    std::string line;
    // The number goes up for lines without an include too, because continue still runs the loop's
    // increment.
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string fault = CheckInclude(file, match[1] == "<", match[2]);
      if (!fault.empty()) faults.push_back(file.relative.generic_string() + ":" + std::to_string(number) + ": " + fault);
    }
  }
  return faults;
}

}  // namespace stonewall::source
