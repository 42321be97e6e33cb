#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Sets the bound 2D texture up as the UI samples its pictures: edges clamped,
// smooth, with one half-size level.
void UseUiSampling();

// Where a picture lies in the UI's shared textures: the texture, and the
// rectangle of texture coordinates (offset, size) that its own 0..1 map onto.
struct AtlasSlot {
  unsigned int texture = 0;
  int page = -1;
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// Packs the UI's pictures into a few large textures, so that a screen of
// images and text draws from one texture in a handful of draws. Each picture
// keeps a border of mirrored copies of its edge texels two texels wide, placed
// at even texel positions: sampled at its own size or at half size (the one
// smaller level the UI uses), it reads as if it were a texture of its own with
// its edges clamped. A page whose pictures are all released is freed.
// Needs the renderer's current GL context for its whole life.
class UiAtlas {
 public:
  static constexpr int kPageSide = 1024;
  // Pictures with a side longer than this keep a texture of their own.
  static constexpr int kLargestPacked = 512;

  UiAtlas();
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Copies the picture (RGBA rows from the top) into a page; false when it is
  // too large to pack.
  bool Add(int width, int height, const std::uint8_t* rgba, AtlasSlot& slot);
  void Release(const AtlasSlot& slot);
  // A small white area for plain colour.
  const AtlasSlot& white();
  int pageCount() const;

 private:
  struct Page;
  Page& NewPage();
  std::vector<std::unique_ptr<Page>> pages_;
  AtlasSlot white_;
};

}  // namespace engine
