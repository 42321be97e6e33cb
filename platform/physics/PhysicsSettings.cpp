/*
 * Keeps the layer collision matrix as one 32-bit mask per layer and fills a settings object from
 * parsed JSON. Reading starts from the defaults, checks each value before storing it, and passes
 * ignored pairs through the same mutator that other callers use. The first bad value throws a
 * ContentError carrying the file and a JSON pointer to the spot, so a caller gets complete
 * settings or none.
 */
#include "platform/physics/internal/PhysicsSettingsJson.h"

#include "platform/content/ContentError.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/content/internal/LayerSettings.h"
#include "platform/content/JsonPointer.h"
#include "platform/core/Layers.h"

namespace engine {
namespace {

// Guards each shift and mask index below, since a negative layer would make both undefined.
bool InRange(int layer) { return layer >= 0 && layer < Layers::Count; }

int ReadLayer(const nlohmann::json& value, const std::string& file, const std::string& pointer) {
  if (!value.is_string()) throw ContentError(file, pointer, "expected a layer name, got " + DescribeJson(value));
  const int layer = Layers::NameToLayer(value.get<std::string>());
  if (layer < 0) throw ContentError(file, pointer, UnknownLayerFault(value.get<std::string>()));
  return layer;
}

}  // namespace

// All bits set means every pair collides, a layer with itself included.
PhysicsSettings::PhysicsSettings() { masks_.fill(0xFFFFFFFFu); }

// Not the plain opposite of LayersCollide: for a layer out of range both return false.
bool PhysicsSettings::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return InRange(layerA) && InRange(layerB) && !LayersCollide(layerA, layerB);
}

void PhysicsSettings::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!InRange(layerA) || !InRange(layerB)) return;
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  if (ignore) {
    // Both rows change together because LayersCollide reads only layerA's row. Ignoring 3 and 5
    // clears bit 5 in row 3 (0xFFFFFFDF) and bit 3 in row 5 (0xFFFFFFF7).
    masks_[static_cast<std::size_t>(layerA)] &= ~bitB;
    masks_[static_cast<std::size_t>(layerB)] &= ~bitA;
  } else {
    masks_[static_cast<std::size_t>(layerA)] |= bitB;
    masks_[static_cast<std::size_t>(layerB)] |= bitA;
  }
}

bool PhysicsSettings::LayersCollide(int layerA, int layerB) const {
  if (!InRange(layerA) || !InRange(layerB)) return false;
  // The shift binds before the &: with row 3 at 0xFFFFFFDF and layerB 5, the shift leaves
  // 0x07FFFFFE, whose low bit is 0, so the pair is kept apart.
  return (masks_[static_cast<std::size_t>(layerA)] >> layerB & 1u) != 0;
}

PhysicsSettings PhysicsSettingsFromJson(const nlohmann::json& document, const std::string& file) {
  if (!document.is_object()) throw ContentError(file, "", "expected an object, got " + DescribeJson(document));
  PhysicsSettings settings;
  for (auto it = document.begin(); it != document.end(); ++it) {
    const std::string pointer = AppendPointer("", it.key());
    const nlohmann::json& value = it.value();
    if (it.key() == "gravity") {
      if (!value.is_array() || value.size() != 3) {
        throw ContentError(file, pointer, "expected an array of 3 numbers, got " + DescribeJson(value));
      }
      for (std::size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) {
          throw ContentError(file, AppendPointer(pointer, i), "expected a number, got " + DescribeJson(value[i]));
        }
        // Integers pass is_number too, and get converts them to float.
        settings.gravity[static_cast<int>(i)] = value[i].get<float>();
      }
    } else if (it.key() == "queriesHitTriggers") {
      if (!value.is_boolean()) throw ContentError(file, pointer, "expected a boolean, got " + DescribeJson(value));
      settings.queriesHitTriggers = value.get<bool>();
    } else if (it.key() == "ignore") {
      if (!value.is_array())
        throw ContentError(file, pointer, "expected an array of layer pairs, got " + DescribeJson(value));
      for (std::size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& pair = value[i];
        const std::string pairPointer = AppendPointer(pointer, i);
        if (!pair.is_array() || pair.size() != 2) {
          throw ContentError(file, pairPointer, "expected a pair of layer names, got " + DescribeJson(pair));
        }
        const int a = ReadLayer(pair[0], file, AppendPointer(pairPointer, std::size_t{0}));
        const int b = ReadLayer(pair[1], file, AppendPointer(pairPointer, std::size_t{1}));
        // Pairs may be repeated or reversed without changing the result, as clearing a bit twice
        // is harmless.
        settings.IgnoreLayerCollision(a, b, true);
      }
    } else {
      // Rejecting unknown keys keeps a misspelt one from silently leaving its default in force.
      throw ContentError(file, pointer, "unknown key '" + it.key() + "'");
    }
  }
  return settings;
}

}  // namespace engine
