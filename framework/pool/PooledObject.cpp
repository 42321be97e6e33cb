/*
 * Ties a copy to its pool: the pool sets the reference when it creates the copy, and Release hands
 * the copy back through it, throwing when there is no pool to take it.
 */
#include "framework/pool/PooledObject.h"

#include "framework/access/FrameworkError.h"
#include "framework/pool/ObjectPool.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace korva {

void PooledObject::SetPool(ObjectPool* pool) { this->pool.Reset(pool); }

void PooledObject::VisitPoolFields(engine::FieldVisitor& visitor) { 
  visitor.Field("StartCount", StartCount);
  visitor.Field("MatchCount", MatchCount);
}

void PooledObject::Release() {
  ObjectPool* owner = pool.Get();
  if (!owner) throw FrameworkError("PooledObject \"" + gameObject().name() + "\" has no pool to return to");
  owner->ReturnToPool(this);
}

}  // namespace korva
