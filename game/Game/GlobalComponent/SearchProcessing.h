#pragma once
// Drives one target search: a pass 0.3 s apart from its physics step once Init has run; destroying its
// object removes the search's marks.
#include <memory>
#include <optional>

#include "Game/GlobalComponent/SearchProcess.h"
#include "Game/GlobalComponent/SlowUpdateProc.h"
#include "eng/core/Component.h"

namespace Game::GlobalComponent {

class SearchProcessing : public eng::Behaviour {
  ENG_TYPE(SearchProcessing, eng::Behaviour)

 public:
  static constexpr float UpdatePeriod = 0.3f;
  std::unique_ptr<ISeachProcess> process;  // set by the creator before Init

  static void Reflect(eng::TypeBuilder<SearchProcessing>&) {}

  void Init();
  bool IsInit() const { return isInit; }

  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::optional<SlowUpdateProc> updateProcess;
  bool isInit = false;
};

}  // namespace Game::GlobalComponent
