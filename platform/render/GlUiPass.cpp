#include "platform/render/GlUiPass.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/content/Sprite.h"
#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/ui/UIDrawList.h"

namespace engine {
namespace {

// Texture coordinates go straight to the GL: row 0 of a Sprite is the first row
// uploaded, which is t = 0, as the draw list's uv (0, 0) is the picture's top row.
static_assert(sizeof(UIVertex) == 8 * sizeof(float), "UIVertex is uploaded as it lies in memory");

// Pictures drawn at under half their size read from a half-size copy. Only one
// level: the font atlas packs glyphs two texels apart, and smaller copies would
// bleed neighbours into each other.
constexpr GLint kMaxMipLevel = 1;

struct CachedTexture {
  std::weak_ptr<const Sprite> sprite;
  GLuint id = 0;  // 0: the sprite has no usable pixels, drawn white
};

GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmapped) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMaxMipLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
  return id;
}

}  // namespace

struct GlUiPass::State {
  std::string error;
  GLuint program = 0;
  GLint projection = -1, texture = -1;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLuint white = 0;
  std::unordered_map<const Sprite*, CachedTexture> textures;

  GLuint TextureFor(const std::shared_ptr<const Sprite>& sprite);
  void DropFreedSprites();
};

GLuint GlUiPass::State::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite) return white;
  auto it = textures.find(sprite.get());
  // An expired entry at this address belonged to a sprite freed since; this is a new one.
  if (it != textures.end() && !it->second.sprite.expired()) return it->second.id ? it->second.id : white;
  if (it != textures.end()) {
    glDeleteTextures(1, &it->second.id);
    textures.erase(it);
  }
  CachedTexture entry{sprite, 0};
  const std::size_t expected = static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4;
  const std::span<const std::uint8_t> pixels = sprite->Pixels();  // a picture from a file is decoded here
  if (sprite->width > 0 && sprite->height > 0 && pixels.size() >= expected) {
    entry.id = MakeTexture(sprite->width, sprite->height, pixels.data(), true);
    sprite->ReleasePixels();  // the texture holds them now; the file gives them again if it is rebuilt
  } else {
    const std::string& fault = sprite->pixelFault();
    Log::Error("ui: the picture \"" + sprite->path() + "\" has no pixels for its size " +
               std::to_string(sprite->width) + "x" + std::to_string(sprite->height) +
               (fault.empty() ? "" : " (" + fault + ")") + "; drawn white");
  }
  textures.emplace(sprite.get(), entry);
  return entry.id ? entry.id : white;
}

void GlUiPass::State::DropFreedSprites() {
  for (auto it = textures.begin(); it != textures.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.id);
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

  const std::uint8_t white[4] = {255, 255, 255, 255};
  s.white = MakeTexture(1, 1, white, false);
  glBindTexture(GL_TEXTURE_2D, 0);
}

GlUiPass::~GlUiPass() {
  State& s = *state_;
  for (auto& entry : s.textures) glDeleteTextures(1, &entry.second.id);
  glDeleteTextures(1, &s.white);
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

  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);

  int calls = 0;
  GLuint bound = 0;
  for (const UIDrawCommand& command : list.commands) {
    if (command.indexCount == 0) continue;
    const GLuint texture = s.TextureFor(command.texture);
    if (texture != bound) {
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine
