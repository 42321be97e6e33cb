#include "platform/render/GlUiPass.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/content/Sprite.h"
#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/UIDrawList.h"

namespace engine {
namespace {

// Texture coordinates go straight to the GL: row 0 of a Sprite is the first row
// uploaded, which is t = 0, as the draw list's uv (0, 0) is the picture's top row.
static_assert(sizeof(UIVertex) == 8 * sizeof(float), "UIVertex is uploaded as it lies in memory");


struct CachedTexture {
  std::weak_ptr<const Sprite> sprite;
  AtlasSlot slot;  // where it is drawn from
  // Where its pixels live: nowhere (no usable pixels: drawn white), packed in
  // the atlas, or a texture of its own (too large for the atlas).
  enum class Home { None, Atlas, Own } home = Home::None;
};

// A texture of its own for a picture too large for the atlas.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  UseUiSampling();
  glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

// Texels per screen pixel above which a packed picture is read from the
// atlas's half-size level (where a mipmap's nearest level would switch).
constexpr float kHalfLevelAbove = 1.41421356f;
// A run that any level draws (plain colour, from the middle of the white area).
constexpr int kAnyLevel = -2;
// A run on a texture of its own, sampled as the texture itself says.
constexpr int kOwnSampling = -1;

// Texels of the picture per screen pixel along the screen axis where they are
// densest, from the triangle's corners; 0 when it has no area.
float TexelsPerPixel(const UIVertex& a, const UIVertex& b, const UIVertex& c, glm::vec2 pictureSize) {
  const glm::mat2 screen(b.position - a.position, c.position - a.position);
  const float area = glm::determinant(screen);
  if (std::abs(area) < 1e-6f) return 0.0f;
  const glm::mat2 texels((b.uv - a.uv) * pictureSize, (c.uv - a.uv) * pictureSize);
  const glm::mat2 perPixel = texels * glm::inverse(screen);  // columns: d(texel)/dx, d(texel)/dy
  return std::max(glm::length(perPixel[0]), glm::length(perPixel[1]));
}

}  // namespace

struct GlUiPass::State {
  std::string error;
  GLuint program = 0;
  // Packed pictures are read from one level of the atlas at a time, chosen per
  // run: a fixed level costs the software GL much less per pixel than blending two.
  std::array<GLuint, 2> levelSamplers{};
  GLint projection = -1, texture = -1;
  GLuint vao = 0, vbo = 0, ebo = 0;
  UiAtlas atlas;
  std::unordered_map<const Sprite*, CachedTexture> textures;
  std::vector<UIVertex> vertices;  // the frame's vertices, in atlas coordinates
  struct Run {
    GLuint texture;
    int level;  // atlas level, kOwnSampling or kAnyLevel
    std::uint32_t firstIndex, indexCount;
  };
  std::vector<Run> runs;

  const AtlasSlot& SlotFor(const std::shared_ptr<const Sprite>& sprite);
  // The level a command reads its picture from.
  int LevelFor(const UIDrawList& list, const UIDrawCommand& command, const AtlasSlot& slot) const;
  void Forget(CachedTexture& entry);
  void DropFreedSprites();
};

const AtlasSlot& GlUiPass::State::SlotFor(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite) return atlas.white();
  auto it = textures.find(sprite.get());
  // An expired entry at this address belonged to a sprite freed since; this is a new one.
  if (it != textures.end() && !it->second.sprite.expired()) return it->second.slot;
  if (it != textures.end()) {
    Forget(it->second);
    textures.erase(it);
  }
  CachedTexture entry{sprite, atlas.white()};
  const std::size_t expected = static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4;
  const std::span<const std::uint8_t> pixels = sprite->Pixels();  // a picture from a file is decoded here
  if (sprite->width > 0 && sprite->height > 0 && pixels.size() >= expected) {
    if (atlas.Add(sprite->width, sprite->height, pixels.data(), entry.slot)) {
      entry.home = CachedTexture::Home::Atlas;
    } else {
      entry.slot = AtlasSlot{MakeTexture(sprite->width, sprite->height, pixels.data()), -1, {0, 0, 1, 1}};
      entry.home = CachedTexture::Home::Own;
    }
    sprite->ReleasePixels();  // the texture holds them now; the file gives them again if it is rebuilt
  } else {
    const std::string& fault = sprite->pixelFault();
    Log::Error("ui: the picture \"" + sprite->path() + "\" has no pixels for its size " +
               std::to_string(sprite->width) + "x" + std::to_string(sprite->height) +
               (fault.empty() ? "" : " (" + fault + ")") + "; drawn white");
  }
  return textures.emplace(sprite.get(), entry).first->second.slot;
}

