/*
 * Reads, writes and repairs values kept as JSON text in the engine's settings. The header's
 * templates convert types and call down here: Load fetches and parses the text into a status, a
 * value and a reason, and StoreText writes and saves. ResolveValue passes failures to ReportRepair
 * and then stores its default, so a read can also write. The array functions and the volume
 * accessors build on those same calls, and SerializationPrefix is added only where a key meets the
 * settings or a log line.
 */
#include "Core/BaseProfile.h"

#include <cmath>

#include "eng/core/Engine.h"
#include "eng/core/Log.h"
#include "eng/core/Prefs.h"

void DescribeGraph(eng::graphjson::EnumDescriber<SystemSettingsList>& d) {
  d.Name("SystemSettingsList")
      .Value("QualityLevel", SystemSettingsList::QualityLevel)
      .Value("FarClipPlane", SystemSettingsList::FarClipPlane)
      .Value("SoundVolume", SystemSettingsList::SoundVolume)
      .Value("MusicVolume", SystemSettingsList::MusicVolume)
      .Value("PerformanceDetected", SystemSettingsList::PerformanceDetected);
}

namespace {

std::string ErrorLine(const std::string& key) {
  return "BaseProfile: Error loading value with key = " + BaseProfile::SerializationPrefix + key;
}

}  // namespace

eng::Prefs& BaseProfile::Settings() { return eng::Engine::Current().prefs(); }

BaseProfile::Loaded BaseProfile::Load(const std::string& key) {
  eng::Prefs& prefs = Settings();
  const std::string full = SerializationPrefix + key;
  Loaded stored;
  if (!prefs.HasKey(full)) {
    stored.why = "nothing is stored";
    return stored;
  }
  // A row of another kind than text reads as empty text.
  eng::graphjson::ReadResult r = eng::graphjson::Read(prefs.GetString(full), eng::graphjson::ObjectType());
  switch (r.status) {
    case eng::graphjson::ReadStatus::Ok: stored.status = Status::Ok; break;
    case eng::graphjson::ReadStatus::NotJson: stored.status = Status::NotJson; break;
    case eng::graphjson::ReadStatus::Unreadable: stored.status = Status::Unreadable; break;
  }
  // Value and reason are copied whatever the status, so callers must check the status before using
  // the value; a stored null is not a failure here.
  stored.value = r.value;
  stored.why = r.error;
  return stored;
}

void BaseProfile::StoreText(const std::string& key, const std::string& text) {
  eng::Prefs& prefs = Settings();
  prefs.SetString(SerializationPrefix + key, text);
  prefs.Save();
}

// A stored null is replaced silently as well, because ResolveValue sends it here with status Ok.
void BaseProfile::ReportRepair(const std::string& key, const Loaded& stored) {
  // A key that was never stored is the normal first read; only a damaged value is worth a line.
  if (stored.status == Status::Missing || (stored.status == Status::Ok && stored.value.IsNull())) return;
  eng::Log::Error(ErrorLine(key));
  eng::Log::Warning("BaseProfile: " + SerializationPrefix + key + " (" + stored.why + ") is replaced by its default");
}

// Nothing is repaired on this path: the stored text stays as it is, and a missing key is only a
// warning.
void BaseProfile::ReportUnread(const std::string& key, const Loaded& stored) {
  if (stored.status == Status::Missing) {
    eng::Log::Warning(ErrorLine(key));
    return;
  }
  eng::Log::Error(ErrorLine(key));
  eng::Log::Warning("BaseProfile: " + SerializationPrefix + key + ": " + stored.why);
}

// The value's type is dereferenced, so it must not be null; the callers have dealt with nulls and
// scalars before they get here.
void BaseProfile::ReportWrongType(const std::string& key, const Value& stored, const eng::graphjson::Type& wanted) {
  eng::Log::Error("BaseProfile: " + SerializationPrefix + key + " holds " + stored.type()->fullName + ", not " +
                  wanted.fullName);
}

// For key "k" the length sits under "v1_3_kLength". A length from 0 to 1048576 is accepted; -1 or
// 1048577 is logged and overwritten with 0, which keeps callers from looping or reserving memory
// on a corrupt number.
int BaseProfile::StoredLength(const std::string& key) {
  int n = ResolveValue<int>(key + ArrayLengthInteline, 0);
  if (n >= 0 && n <= MaxArrayLength) return n;
  eng::Log::Error(ErrorLine(key + ArrayLengthInteline));
  eng::Log::Warning("BaseProfile: array length " + std::to_string(n) + " of " + SerializationPrefix + key +
                    " is impossible; it is stored as 0");
  StoreValue(0, key + ArrayLengthInteline);
  return 0;
}

bool BaseProfile::HasKey(const std::string& key) { return Settings().HasKey(SerializationPrefix + key); }

void BaseProfile::ClearValue(const std::string& key) {
  eng::Prefs& prefs = Settings();
  const std::string full = SerializationPrefix + key;
  if (!prefs.HasKey(full)) return;
  prefs.DeleteKey(full);
  // Saved at once like a store: an unsaved delete would bring the value back after a restart.
  prefs.Save();
}

void BaseProfile::ClearArray(const std::string& key) {
  int n = StoredLength(key);
  if (n == 0) return;
  eng::Prefs& prefs = Settings();
  // With a stored length of 3, key "k" loses "v1_3_k0" to "v1_3_k2"; the length has to be read
  // first because it alone tells how far to go.
  for (int i = 0; i < n; ++i) prefs.DeleteKey(SerializationPrefix + key + std::to_string(i));
  // The length's store saves the deletes with it.
  StoreValue(0, key + ArrayLengthInteline);
}

void BaseProfile::ClearProfile() {
  eng::Prefs& prefs = Settings();
  prefs.DeleteAll();
  prefs.Save();
}

namespace {
// NaN or infinity reaching a volume would silence or blow up every source: a bad value, replaced (and
// stored) like an unreadable one.
bool IsVolume(double stored, const char* key) {
  // The check is made after narrowing, since a finite double such as 1e300 becomes infinite as a
  // float and must be refused too.
  if (std::isfinite(static_cast<float>(stored))) return true;
  eng::Log::Error(ErrorLine(key));
  eng::Log::Warning("BaseProfile: " + BaseProfile::SerializationPrefix + key + " holds " + std::to_string(stored) +
                    ", not a volume; it is replaced by its default");
  return false;
}
}  // namespace

float BaseProfile::SoundVolume() {
  const double stored = ResolveValue<double>("SoundVolume", 1.0);
  if (IsVolume(stored, "SoundVolume")) return static_cast<float>(stored);
  // Overwriting the bad value means the next read finds 1 and logs nothing.
  SetSoundVolume(1.0f);
  return 1.0f;
}

void BaseProfile::SetSoundVolume(float value) { StoreValue(static_cast<double>(value), "SoundVolume"); }

float BaseProfile::MusicVolume() {
  const float stored = ResolveValue<float>("MusicVolume", 1.0f);
  if (IsVolume(stored, "MusicVolume")) return stored;
  SetMusicVolume(1.0f);
  return 1.0f;
}

void BaseProfile::SetMusicVolume(float value) { StoreValue(value, "MusicVolume"); }

// The first read already stores false, so the key exists from then on.
bool BaseProfile::SkipTraining() { return ResolveValue<bool>(kSkipTrainingKey, false); }

void BaseProfile::SetSkipTraining(bool value) { StoreValue(value, kSkipTrainingKey); }
