/*
 * Gives each object a unique instance id and a shared liveness flag, cleared on destruction.
 */
#include "eng/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : liveness_(std::make_shared<detail::Liveness>()), instanceId_(g_nextInstanceId++) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace eng
