#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"

namespace engine {

// The fault in a resource path's spelling, "" when there is none. Resource paths are
// relative to the content root, '/'-separated, without extension, with no empty, "."
// or ".." segments and no backslashes.
std::string ResourcePathFault(std::string_view path);

// A resource path that is misspelt or leads outside the content root.
class ResourcePathError : public ContentError {
 public:
  using ContentError::ContentError;
};

// The file of a resource path under a (canonical) root: root/path + extension, or an
// empty path when there is no such regular file. Throws ResourcePathError when the
// path is misspelt or its file, symlinks followed, lies outside the root.
std::filesystem::path ResolveResourceFile(const std::filesystem::path& root, const std::string& path,
                                          std::string_view extension);

// The same check for a file already found: throws ResourcePathError unless, symlinks
// followed, it lies inside the root.
void RequireInsideRoot(const std::filesystem::path& root, const std::filesystem::path& file, const std::string& path);

}  // namespace engine
