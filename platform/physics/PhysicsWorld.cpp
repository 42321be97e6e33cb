#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/RecyclingHeap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/GlmBullet.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"

namespace {

// Bullet allocates through the recycling heap from before the first world on, so
// broadphase nodes and pair caches of bodies that come and go are reused.
void* BulletAllocate(std::size_t size) { return engine::RecyclingHeap::Shared().Allocate(size); }
void BulletFree(void* block) { engine::RecyclingHeap::Shared().Free(block); }
[[maybe_unused]] const bool bulletAllocatorSet = [] {
  btAlignedAllocSetCustom(BulletAllocate, BulletFree);
  return true;
}();

}  // namespace

namespace engine {
namespace {

// Solid pairs this close count as touching (resting contacts hover around zero).
constexpr float kContactOffset = 0.01f;
constexpr float kMinMass = 1e-4f;

btRigidBody* RigidOf(const PhysicsBody& body) { return btRigidBody::upcast(body.object.get()); }

// Keeps out of the pair cache every pair that can neither push nor be announced:
// layers the matrix keeps apart, colliders of one body, pairs without a body.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
    const PhysicsBody* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(first->m_clientObject));
    const PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(second->m_clientObject));
    if (!a || !b || !settings->LayersCollide(a->layer, b->layer)) return false;
    if (a->attached && a->attached == b->attached) return false;
    if (a->trigger || b->trigger) return a->attached || b->attached;
    return a->dynamic || b->dynamic;
  }
  const PhysicsSettings* settings = nullptr;
};

// Bullet's world, but a step brings only moving objects' bounds up to date: a still
// (static) object moves only when Push puts it where its transform now is, and
// Push brings its bounds up to date then.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (object->isStaticObject()) continue;
      if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
  }
};

// Bullet's narrow phase for solid pairs only: trigger pairs never push, and their
// touches are tested where the colliders stand after the step (GatherContacts).
class SolidPairDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

bool IsCompound(const PhysicsBody& body) { return body.rigidbody && body.colliders.size() != 1; }

// A touch of solid colliders from a Bullet contact point (`aIsFirst`: a is the
// point's first object, whose normal points from the second towards the first).
ContactTracker::Touch SolidTouch(const PhysicsBody& a, const PhysicsBody& b, const btManifoldPoint& point, int aIndex,
                                 int bIndex, bool aIsFirst) {
  ContactTracker::Touch touch;
  touch.a = a.ColliderAt(aIndex);
  touch.b = b.ColliderAt(bIndex);
  touch.contactCount = 1;
  const glm::vec3 between = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
  touch.points[0] = {between, ToGlm(point.m_normalWorldOnB) * (aIsFirst ? 1.0f : -1.0f),
                     static_cast<float>(point.getDistance())};
  touch.velocityA = a.velocityBeforeStep;
  touch.velocityB = b.velocityBeforeStep;
  return touch;
}

// Reports the collider pairs of two bodies that touch where they are now: triggers
// when they overlap, solid pairs within the contact offset.
struct PairProbe final : btCollisionWorld::ContactResultCallback {
  PairProbe(const PhysicsBody& a, const PhysicsBody& b, ContactTracker& contacts) : a(a), b(b), contacts(contacts) {
    trigger = a.trigger || b.trigger;
    m_closestDistanceThreshold = trigger ? 0.0f : kContactOffset;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper*, int, int secondIndex) override {
    if (point.getDistance() > m_closestDistanceThreshold) return 0;
    const bool aFirst = first->getCollisionObject() == a.object.get();
    const int aIndex = aFirst ? firstIndex : secondIndex;
    const int bIndex = aFirst ? secondIndex : firstIndex;
    if (trigger) {
      ContactTracker::Touch touch;
      touch.a = a.ColliderAt(aIndex);
      touch.b = b.ColliderAt(bIndex);
      touch.trigger = true;
      contacts.Touching(touch);
    } else {
      contacts.Touching(SolidTouch(a, b, point, aIndex, bIndex, aFirst));
    }
    return 0;
  }

  const PhysicsBody& a;
  const PhysicsBody& b;
  ContactTracker& contacts;
  bool trigger = false;
};

// Bullet's pose of a body whose object stands at position/rotation, and back.
btTransform BulletPose(const PhysicsBody& body, const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBulletQuat<btQuaternion>(rotation), ToBullet<btVector3>(position + rotation * body.offset));
}

