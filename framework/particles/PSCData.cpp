/*
 * Moves an effect's controller to the stored world position and rotation, leaving its scale as it
 * is.
 */
#include "framework/particles/PSCData.h"

#include "framework/particles/ParticleSystemController.h"
#include "platform/core/Transform.h"

namespace korva {

void PSCData::ApplyData(ParticleSystemController& psc) const {
  psc.transform().SetPosition(position);
  psc.transform().SetRotation(rotation);
}

}  // namespace korva
