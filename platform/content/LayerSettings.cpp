/*
 * Applies the layer names from a settings document to the shared Layers table, and words the
 * message for a layer name that the table lacks. Entries are checked and stored one at a time, so
 * each check also sees the names stored by earlier entries. Object reading looks names up in the
 * same table, so the settings must be applied before content that uses those names is read.
 */
#include "platform/content/internal/LayerSettings.h"

#include "platform/content/ContentError.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/core/Layers.h"

namespace engine {

using nlohmann::json;

void ApplyLayerSettings(const json& document, const std::string& file) {
  if (!document.is_object()) throw ContentError(file, "", "expected an object, got " + DescribeJson(document));
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "layers") throw ContentError(file, "/" + it.key(), "unknown key '" + it.key() + "'");
  }
  auto layers = document.find("layers");
  if (layers == document.end()) return;
  if (!layers->is_object()) throw ContentError(file, "/layers", "expected an object, got " + DescribeJson(*layers));
  for (auto it = layers->begin(); it != layers->end(); ++it) {
    const std::string pointer = "/layers/" + it.key();
    int index = -1;
    std::size_t used = 0;
    try {
      index = std::stoi(it.key(), &used);
    } catch (const std::exception&) {
      // stoi throws on text such as "abc" and on a number too large for int. The index stays -1
      // then, so even an empty key, whose size equals used, is refused below.
      used = 0;
    }
    // "8x" parses as 8 with used 1 against a size of 2, so trailing text is refused.
    if (used != it.key().size() || index < 0 || index >= Layers::Count) {
      throw ContentError(file, pointer, "expected a layer number from 0 to 31");
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      throw ContentError(file, pointer, "expected a layer name, got " + DescribeJson(*it));
    }
    const std::string& layerName = it->get_ref<const std::string&>();
    const std::string& builtIn = Layers::LayerToName(index);
    if (!builtIn.empty() && builtIn != layerName) {
      throw ContentError(file, pointer, "layer " + it.key() + " is the built-in layer '" + builtIn + "'");
    }
    const int existing = Layers::NameToLayer(layerName);
    // Keeps names unique: once "8" is stored as "Enemy", an entry "9" with "Enemy" finds 8 and
    // fails. Repeating a pair already in the table passes.
    if (existing >= 0 && existing != index) {
      throw ContentError(file, pointer, "layer name '" + layerName + "' is already layer " + std::to_string(existing));
    }
    Layers::SetName(index, layerName);
  }
}

std::string UnknownLayerFault(const std::string& name) {
  std::string named;
  for (int layer = 0; layer < Layers::Count; ++layer) {
    const std::string& layerName = Layers::LayerToName(layer);
    if (layerName.empty()) continue;
    named += (named.empty() ? "" : ", ") + std::to_string(layer) + " '" + layerName + "'";
  }
  return "unknown layer '" + name + "': " + kLayerSettingsPath + ".json names no layer '" + name +
         "' (the named layers are " + named + ")";
}

}  // namespace engine