glm::quat ObjectRotation(const btTransform& pose) { return glm::normalize(ToGlmQuat(pose.getRotation())); }

glm::vec3 ObjectPosition(const PhysicsBody& body, const btTransform& pose) {
  return ToGlm(pose.getOrigin()) - ObjectRotation(pose) * body.offset;
}

}  // namespace

PhysicsBody::PhysicsBody() = default;

PhysicsBody* PhysicsBody::Of(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::Clear() {
  owner = nullptr;
  rigidbody = nullptr;
  colliders.clear();
  attached = nullptr;
  parentSeen = nullptr;
  layer = 0;
  trigger = false;
  dynamic = false;
  object.reset();
  shapes.clear();
  offset = glm::vec3(0.0f);
  syncedPosition = glm::vec3(0.0f);
  syncedRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  syncedScale = glm::vec3(1.0f);
  velocityBeforeStep = glm::vec3(0.0f);
  slot = 0;
}

Collider* PhysicsBody::ColliderAt(int childIndex) const {
  if (colliders.empty()) return nullptr;
  if (rigidbody && childIndex >= 0 && static_cast<std::size_t>(childIndex) < colliders.size()) {
    return colliders[static_cast<std::size_t>(childIndex)];
  }
  return colliders.front();
}

struct PhysicsWorld::Impl {
  Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    filter.settings = &settings;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBullet<btVector3>(settings.gravity));
    // Overlaps are pushed apart without adding velocity (split impulse) at any
    // depth, so a landing does not bounce, and firmly (0.8 a step): bodies placed
    // by MovePosition start each step a little inside what blocks them, and
    // Bullet's default of 0.2 lets a runner settle 0.4 deep into a wall.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    world.getSolverInfo().m_erp2 = 0.8f;
  }

  ~Impl() {
    for (auto& body : bodies) {
      world.removeCollisionObject(body->object.get());
      for (Collider* collider : body->colliders) collider->body_ = nullptr;
      if (body->rigidbody) body->rigidbody->body_ = nullptr;
    }
  }

  // The Rigidbody in the world that moves colliders of this object.
  static Rigidbody* BodyAbove(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
      Rigidbody* found = o->GetComponent<Rigidbody>();
      if (found && found->body_) return found;
    }
    return nullptr;
  }

  // A record from the spare ones when one waits (its lists keep their room).
  PhysicsBody& NewBody(GameObject& owner) {
    std::unique_ptr<PhysicsBody> body;
    if (!spare.empty()) {
      body = std::move(spare.back());
      spare.pop_back();
    } else {
      body = std::make_unique<PhysicsBody>();
    }
    body->owner = &owner;
    body->slot = bodies.size();
    bodies.push_back(std::move(body));
    if (spare.capacity() < bodies.size() + spare.size()) spare.reserve(2 * (bodies.size() + spare.size()));
    return *bodies.back();
  }

  void DestroyBody(PhysicsBody& body) {
    if (body.object) world.removeCollisionObject(body.object.get());
    const std::size_t slot = body.slot;
    std::swap(bodies[slot], bodies.back());
    bodies[slot]->slot = slot;
    std::unique_ptr<PhysicsBody> record = std::move(bodies.back());
    bodies.pop_back();
    record->Clear();
    spare.push_back(std::move(record));
  }

  // Hands a lone collider to Bullet: a static object placed by its transform.
  void BuildLone(PhysicsBody& body) {
    Collider& collider = *body.colliders.front();
    const Transform& transform = body.owner->transform();
    body.layer = body.owner->layer();
    body.trigger = collider.isTrigger();
    body.dynamic = false;
    body.attached = BodyAbove(*body.owner);
    body.parentSeen = transform.parent();
    body.syncedPosition = transform.position();
    body.syncedRotation = transform.rotation();
    body.syncedScale = transform.lossyScale();
    body.offset = collider.center() * body.syncedScale;
    body.shapes.clear();
    body.shapes.push_back(MakeBulletShape(collider.shape(), body.syncedScale));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(body.shapes.back().get());
    object->setUserPointer(&body);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(BulletPose(body, body.syncedPosition, body.syncedRotation));
    body.object = std::move(object);
    world.addCollisionObject(body.object.get());
  }

  // Hands a rigid body to Bullet, shaped by the solid colliders of its object.
  void BuildRigid(PhysicsBody& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const Transform& transform = body.owner->transform();
    body.layer = body.owner->layer();
    body.trigger = false;
    body.dynamic = !rigidbody.isKinematic_;
    body.attached = &rigidbody;
    body.parentSeen = transform.parent();
    body.syncedPosition = transform.position();
    body.syncedRotation = transform.rotation();
    body.syncedScale = transform.lossyScale();

    body.colliders.clear();
    for (const auto& component : body.owner->components()) {
      auto* collider = dynamic_cast<Collider*>(component.get());
      if (!collider || !collider->inWorld_ || collider->isTrigger()) continue;
      body.colliders.push_back(collider);
      collider->body_ = &body;
    }
    // One collider is the body's shape itself, centred on its collider (a compound
    // child resting exactly on a surface drops its contact every few steps).
    body.shapes.clear();
    btCollisionShape* shape = nullptr;
    if (body.colliders.size() == 1) {
      Collider& only = *body.colliders.front();
      body.offset = only.center() * body.syncedScale;
      body.shapes.push_back(MakeBulletShape(only.shape(), body.syncedScale));
      shape = body.shapes.back().get();
    } else {
      body.offset = glm::vec3(0.0f);
      auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
      for (Collider* collider : body.colliders) {
        body.shapes.push_back(MakeBulletShape(collider->shape(), body.syncedScale));
        const btTransform local(btQuaternion::getIdentity(),
                                ToBullet<btVector3>(collider->center() * body.syncedScale));
        compound->addChildShape(local, body.shapes.back().get());
      }
      shape = compound.get();
      body.shapes.push_back(std::move(compound));
    }
    const float mass = body.dynamic ? std::max(rigidbody.mass_, kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (body.dynamic && !body.colliders.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BulletPose(body, body.syncedPosition, body.syncedRotation);

    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&body);
    if (!body.dynamic) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->setActivationState(DISABLE_DEACTIVATION);
    ApplyMotionSettings(*rigid, rigidbody);
    if (body.dynamic) {
      rigid->setLinearVelocity(ToBullet<btVector3>(rigidbody.velocity_));
      rigid->setAngularVelocity(
          ToBullet<btVector3>(rigidbody.freezeRotation_ ? glm::vec3(0.0f) : rigidbody.angularVelocity_));
    }
    body.object = std::move(rigid);
    world.addRigidBody(RigidOf(body));
  }

  void ApplyMotionSettings(btRigidBody& rigid, const Rigidbody& rigidbody) {
    if (rigidbody.useGravity_) {
      rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(ToBullet<btVector3>(settings.gravity));
    } else {
      rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rigid.setGravity(btVector3(0, 0, 0));
    }
    rigid.setAngularFactor(rigidbody.freezeRotation_ ? 0.0f : 1.0f);
  }

  static glm::vec3 VelocityOf(const PhysicsBody& body) {
    const btRigidBody* rigid = RigidOf(body);
    return rigid ? ToGlm(rigid->getLinearVelocity()) : glm::vec3(0.0f);
  }

  // Hands the body to Bullet again from its components' current state.
  void Rebuild(PhysicsBody& body) {
    if (body.object) world.removeCollisionObject(body.object.get());
    if (body.rigidbody) {
      if (btRigidBody* rigid = RigidOf(body); rigid && body.dynamic) {
        body.rigidbody->velocity_ = ToGlm(rigid->getLinearVelocity());
        body.rigidbody->angularVelocity_ = ToGlm(rigid->getAngularVelocity());
      }
      for (Collider* collider : body.colliders) collider->body_ = nullptr;
      body.object.reset();
      BuildRigid(body);
    } else {
      body.object.reset();
      BuildLone(body);
    }
  }

  void MakeLone(Collider& collider) {
    PhysicsBody& body = NewBody(collider.gameObject());
    body.colliders.push_back(&collider);
    collider.body_ = &body;
    BuildLone(body);
  }

  // Lone colliders at or below `root` look for the body that moves them again.
  void RefreshAttachments(const GameObject& root) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      PhysicsBody& body = *bodies[i];
      if (body.rigidbody || !body.owner->transform().IsChildOf(root.transform())) continue;
      if (BodyAbove(*body.owner) != body.attached) Rebuild(body);
    }
  }

  // Moves the body to its transform if something else moved the transform.
  void Push(PhysicsBody& body) {
    const GameObject& owner = *body.owner;
    const Transform& transform = owner.transform();
    if (owner.layer() != body.layer) return Rebuild(body);
    const std::uint64_t version = transform.worldVersion();
    if (version == body.syncedVersion && (body.rigidbody || transform.parent() == body.parentSeen)) return;
    body.syncedVersion = version;
    if (!body.rigidbody && transform.parent() != body.parentSeen) {
      body.parentSeen = transform.parent();
      if (BodyAbove(owner) != body.attached) return Rebuild(body);
    }
    const glm::vec3 scale = transform.lossyScale();
    if (scale != body.syncedScale) return Rebuild(body);
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (position == body.syncedPosition && rotation == body.syncedRotation) return;
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    const btTransform pose = BulletPose(body, position, rotation);
    body.object->setWorldTransform(pose);
    body.object->setInterpolationWorldTransform(pose);  // a teleport, not a sweep
    world.updateSingleAabb(body.object.get());
  }

  void PushAll() {
    for (std::size_t i = 0; i < bodies.size(); ++i) Push(*bodies[i]);
  }

  // Applies MovePosition/MoveRotation targets and notes each body's velocity before the step.
  void ApplyMoves() {
    for (auto& entry : bodies) {
      PhysicsBody& body = *entry;
      if (!body.rigidbody) continue;
      body.velocityBeforeStep = VelocityOf(body);
      Rigidbody& rigidbody = *body.rigidbody;
      if (!rigidbody.targetPosition_ && !rigidbody.targetRotation_) continue;
      btRigidBody& rigid = *RigidOf(body);
      const btTransform& now = rigid.getWorldTransform();
      const btTransform target = BulletPose(body, rigidbody.targetPosition_.value_or(ObjectPosition(body, now)),
                                            rigidbody.targetRotation_.value_or(ObjectRotation(now)));
      rigidbody.targetPosition_.reset();
      rigidbody.targetRotation_.reset();
      // A kinematic body sweeps from its last pose (Bullet derives the velocity that
      // shoves others); a dynamic one is placed and its contacts resolved in the step.
      rigid.setWorldTransform(target);
      if (body.dynamic) rigid.setInterpolationWorldTransform(target);
    }
  }

  void Pull() {
    for (auto& entry : bodies) {
      PhysicsBody& body = *entry;
      if (!body.rigidbody) continue;
      const btTransform& pose = body.object->getWorldTransform();
      Transform& transform = body.owner->transform();
      transform.SetPositionAndRotation(ObjectPosition(body, pose), ObjectRotation(pose));
      body.syncedPosition = transform.position();
      body.syncedRotation = transform.rotation();
      body.syncedVersion = transform.worldVersion();
      world.updateSingleAabb(body.object.get());
    }
    // Colliders on children of bodies follow them before contacts are judged.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (!bodies[i]->rigidbody && bodies[i]->attached) Push(*bodies[i]);
    }
  }

  void GatherContacts() {
    // Solid pairs touch when this step's narrow phase found them within the
    // contact offset (a kinematic body touches what it shoves only there: by the
    // step's end the shoved body has moved on).
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      const PhysicsBody* a = PhysicsBody::Of(manifold->getBody0());
      const PhysicsBody* b = PhysicsBody::Of(manifold->getBody1());
      if (!a || !b || a->trigger || b->trigger) continue;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > kContactOffset) continue;
        contacts.Touching(SolidTouch(*a, *b, point, point.m_index0, point.m_index1, true));
      }
    }
    // Pairs tested afresh where their colliders are now: triggers, whose cached
    // contacts linger behind a collider that leaves, and compounds, whose cached
    // contacts Bullet drops every few steps while a child rests on a surface.
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      auto* first = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* second = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      const PhysicsBody* a = PhysicsBody::Of(first);
      const PhysicsBody* b = PhysicsBody::Of(second);
      if (!a || !b || !(a->trigger || b->trigger || IsCompound(*a) || IsCompound(*b))) continue;
      // A trigger's touch needs no contact points: a sphere's is worked out directly.
      if ((a->trigger || b->trigger) && !IsCompound(*a) && !IsCompound(*b)) {
        if (const std::optional<bool> overlap = SphereOverlap(*first, *second)) {
          if (*overlap) {
            ContactTracker::Touch touch;
            touch.a = a->ColliderAt(0);
            touch.b = b->ColliderAt(0);
            touch.trigger = true;
            contacts.Touching(touch);
          }
          continue;
        }
      }
      PairProbe probe(*a, *b, contacts);
      world.contactPairTest(first, second, probe);
    }
  }

  QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) const {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
    return filter;
  }

  Engine* engine = nullptr;
  int hook = 0;
  bool stepping = false;    // inside Step (a hook cannot start another)
  bool simulating = false;  // Bullet's part of the step, where nothing may move
  PhysicsSettings settings;
  // Bullet's default pools hold 4096 contact manifolds and collision algorithms,
  // over 4 MiB written through at once; a match has a handful of manifolds at a
  // time (4 at most over ten matches), and a full pool falls back to the heap.
  btDefaultCollisionConfiguration configuration{[] {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }()};
  SolidPairDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  SteppedWorld world;
  PairFilter filter;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<std::unique_ptr<PhysicsBody>> spare;  // records of removed bodies, for reuse
  ContactTracker contacts;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->engine = &Engine::Current();
  impl_->hook = impl_->engine->AddPhaseHook(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() { impl_->engine->RemovePhaseHook(impl_->hook); }

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Module<PhysicsWorld>(); }

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
  Impl& impl = *impl_;
  const bool matrixChanged = !impl.settings.SameLayerMatrix(settings);
  impl.settings = settings;
  impl.world.setGravity(ToBullet<btVector3>(settings.gravity));
  for (std::size_t i = 0; i < impl.bodies.size(); ++i) {
    PhysicsBody& body = *impl.bodies[i];
    if (matrixChanged) {
      impl.Rebuild(body);  // the pair cache judged its pairs by the old matrix
    } else if (btRigidBody* rigid = RigidOf(body)) {
      impl.ApplyMotionSettings(*rigid, *body.rigidbody);
    }
  }
}

