/*
 * Null-tolerant helpers that switch objects, renderers and colliders on or off, and a small
 * formatter behind the Log templates of the header. Log turns its arguments into texts, Format
 * places them into the message and Write hands the result to the engine log.
 */
#include "Game/Character/Utils/Debug.h"

#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/physics/Collider.h"
#include "eng/render/Renderers.h"

namespace Game::Character::Utils {

void Debug::SetActive(eng::GameObject* obj, bool status) {
  if (obj && !obj->IsDestroyed()) obj->SetActive(status);
}

void Debug::SetActiveRecursively(eng::GameObject* obj, bool status) {
  if (!obj || obj->IsDestroyed()) return;
  // Iterates over a copy of the child list, so a hierarchy change set off by switching a child
  // does not upset the loop.
  std::vector<eng::Transform*> children = obj->transform()->children();
  for (eng::Transform* child : children) SetActiveRecursively(child->gameObject(), status);
  obj->SetActive(status);
}

bool Debug::IsActive(const eng::GameObject* obj) { return obj && !obj->IsDestroyed() && obj->activeSelf(); }

void Debug::SetVisible(eng::GameObject* obj, bool status, bool includeInactive) {
  if (!obj || obj->IsDestroyed()) return;
  for (eng::MeshRenderer* r : obj->GetComponentsInChildren<eng::MeshRenderer>(includeInactive)) r->SetEnabled(status);
}

void Debug::EnableCollider(eng::GameObject* obj, bool status) {
  if (!obj || obj->IsDestroyed()) return;
  for (eng::Collider* c : obj->GetComponentsInChildren<eng::Collider>()) c->SetEnabled(status);
}

eng::Vector3 Debug::GetCentroid(const eng::GameObject* obj) {
  if (!obj || obj->IsDestroyed()) return eng::Vector3::zero();
  std::vector<eng::MeshRenderer*> renderers = obj->GetComponentsInChildren<eng::MeshRenderer>();
  // Without renderers there is no mean to take; this return also keeps the division below from
  // dividing by zero.
  if (renderers.empty()) return obj->transform()->position();
  eng::Vector3 sum;
  for (eng::MeshRenderer* r : renderers) sum += r->bounds().center;
  return sum / static_cast<float>(renderers.size());
}

// The second argument is accepted but has no effect.
void Debug::Destroy(eng::GameObject* obj, bool) {
  if (obj && !obj->IsDestroyed()) eng::Destroy(obj);
}

void Debug::Assert(bool condition, const std::string& message) {
  if (!condition) eng::Log::Error("Assert! " + message);
}

// With the arguments "3" and "7", "{0} of {1}" gives "3 of 7". Doubled braces are escapes, so
// "{{0}}" gives "{0}".
std::string Debug::Format(std::string_view format, const std::string* args, size_t count) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t close = format.find('}', i);
      size_t n = 0;
      // An empty pair "{}" or a brace that is never closed is no placeholder; neither is one with
      // a non-digit inside, such as "{0:F2}".
      bool number = close != std::string_view::npos && close > i + 1;
      for (size_t k = i + 1; number && k < close; ++k) {
        if (format[k] < '0' || format[k] > '9') number = false;
        else n = n * 10 + static_cast<size_t>(format[k] - '0');
      }
      // A placeholder without an argument stays as written, so a bad format never hides the message.
      if (number && n < count) {
        out += args[n];
        // Stands on the closing brace; the loop's own increment then steps past it.
        i = close;
      } else {
        out += c;
      }
    } else {
      out += c;
    }
  }
  return out;
}

void Debug::Write(const std::string& text) { eng::Log::Info(text); }

}  // namespace Game::Character::Utils
