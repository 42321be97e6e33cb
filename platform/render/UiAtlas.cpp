#include "platform/render/UiAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kBorder = 2;
constexpr int kWhiteSide = 8;
// Pictures drawn at under half their size read from a half-size copy. Only one
// level: the font atlas packs glyphs two texels apart, and the atlas keeps two
// texels between pictures; smaller copies would bleed neighbours into each other.
constexpr GLint kMaxMipLevel = 1;

int Even(int value) { return (value + 1) & ~1; }

// Texel `i` of a border around a row of `n`: the edge texels mirrored, so that the
// half-size level's border repeats the edge there as clamping would.
int Mirrored(int i, int n) {
  if (i < 0) i = -i - 1;
  if (i >= n) i = 2 * n - 1 - i;
  return std::clamp(i, 0, n - 1);
}

}  // namespace

void UseUiSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
}

// Rows of pictures ("shelves") filled left to right, top to bottom.
struct UiAtlas::Page {
  GLuint texture = 0;
  struct Shelf {
    int y, height, used;
  };
  std::vector<Shelf> shelves;
  int nextShelfY = 0;
  int live = 0;

  // Finds room for a slot of this size; false when the page is full.
  bool Place(int width, int height, glm::ivec2& at) {
    // A shelf at most half as tall again as the picture keeps waste low.
    for (Shelf& shelf : shelves) {
      if (height <= shelf.height && height * 3 >= shelf.height * 2 && shelf.used + width <= kPageSide) {
        at = {shelf.used, shelf.y};
        shelf.used += width;
        return true;
      }
    }
    if (nextShelfY + height > kPageSide || width > kPageSide) return false;
    shelves.push_back({nextShelfY, height, width});
    at = {0, nextShelfY};
    nextShelfY += height;
    return true;
  }
};

UiAtlas::UiAtlas() = default;

UiAtlas::~UiAtlas() {
  for (auto& page : pages_) {
    if (page) glDeleteTextures(1, &page->texture);
  }
}

UiAtlas::Page& UiAtlas::NewPage() {
  auto page = std::make_unique<Page>();
  glGenTextures(1, &page->texture);
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  UseUiSampling();
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kPageSide / 2, kPageSide / 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  for (auto& slot : pages_) {
    if (!slot) {
      slot = std::move(page);
      return *slot;
    }
  }
  pages_.push_back(std::move(page));
  return *pages_.back();
}

bool UiAtlas::Add(int width, int height, const std::uint8_t* rgba, AtlasSlot& slot) {
  if (width <= 0 || height <= 0 || std::max(width, height) > kLargestPacked) return false;
  const int slotWidth = Even(width) + 2 * kBorder, slotHeight = Even(height) + 2 * kBorder;
  Page* page = nullptr;
  glm::ivec2 at{0};
  for (auto& candidate : pages_) {
    if (candidate && candidate->Place(slotWidth, slotHeight, at)) {
      page = candidate.get();
      break;
    }
  }
  if (!page) {
    page = &NewPage();
    if (!page->Place(slotWidth, slotHeight, at)) return false;
  }

  // The picture with its mirrored border, in one upload.
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(slotWidth) * static_cast<std::size_t>(slotHeight) * 4);
  for (int y = 0; y < slotHeight; ++y) {
    const int sy = Mirrored(y - kBorder, height);
    for (int x = 0; x < slotWidth; ++x) {
      const int sx = Mirrored(x - kBorder, width);
      const std::uint8_t* src = rgba + (static_cast<std::size_t>(sy) * width + sx) * 4;
      std::copy(src, src + 4, &padded[(static_cast<std::size_t>(y) * slotWidth + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, page->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, slotWidth, slotHeight, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  // Its half-size level: the slot is even-sized at an even place, so each texel
  // there averages two by two of its own, and the rest of the page is untouched.
  const int halfWidth = slotWidth / 2, halfHeight = slotHeight / 2;
  std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight) * 4);
  for (int y = 0; y < halfHeight; ++y) {
    for (int x = 0; x < halfWidth; ++x) {
      for (int c = 0; c < 4; ++c) {
        const auto at2 = [&](int dx, int dy) {
          return padded[(static_cast<std::size_t>(2 * y + dy) * slotWidth + 2 * x + dx) * 4 + c];
        };
        const int sum = at2(0, 0) + at2(1, 0) + at2(0, 1) + at2(1, 1);
        half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  glTexSubImage2D(GL_TEXTURE_2D, 1, at.x / 2, at.y / 2, halfWidth, halfHeight, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
  ++page->live;

  slot.texture = page->texture;
  slot.page = static_cast<int>(std::find_if(pages_.begin(), pages_.end(),
                                            [page](const auto& p) { return p.get() == page; }) -
                               pages_.begin());
  const float side = static_cast<float>(kPageSide);
  slot.uvRect = {static_cast<float>(at.x + kBorder) / side, static_cast<float>(at.y + kBorder) / side,
                 static_cast<float>(width) / side, static_cast<float>(height) / side};
  return true;
}

void UiAtlas::Release(const AtlasSlot& slot) {
  if (slot.page < 0 || slot.page >= static_cast<int>(pages_.size()) || !pages_[slot.page]) return;
  Page& page = *pages_[slot.page];
  if (--page.live > 0) return;
  glDeleteTextures(1, &page.texture);
  pages_[slot.page].reset();
  if (white_.page == slot.page) white_ = {};
}

const AtlasSlot& UiAtlas::white() {
  if (white_.page < 0) {
    const std::vector<std::uint8_t> pixels(kWhiteSide * kWhiteSide * 4, 255);
    Add(kWhiteSide, kWhiteSide, pixels.data(), white_);
    // Every corner samples the middle of the white area: white at either level.
    white_.uvRect = {white_.uvRect.x + white_.uvRect.z * 0.5f, white_.uvRect.y + white_.uvRect.w * 0.5f, 0.0f, 0.0f};
  }
  return white_;
}

int UiAtlas::pageCount() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

}  // namespace engine