void PhysicsWorld::Step(float dt) {
  Impl& impl = *impl_;
  if (impl.stepping || !(dt > 0.0f)) return;
  impl.stepping = true;
  impl.simulating = true;
  impl.PushAll();
  impl.ApplyMoves();
  impl.world.stepSimulation(dt, 0, dt);
  impl.Pull();
  impl.GatherContacts();
  impl.simulating = false;
  // The hooks run with Bullet at rest: they may query, add and remove colliders.
  impl.contacts.Finish();
  impl.stepping = false;
}

void PhysicsWorld::SyncTransforms() {
  if (!impl_->simulating) impl_->PushAll();
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, Collider** results, int capacity, int layerMask,
                                QueryTriggerInteraction triggers) {
  SyncTransforms();
  return QueryOverlapSphere(impl_->world, center, radius, impl_->Filter(layerMask, triggers), results, capacity,
                            nullptr);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                             Collider** results, int capacity, int layerMask, QueryTriggerInteraction triggers) {
  SyncTransforms();
  return QueryOverlapBox(impl_->world, center, halfExtents, orientation, impl_->Filter(layerMask, triggers), results,
                         capacity, nullptr);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  SyncTransforms();
  bool found = false;
  QueryOverlapSphere(impl_->world, center, radius, impl_->Filter(layerMask, triggers), nullptr, 0, &found);
  return found;
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                            int layerMask, QueryTriggerInteraction triggers) {
  SyncTransforms();
  bool found = false;
  QueryOverlapBox(impl_->world, center, halfExtents, orientation, impl_->Filter(layerMask, triggers), nullptr, 0,
                  &found);
  return found;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit nearest;
  const bool found = RaycastAll(origin, direction, &nearest, 1, maxDistance, layerMask, triggers) > 0;
  if (found && hit) *hit = nearest;
  return found;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* results, int capacity,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  SyncTransforms();
  return QueryRay(impl_->world, origin, direction, maxDistance, impl_->Filter(layerMask, triggers), results, capacity);
}

