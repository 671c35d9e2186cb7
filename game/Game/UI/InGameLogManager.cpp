/*
 * Turns a message type and a value into a coloured line by way of one table row per type, then
 * shows the line and keeps it. RegisterNewMessage fills the text line and the history from the
 * same Message, so the two cannot differ. Format and ColorOf read the table alone and work without
 * a registered instance.
 */
#include "Game/UI/InGameLogManager.h"

#include <array>

#include "eng/core/Fields.h"
#include "eng/ui/Graphics.h"

namespace Game::UI {

namespace {

struct Preset {
  const char* format;
  eng::Color color;
};

// Indexed by the number of the MessageType, so the rows must stay in the enum's order: a row put
// in the middle would shift the formats and colours after it.
const std::array<Preset, 16> kPresets = {{
    {"{0} 金币", {0.8f, 1, 0.8f, 1}},   {"+{0}HP", {1, 0.8f, 0.8f, 1}},     {"{0}", {0.7f, 0.4f, 0.7f, 1}},
    {"{0} 弹药", {0.8f, 0.8f, 0.8f, 1}}, {"{0}", {0.8f, 0.8f, 1, 1}},        {"'{0}' 开始.", {1, 1, 0.8f, 1}},
    {"'{0}' 完成!", {1, 1, 0.8f, 1}},   {"'{0}' 失败!", {1, 0, 0, 1}},      {"{0}", {1, 0.8f, 0.1f, 1}},
    {"+{0} 秒", {1, 0.5f, 0.5f, 1}},    {"{0}", {0, 0.5f, 1, 1}},           {"+{0} 能量", {1, 0.5f, 1, 1}},
    {"+{0} 经验", {0, 0.8f, 0, 1}},     {"+{0} 钻石", {1, 1, 1, 1}},         {"+{0}", {1, 1, 1, 1}},
    {"{0} 金币", {1, 0, 0, 1}},
}};

// A negative type becomes a huge size_t in the cast, so the one upper bound test catches it too.
const Preset& PresetOf(InGameLogManager::MessageType type) {
  auto i = static_cast<size_t>(type);
  return kPresets[i < kPresets.size() ? i : 2];  // an unknown type shows the bare value
}

}  // namespace

void InGameLogManager::Reflect(eng::TypeBuilder<InGameLogManager>& t) {
  t.Field("TextSample", &InGameLogManager::TextSample);
}

InGameLogManager& InGameLogManager::Instance() { return *Singleton::Get(); }

InGameLogManager* InGameLogManager::InstanceOrNull() { return Singleton::GetOrNull(); }

std::string InGameLogManager::Format(MessageType type, const std::string& value) {
  std::string s = PresetOf(type).format;
  // Replaces the first "{0}" only, and does not scan the inserted value again: HealthPack with
  // "25" gives "+25HP".
  size_t at = s.find("{0}");
  if (at != std::string::npos) s.replace(at, 3, value);
  return s;
}

eng::Color InGameLogManager::ColorOf(MessageType type) { return PresetOf(type).color; }

void InGameLogManager::RegisterNewMessage(MessageType messageType, const std::string& specificString) {
  Message m{messageType, Format(messageType, specificString), ColorOf(messageType)};
  if (eng::Text* text = TextSample.get()) {
    text->SetText(m.text);
    text->color = m.color;
  }
  // Comes last because the move empties m, which the text line reads above.
  messages.push_back(std::move(m));
}

void InGameLogManager::Awake() { Singleton::Register(this); }

void InGameLogManager::OnDestroy() { Singleton::Unregister(this); }

}  // namespace Game::UI
