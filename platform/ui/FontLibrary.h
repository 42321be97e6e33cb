#pragma once
#include <memory>
#include <string>

namespace engine {

class Font;

// The fonts of the run, each read once and shared. A text that names no font file
// uses the default one: the path set here, else $STONEWALL_FONT, else DejaVu Sans
// Bold from Debian's fonts-dejavu-core.
class FontLibrary {
 public:
  static constexpr const char* kBuiltInFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static std::string DefaultFontPath();
  // "" goes back to $STONEWALL_FONT or the built-in path.
  static void SetDefaultFontPath(std::string path);

  // The font of a file ("" for the default); throws std::runtime_error when it
  // cannot be read.
  static std::shared_ptr<const Font> Get(const std::string& path = "");
};

}  // namespace engine
