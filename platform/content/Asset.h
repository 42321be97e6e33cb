#pragma once
#include <memory>
#include <string>

namespace engine {

class FieldVisitor;

// Something loaded from the resource store by path ("Sprites/Flags/stripes_blue").
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Name of the asset: the last part of its path.
  std::string name() const { return path_.substr(path_.find_last_of('/') + 1); }

 private:
  std::string path_;
};

// A record of values stored as a JSON data asset ("ScriptableObjects/SkinData/Blue").
// Subclasses register with the component registry's data-asset table and name
// their fields in Visit.
class DataAsset : public Asset {
 public:
  virtual void Visit(FieldVisitor& visitor) = 0;
};

// Plain text ("Json/Names").
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
