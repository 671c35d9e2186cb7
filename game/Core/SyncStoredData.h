#pragma once
// One-time conversion of progress stored in an older format: when the stored format marker differs from
// the build's and the player has something to carry over, the progress is reset and the old money (plus
// a sum per weapon the old format owned) and experience are credited at exchange rates.
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/GameObject.h"

namespace eng {
class Text;
}

class SyncStoredData : public eng::Behaviour {
  ENG_TYPE(SyncStoredData, eng::Behaviour)

 public:
  // The raw (unprefixed) string setting holding the stored format marker.
  static constexpr const char* VersionKeyHesh = "VersionKey";
  // Money credited per weapon the old format recorded as owned.
  static constexpr int OldWeaponPrice = 3000;
  static constexpr float PanelShowTime = 5.0f;

  // Scene data.
  bool work = false;
  std::string VersionKey;
  float MoneyExchangeRate = 0;
  float ExpExchangeRate = 0;
  // The panel's label: the outcome of the run is written there.
  eng::Ref<eng::Text> debug;
  eng::Ref<eng::GameObject> Panel;

  int currentMoney = 0;
  int currentSP = 0;
  int currentExp = 0;
  int newMoney = 0;
  int newExp = 0;
  std::vector<std::string> WeaponsNames;

  static void Reflect(eng::TypeBuilder<SyncStoredData>& t);

  void Awake() override;
  void Start() override;

  // Panel buttons: the progress reset alone; the crediting, marker and message with the last figures.
  void ClearAllPrefs();
  void UpdateData();
  void DisablePanel();

 private:
  bool UserHaventActualVersionKey();
  bool HaveDataForSave();
  void ConvertStats();
  void AddVersionKey();
  void ShowMessage();
  void Write(const std::string& text);
};
