/*
 * Loads nicknames and flag pictures up front and then hands out random ones. The constructor
 * rejects missing, malformed or empty content, which is why the getters index the lists without
 * checking for emptiness.
 */
#include "game/data/MPDataProvider.h"

#include "game/data/CatalogueError.h"
#include "game/flow/ResourceProvider.h"
#include "platform/content/RecordJson.h"
#include "platform/content/Sprite.h"
#include "platform/random/Random.h"

namespace stonewall {

MPDataProvider::MPDataProvider(ResourceProvider& resourceProvider) {
  namesFile = resourceProvider.LoadText(_namesFilePath);
  if (!namesFile) throw CatalogueError(std::string("the nickname list \"") + _namesFilePath + "\" is missing");
  try {
    engine::ReadRecordJson(namesFile->text(), namesData);
  } catch (const engine::RecordFormatError& fault) {
    throw CatalogueError(std::string("the nickname list \"") + _namesFilePath +
                         "\" must be an object with a \"names\" array of texts (" + fault.what() + ")");
  }
  if (namesData.names.empty()) throw CatalogueError(std::string("the nickname list \"") + _namesFilePath + "\" is empty");
  flagSprites = resourceProvider.LoadAll<engine::Sprite>(_flagSpritesFolder);
  if (flagSprites.empty()) throw CatalogueError(std::string("no flag pictures under \"") + _flagSpritesFolder + "\"");
}

const std::string& MPDataProvider::GetRandomName() const {
  // The size is passed as an exclusive upper bound: with 5 names the index runs from 0 to 4.
  return namesData.names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(namesData.names.size())))];
}

const std::shared_ptr<engine::Sprite>& MPDataProvider::GetRandomFlagSprite() const {
  return flagSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(flagSprites.size())))];
}

}  // namespace stonewall
