/*
 * Parses stored text into a generic value for callers with no concrete type to name.
 */
#include "Game/GlobalComponent/VarnoSerializier.h"

namespace Game::GlobalComponent {

VarnoSerializier::Value VarnoSerializier::JSONDeserialize(std::string_view text, const ReadOptions& options) {
  eng::graphjson::ReadResult r = eng::graphjson::Read(text, eng::graphjson::ObjectType(), options);
  // Only the NotJson status throws; under any other status the reader's value is returned as it
  // stands.
  if (r.status == eng::graphjson::ReadStatus::NotJson) throw ParseError(r.error);
  return r.value;
}

}  // namespace Game::GlobalComponent