void PhysicsWorld::ReserveBodies(int count) {
  if (count <= 0) return;
  Impl& impl = *impl_;
  const auto wanted = static_cast<std::size_t>(count);
  impl.spare.reserve(std::max(impl.spare.capacity(), 2 * (impl.bodies.size() + wanted)));
  while (impl.spare.size() < wanted) {
    auto record = std::make_unique<PhysicsBody>();
    record->colliders.reserve(1);
    record->shapes.reserve(1);
    impl.spare.push_back(std::move(record));
  }
  impl.bodies.reserve(impl.bodies.size() + static_cast<std::size_t>(count));
  // Bullet's part, from the recycling heap: the object, its shape, its broadphase
  // proxy and the two tree nodes a proxy adds.
  RecyclingHeap::Shared().ReserveBlocks({sizeof(btCollisionObject), sizeof(btBoxShape), sizeof(btSphereShape),
                                         sizeof(btCapsuleShape), sizeof(btDbvtProxy), sizeof(btDbvtNode),
                                         sizeof(btDbvtNode)},
                                        count);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::contactCount() const { return impl_->contacts.activeCount(); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.inWorld_) return;
  collider.inWorld_ = true;
  Rigidbody* rigidbody = collider.gameObject().GetComponent<Rigidbody>();
  if (!collider.isTrigger() && rigidbody && rigidbody->body_) {
    impl_->Rebuild(*rigidbody->body_);
  } else {
    impl_->MakeLone(collider);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.inWorld_) return;
  collider.inWorld_ = false;
  PhysicsBody* body = collider.body_;
  collider.body_ = nullptr;
  if (body && body->rigidbody) {
    impl_->Rebuild(*body);
  } else if (body) {
    impl_->DestroyBody(*body);
  }
  // Out of Bullet first: an exit hook may put it back.
  impl_->contacts.Forget(collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
  if (!collider.inWorld_ || !collider.body_) return;
  PhysicsBody& body = *collider.body_;
  const bool kindChanged = body.rigidbody ? collider.isTrigger() : collider.isTrigger() != body.trigger;
  if (kindChanged) {
    Remove(collider);
    Add(collider);
  } else {
    impl_->Rebuild(body);
  }
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.body_) return;
  GameObject& owner = rigidbody.gameObject();
  rigidbody.targetPosition_.reset();
  rigidbody.targetRotation_.reset();
  // The object's lone solid colliders become the body's shape.
  for (const auto& component : owner.components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (!collider || !collider->inWorld_ || collider->isTrigger() || !collider->body_) continue;
    impl_->DestroyBody(*collider->body_);
    collider->body_ = nullptr;
  }
  PhysicsBody& body = impl_->NewBody(owner);
  body.rigidbody = &rigidbody;
  rigidbody.body_ = &body;
  impl_->BuildRigid(body);
  impl_->RefreshAttachments(owner);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  PhysicsBody* body = rigidbody.body_;
  if (!body) return;
  if (btRigidBody* rigid = RigidOf(*body); rigid && body->dynamic) {
    rigidbody.velocity_ = ToGlm(rigid->getLinearVelocity());
    rigidbody.angularVelocity_ = ToGlm(rigid->getAngularVelocity());
  }
  const std::vector<Collider*> colliders = body->colliders;
  GameObject& owner = *body->owner;
  rigidbody.body_ = nullptr;
  impl_->DestroyBody(*body);
  for (Collider* collider : colliders) {
    collider->body_ = nullptr;
    if (collider->inWorld_) impl_->MakeLone(*collider);
  }
  impl_->RefreshAttachments(owner);
}