int GlUiPass::State::LevelFor(const UIDrawList& list, const UIDrawCommand& command, const AtlasSlot& slot) const {
  if (slot.page < 0) return kOwnSampling;
  if (!command.texture || command.indexCount < 3) return kAnyLevel;
  const std::uint32_t* corner = &list.indices[command.firstIndex];
  const glm::vec2 picture(static_cast<float>(command.texture->width), static_cast<float>(command.texture->height));
  const float density = TexelsPerPixel(list.vertices[corner[0]], list.vertices[corner[1]], list.vertices[corner[2]], picture);
  return density > kHalfLevelAbove ? 1 : 0;
}

void GlUiPass::State::Forget(CachedTexture& entry) {
  if (entry.home == CachedTexture::Home::Own) glDeleteTextures(1, &entry.slot.texture);
  if (entry.home == CachedTexture::Home::Atlas) atlas.Release(entry.slot);
  entry.home = CachedTexture::Home::None;
}

void GlUiPass::State::DropFreedSprites() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.sprite.expired()) {
      Forget(it->second);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

GlUiPass::GlUiPass(GlslDialect dialect) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.program = BuildGlProgram(UiShaderSource(), dialect, s.error);
  if (!s.program) return;
  s.projection = glGetUniformLocation(s.program, "uProjection");
  s.texture = glGetUniformLocation(s.program, "uTexture");

  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ebo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<const void*>(offsetof(UIVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                        reinterpret_cast<const void*>(offsetof(UIVertex, color)));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenSamplers(2, s.levelSamplers.data());
  for (int level = 0; level < 2; ++level) {
    const GLuint sampler = s.levelSamplers[level];
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<float>(level));
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, static_cast<float>(level));
  }
}

GlUiPass::~GlUiPass() {
  State& s = *state_;
  glDeleteSamplers(2, s.levelSamplers.data());
  for (auto& entry : s.textures) s.Forget(entry.second);
  glDeleteVertexArrays(1, &s.vao);
  glDeleteBuffers(1, &s.vbo);
  glDeleteBuffers(1, &s.ebo);
  glDeleteProgram(s.program);
}

bool GlUiPass::ok() const { return state_->error.empty(); }
const std::string& GlUiPass::error() const { return state_->error; }
int GlUiPass::textureCount() const { return static_cast<int>(state_->textures.size()); }

int GlUiPass::Draw(const UIDrawList& list) {
  State& s = *state_;
  if (!ok()) return 0;
  s.DropFreedSprites();
  if (list.commands.empty() || list.screenWidth <= 0 || list.screenHeight <= 0) return 0;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  const glm::mat4 projection =
      glm::ortho(0.0f, static_cast<float>(list.screenWidth), 0.0f, static_cast<float>(list.screenHeight), -1.0f, 1.0f);
  glUseProgram(s.program);
  glUniformMatrix4fv(s.projection, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(s.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  // Each run's picture found (packed in the atlas on first use) and its texture
  // coordinates moved to where the picture lies; neighbouring runs drawing from
  // the same texture become one draw.
  s.vertices = list.vertices;
  s.runs.clear();
  for (const UIDrawCommand& command : list.commands) {
    if (command.indexCount == 0) continue;
    const AtlasSlot& slot = s.SlotFor(command.texture);
    const glm::vec2 offset(slot.uvRect.x, slot.uvRect.y), scale(slot.uvRect.z, slot.uvRect.w);
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
      const std::uint32_t v = list.indices[i];
      s.vertices[v].uv = offset + list.vertices[v].uv * scale;
    }
    const int level = s.LevelFor(list, command, slot);
    State::Run* last = s.runs.empty() ? nullptr : &s.runs.back();
    if (last && last->texture == slot.texture && last->firstIndex + last->indexCount == command.firstIndex &&
        (last->level == level || level == kAnyLevel || last->level == kAnyLevel)) {
      last->indexCount += command.indexCount;
      if (last->level == kAnyLevel) last->level = level;
    } else {
      s.runs.push_back({slot.texture, level, command.firstIndex, command.indexCount});
    }
  }

  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(UIVertex)), s.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);

  int calls = 0;
  GLuint bound = 0;
  GLuint boundSampler = 0;
  for (const State::Run& run : s.runs) {
    if (run.texture != bound) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      bound = run.texture;
    }
    const GLuint sampler = run.level == kOwnSampling ? 0 : s.levelSamplers[run.level == 1 ? 1 : 0];
    if (sampler != boundSampler) {
      glBindSampler(0, sampler);
      boundSampler = sampler;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindSampler(0, 0);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine
