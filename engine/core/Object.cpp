#include "engine/core/Object.h"

namespace eng {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : life_(std::make_shared<Liveness>()), id_(nextObjectId++) {}
Object::Object(const Object&) : life_(std::make_shared<Liveness>()), id_(nextObjectId++) {}
Object::~Object() { life_->alive = false; }

}  // namespace eng
