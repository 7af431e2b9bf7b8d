/*
 * Gives every object, copies included, its own life token and a new id from the current runtime,
 * or 0 without one.
 */
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
int NextInstanceId() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? r->NextInstanceId() : 0;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), life_(std::make_shared<LifeToken>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    life_->alive = false;
}

}  // namespace Engine
