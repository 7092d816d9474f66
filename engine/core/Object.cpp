/*
 * Numbers objects from 1, copies included, and creates their liveness flags on demand.
 */
#include "engine/core/Object.h"

namespace eng {

namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++) {}
Object::Object(const Object&) : id_(nextObjectId++) {}
Object::~Object() {
    if (life_) life_->alive = false;
}

const std::shared_ptr<Liveness>& Object::liveness() const {
    if (!life_) {
        life_ = std::make_shared<Liveness>();
        // An object already marked dead must get a false flag.
        life_->alive = alive();
    }
    return life_;
}

}  // namespace eng
