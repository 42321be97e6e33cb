/*
 * Declares a catalogue that is filled by its constructor and offers only read access afterwards.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/flow/IService.h"
#include "platform/content/Asset.h"
#include "platform/content/FieldVisitor.h"

namespace engine {
class Sprite;
}

namespace stonewall {

class ResourceProvider;

// Nicknames and flags of the pretend online opponents.
class MPDataProvider : public IService {
 public:
  static constexpr const char* _namesFilePath = "Json/Names";
  static constexpr const char* _flagSpritesFolder = "Sprites/Flags";

  // Json/Names: {"names": ["...", ...]}.
  struct NamesData {
    std::vector<std::string> names;
    void Visit(engine::FieldVisitor& v) { v.Field("names", names); }
  };

  // Throws CatalogueError if the names or flags cannot be used, so a constructed provider holds at
  // least one of each.
  explicit MPDataProvider(ResourceProvider& resourceProvider);

  // The reference points into the provider's own list, so it must not outlive the provider.
  const std::string& GetRandomName() const;
  const std::shared_ptr<engine::Sprite>& GetRandomFlagSprite() const;

  const NamesData& Names() const { return namesData; }
  const std::vector<std::shared_ptr<engine::Sprite>>& FlagSprites() const { return flagSprites; }

 private:
  std::shared_ptr<engine::TextAsset> namesFile;
  NamesData namesData;
  // Shared ownership lets a copied pointer keep its picture alive after the provider is gone.
  std::vector<std::shared_ptr<engine::Sprite>> flagSprites;
};

}  // namespace stonewall
