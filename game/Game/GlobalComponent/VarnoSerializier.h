#pragma once
// Values to and from their stored JSON text: the profile store's values, the camera parameter sets and
// the built-in data assets (road graphs, quest list, dialogs) all use this one form.
#include <string>
#include <string_view>

#include "eng/graphjson/Binding.h"

namespace Game::GlobalComponent {

class VarnoSerializier {
 public:
  using Value = eng::graphjson::Value;
  using ParseError = eng::graphjson::ParseError;
  using ReadOptions = eng::graphjson::ReadOptions;

  // The compact text of the value written with the universal declared type, so every value but an
  // absent one carries its "$type".
  template <class T>
  static std::string JSONSerialize(const T& value) {
    return eng::graphjson::Write(eng::graphjson::ToValue(value), eng::graphjson::ObjectType());
  }

  // The text read with T as the declared type. Throws ParseError when the text is empty or not JSON;
  // gives T's empty value when it is JSON but not a T.
  template <class T>
  static T JSONDeserialize(std::string_view text, const ReadOptions& options = {}) {
    eng::graphjson::ReadResult r = eng::graphjson::Read(text, eng::graphjson::TypeOf<T>(), options);
    if (r.status == eng::graphjson::ReadStatus::NotJson) throw ParseError(r.error);
    T out{};
    if (r.ok() && !eng::graphjson::FromValue(r.value, out)) out = T{};
    return out;
  }

  // The same with the universal declared type.
  static Value JSONDeserialize(std::string_view text, const ReadOptions& options = {});
};

}  // namespace Game::GlobalComponent
