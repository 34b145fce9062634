/*
 * Gives contact and query tests a running engine with physics in it, plus helpers that place
 * tagged objects, box grounds and balls. The fixture registers its own PhysicsWorld as an engine
 * system, so stepping the engine also steps the physics. Ground leaves out a Rigidbody2D, while
 * Ball adds one whose body type decides whether it falls. ContactRecorder turns the four contact
 * hooks into text lines in a log that the test owns, so that log has to outlive the recorder.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Contact2D.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineHarness.h"

namespace ink::test {

// Writes "<hook>:<other tag>" for every contact report its object gets, and keeps the last contact.
class ContactRecorder : public Behaviour {
 public:
  explicit ContactRecorder(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const Contact2D& c) override { Note("collisionEnter", c); }
  void OnCollisionExit(const Contact2D& c) override { Note("collisionExit", c); }
  void OnTriggerEnter(const Contact2D& c) override { Note("triggerEnter", c); }
  void OnTriggerExit(const Contact2D& c) override { Note("triggerExit", c); }
  const Contact2D& Last() const { return last_; }

 private:
  void Note(const char* hook, const Contact2D& c) {
    log_->push_back(std::string(hook) + ":" + c.otherTag);
    // Kept by value, so a test can still read the contact through Last() once the step that
    // reported it is over.
    last_ = c;
  }
  std::vector<std::string>* log_;
  Contact2D last_;
};

// A headless engine with a physics world in it.
class PhysicsHarness : public EngineHarness {
 protected:
  PhysicsHarness() { engine().AddSystem(&world_); }

  PhysicsWorld& world() { return world_; }

  // The position and tag are set before the callers add components, so colliders and bodies start
  // out in the right place.
  SceneObject* Make(const std::string& name, Vec2 position, const std::string& tag = "Untagged") {
    SceneObject* o = Create(name);
    o->transform().SetPosition(position);
    o->SetTag(tag);
    return o;
  }
  // A static box of its own (no Rigidbody2D).
  SceneObject* Ground(Vec2 position, Vec2 size, const std::string& tag = "Ground") {
    SceneObject* o = Make("ground", position, tag);
    o->AddComponent<BoxCollider2D>(size);
    return o;
  }
  SceneObject* Ball(Vec2 position, float radius, const std::string& tag = "Ball",
                    BodyType type = BodyType::Dynamic) {
    SceneObject* o = Make("ball", position, tag);
    o->AddComponent<Rigidbody2D>(type);
    o->AddComponent<CircleCollider2D>(radius);
    return o;
  }

 private:
  PhysicsWorld world_;
};

}  // namespace ink::test
