#pragma once
// The profile store: everything the game keeps across restarts. A value stored under key k is the JSON
// text of the value (every value tagged with its "$type") under "v1_3_" + k in the stored settings, and
// every store saves the settings at once. Arrays are a length under k + "Length" and one value per
// element under k + index. Main thread only.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/GlobalComponent/VarnoSerializier.h"

namespace eng {
class Prefs;
}

// The system settings, which a progress reset never deletes; the member names are their keys.
enum class SystemSettingsList : int {
  QualityLevel = 0,
  FarClipPlane = 1,
  SoundVolume = 2,
  MusicVolume = 3,
  PerformanceDetected = 4,
};

void DescribeGraph(eng::graphjson::EnumDescriber<SystemSettingsList>& d);

class BaseProfile {
 public:
  using Value = eng::graphjson::Value;

  static inline const std::string SerializationPrefix = "v1_3_";
  static inline const std::string ArrayLengthInteline = "Length";
  // Longest array a stored length may claim; a larger or negative one is corrupt.
  static constexpr int MaxArrayLength = 1 << 20;

  // Raised by GetValue when nothing readable is stored.
  class NullValueStoredExeption : public std::exception {};

  template <class T>
  static void StoreValue(const T& value, const std::string& key) {
    StoreText(key, Game::GlobalComponent::VarnoSerializier::JSONSerialize(value));
  }

  // The stored value as T; when nothing readable is stored (or a scalar that does not convert to T), the
  // default is stored and returned.
  template <class T>
  static T ResolveValue(const std::string& key, const T& defaultValue) {
    Loaded stored = Load(key);
    if (stored.status == Status::Ok && !stored.value.IsNull()) {
      T out{};
      if (stored.value.IsScalar()) {
        if (TryTo(stored.value, out, stored.why)) return out;
        stored.status = Status::Unreadable;
      } else if (eng::graphjson::FromValue(stored.value, out)) {
        return out;
      } else {
        // Another record or table than the caller's: a programming fault, and the stored value may be
        // right for its own reader, so it is left alone.
        ReportWrongType(key, stored.value, eng::graphjson::TypeOf<T>());
        return defaultValue;
      }
    }
    ReportRepair(key, stored);
    StoreValue(defaultValue, key);
    return defaultValue;
  }

  // The stored value as T, or no value when nothing readable is stored (logged).
  template <class T>
  static std::optional<T> ResolveValueWitoutDefault(const std::string& key) {
    Loaded stored = Load(key);
    if (stored.status == Status::Ok && stored.value.IsScalar()) {
      T out{};
      if (TryTo(stored.value, out, stored.why)) return out;
      stored.status = Status::Unreadable;
    }
    if (stored.status != Status::Ok) {
      ReportUnread(key, stored);
      return std::nullopt;
    }
    if (stored.value.IsNull()) return std::nullopt;
    T out{};
    if (eng::graphjson::FromValue(stored.value, out)) return out;
    ReportWrongType(key, stored.value, eng::graphjson::TypeOf<T>());
    return std::nullopt;
  }

  // The stored value as T. Throws NullValueStoredExeption when nothing readable, or an absent value, is
  // stored, and std::invalid_argument when a stored scalar does not convert to T.
  template <class T>
  static T GetValue(const std::string& key) {
    Loaded stored = Load(key);
    if (stored.status != Status::Ok || stored.value.IsNull()) throw NullValueStoredExeption();
    if (stored.value.IsScalar()) return To<T>(stored.value);
    T out{};
    if (!eng::graphjson::FromValue(stored.value, out)) throw NullValueStoredExeption();
    return out;
  }

  // A scalar as T: numbers to numbers, booleans, text, an enumeration value to its own type. Throws
  // std::invalid_argument when it does not convert.
  template <class T>
  static T To(const Value& scalar) {
    T out{};
    std::string why;
    if (!TryTo(scalar, out, why)) throw std::invalid_argument("BaseProfile: " + why);
    return out;
  }

  static bool HasKey(const std::string& key);
  // Deletes the value and saves; nothing happens when none is stored.
  static void ClearValue(const std::string& key);

  template <class T>
  static void StoreArray(const std::vector<T>& values, const std::string& key) {
    StoreValue(static_cast<int>(values.size()), key + ArrayLengthInteline);
    for (size_t i = 0; i < values.size(); ++i) StoreValue<T>(values[i], key + std::to_string(i));
  }

  template <class T>
  static void StoreLastElementOfArray(const T& value, const std::string& key) {
    int n = StoredLength(key);
    StoreValue(n + 1, key + ArrayLengthInteline);
    StoreValue(value, key + std::to_string(n));
  }

  // No array at all (not an empty one) when the stored length is 0 or missing, which stores it as 0. An
  // element that cannot be read is logged and reads as T's empty value.
  template <class T>
  static std::optional<std::vector<T>> ResolveArray(const std::string& key) {
    int n = StoredLength(key);
    if (n == 0) return std::nullopt;
    std::vector<T> values;
    values.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values.push_back(ResolveValueWitoutDefault<T>(key + std::to_string(i)).value_or(T{}));
    return values;
  }

  // Deletes the stored elements and stores the length as 0; the element type does not matter.
  static void ClearArray(const std::string& key);
  // Deletes every stored setting, prefixed or not.
  static void ClearProfile();
  // The progress reset of a new game: deletes the stat levels, the old weapon flags, the quest keys and
  // the training skip, then has each subsystem forget its progress. System settings, level records,
  // achievements and raw settings stay. Defined in Game/ProgressReset.cpp, above the features it calls.
  static void ClearBaseProfileWithoutSystemSettings();

  // Stored as a double.
  static float SoundVolume();
  static void SetSoundVolume(float value);
  // Stored as a float.
  static float MusicVolume();
  static void SetMusicVolume(float value);
  static bool SkipTraining();
  static void SetSkipTraining(bool value);

 private:
  enum class Status { Missing, NotJson, Unreadable, Ok };
  struct Loaded {
    Status status = Status::Missing;
    Value value;
    std::string why;
  };

  static constexpr const char* kSkipTrainingKey = "SkipTraining";

  static eng::Prefs& Settings();
  static Loaded Load(const std::string& key);
  static void StoreText(const std::string& key, const std::string& text);
  static int StoredLength(const std::string& key);
  static void ReportRepair(const std::string& key, const Loaded& stored);
  static void ReportUnread(const std::string& key, const Loaded& stored);
  static void ReportWrongType(const std::string& key, const Value& stored, const eng::graphjson::Type& wanted);

  template <class T>
  static bool TryTo(const Value& scalar, T& out, std::string& why) {
    Value converted;
    if (!eng::graphjson::ConvertScalar(scalar, eng::graphjson::TypeOf<T>(), converted, &why)) return false;
    if (eng::graphjson::FromValue(converted, out)) return true;
    why = "cannot convert to " + eng::graphjson::TypeOf<T>().fullName;
    return false;
  }
};
