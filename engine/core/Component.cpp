/*
 * Connects components to their game object and to the engine. Accessors answer from the owner and
 * fall back to null, false or an empty string without one. Timed calls and routines go through
 * Engine::Current, which throws when no engine is running, so they need a current engine.
 */
#include "eng/core/Component.h"

#include "eng/core/Engine.h"
#include "eng/core/Log.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  // A reference is returned, so the fallback must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetName(const std::string& name) {
  if (gameObject_) gameObject_->SetName(name);
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // The flag is stored first because OnEnabledChanged reads it to choose between enabling and
  // disabling.
  enabled_ = value;
  if (gameObject_ && Engine::CurrentOrNull()) Engine::Current().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyed();
}

void Behaviour::Invoke(const std::string& method, float delay) {
  Engine::Current().ScheduleInvoke(*this, method, delay, -1.f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  // Negative rates become 0, so a repeating call can't pass the -1 that Invoke uses for a single
  // one.
  Engine::Current().ScheduleInvoke(*this, method, delay, rate < 0 ? 0 : rate);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().CancelInvokes(*this, &method); }
bool Behaviour::IsInvoking() const { return Engine::Current().HasInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return Engine::Current().HasInvoke(*this, &method); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }

void Behaviour::SendMessage(const std::string& method, const MessageArg& arg, SendMessageOptions options) const {
  if (gameObject()) gameObject()->SendMessage(method, arg, options);
}

}  // namespace eng
