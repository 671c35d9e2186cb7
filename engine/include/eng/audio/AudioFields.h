#pragma once
// Audio clips in scene and template files.
#include <memory>
#include <string>

#include "eng/audio/AudioClip.h"
#include "eng/core/Fields.h"

namespace eng {

// Scene and template files name clips by their data path: "clip": "Audio/Shot".
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
  static void Read(std::shared_ptr<AudioClip>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
      v.reset();
    } else if (j.is_string()) {
      v = AudioClip::Load(j.get<std::string>());
    } else {
      v.reset();
      ctx.Error("an audio clip is written as its data path");
    }
  }
  static Json Write(const std::shared_ptr<AudioClip>& v) { return v && !v->path().empty() ? Json(v->path()) : Json(); }
  static void Copy(const std::shared_ptr<AudioClip>& s, std::shared_ptr<AudioClip>& d, const CloneMap&) { d = s; }
};

}  // namespace eng
