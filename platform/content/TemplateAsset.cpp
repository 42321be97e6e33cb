/*
 * Lets callers reach a template's root, possibly null, through a free function.
 */
#include "platform/content/TemplateAsset.h"

namespace engine {

TemplateAsset::~TemplateAsset() = default;

GameObject* TemplateRoot(const TemplateAsset& asset) { return asset.root(); }

}  // namespace engine