void PhysicsWorld::Refresh(Rigidbody& rigidbody) {
  if (rigidbody.body_) impl_->Rebuild(*rigidbody.body_);
}

void PhysicsWorld::Teleport(Rigidbody& rigidbody) {
  if (rigidbody.body_ && !impl_->simulating) impl_->Push(*rigidbody.body_);
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rigidbody) const {
  return rigidbody.body_ ? Impl::VelocityOf(*rigidbody.body_) : rigidbody.velocity_;
}

glm::vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rigidbody) const {
  const btRigidBody* rigid = rigidbody.body_ ? RigidOf(*rigidbody.body_) : nullptr;
  return rigid ? ToGlm(rigid->getAngularVelocity()) : rigidbody.angularVelocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rigidbody, const glm::vec3& linear, const glm::vec3& angular) {
  rigidbody.velocity_ = linear;
  rigidbody.angularVelocity_ = angular;
  btRigidBody* rigid = rigidbody.body_ ? RigidOf(*rigidbody.body_) : nullptr;
  if (!rigid || !rigidbody.body_->dynamic) return;
  rigid->setLinearVelocity(ToBullet<btVector3>(linear));
  rigid->setAngularVelocity(ToBullet<btVector3>(rigidbody.freezeRotation_ ? glm::vec3(0.0f) : angular));
}

glm::vec3 PhysicsWorld::Position(const Rigidbody& rigidbody) const {
  if (!rigidbody.body_) return rigidbody.transform().position();
  return ObjectPosition(*rigidbody.body_, rigidbody.body_->object->getWorldTransform());
}

glm::quat PhysicsWorld::Rotation(const Rigidbody& rigidbody) const {
  if (!rigidbody.body_) return rigidbody.transform().rotation();
  return ObjectRotation(rigidbody.body_->object->getWorldTransform());
}

}  // namespace engine
