/*
 * Turns a resource path into a file under the content root in three steps: the spelling is checked
 * as text, the file is looked up, and its real location is compared with the root. The last step
 * is needed because a well-spelt path can still pass through a symlink that leads elsewhere.
 */
#include "platform/content/ResourcePath.h"

namespace engine {

std::string ResourcePathFault(std::string_view path) {
  if (path.empty()) return "empty resource path";
  if (path.front() == '/') return "resource path '" + std::string(path) + "' is absolute";
  if (path.find('\\') != std::string_view::npos) return "resource path '" + std::string(path) + "' contains a backslash";
  if (path.find('\0') != std::string_view::npos) return "resource path contains a NUL character";
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Catches a doubled slash and also a trailing one: "UI/" splits into "UI" and "".
    if (segment.empty()) return "resource path '" + std::string(path) + "' has an empty segment";
    if (segment == "." || segment == "..") {
      return "resource path '" + std::string(path) + "' has a '" + std::string(segment) + "' segment";
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return {};
}

void RequireInsideRoot(const std::filesystem::path& root, const std::filesystem::path& file, const std::string& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) throw ResourcePathError(path, "", "cannot resolve '" + file.string() + "': " + error.message());
  const std::filesystem::path relative = real.lexically_relative(root);
  // With root /game/content, a file at /game/other/a.json becomes ../other/a.json, so a leading
  // ".." means outside. The root has to be canonical for this comparison of names to hold.
  if (relative.empty() || *relative.begin() == "..") {
    throw ResourcePathError(path, "", "resource path '" + path + "' leads outside the content root");
  }
}

std::filesystem::path ResolveResourceFile(const std::filesystem::path& root, const std::string& path,
                                          std::string_view extension) {
  if (const std::string fault = ResourcePathFault(path); !fault.empty()) throw ResourcePathError(path, "", fault);
  std::filesystem::path file = root / path;
  // Appended rather than replaced, so "Maps/Area.1" becomes "Maps/Area.1.json" and keeps its ".1".
  file += std::string(extension);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  RequireInsideRoot(root, file, path);
  return file;
}

}  // namespace engine
