/*
 * Swings a virtual camera's framing distance along a sine wave. Start finds the transposer and
 * records its distance; without one, Update does nothing.
 */
#include "game/match/CameraSwing.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CameraSwing)

void CameraSwing::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_vcam", _vcam);
  visitor.Field("_speed", _speed);
  visitor.Field("_amplitude", _amplitude);
}

void CameraSwing::Start() {
  engine::VirtualCamera* camera = _vcam.Get();
  if (!camera) return;
  _transposer.Reset(camera->gameObject().GetComponent<engine::CameraFramingTransposer>());
  // Read once, so each frame's offset is added to the same base and does not accumulate.
  if (engine::CameraFramingTransposer* body = _transposer.Get()) _startValue = body->cameraDistance;
}

void CameraSwing::Update() {
  engine::CameraFramingTransposer* body = _transposer.Get();
  if (!body) return;
  // Game time since the application started, so the phase runs on across levels.
  const double phase = engine::Time::timeAsDouble * static_cast<double>(_speed);
  // With a start of 10 and an amplitude of 0.5 the distance runs between 9.5 and 10.5.
  body->cameraDistance = _startValue + static_cast<float>(std::sin(phase)) * _amplitude;
}

}  // namespace stonewall
