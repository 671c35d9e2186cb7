#pragma once
// The search behind the marks of some quest tasks: every pass gathers the pooled objects in use that carry
// a T (at most 200, in the order they were taken), sorts them by distance to the player and points the
// search's fixed marks at the nearest ones that meet its condition. Nothing is allocated after Initialize.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/UI/UIMarkManager.h"
#include "eng/core/Log.h"

class ISeachProcess {
 public:
  virtual ~ISeachProcess() = default;
  virtual void Initialize() = 0;
  virtual void Processing() = 0;
  virtual void Release() = 0;
};

namespace Game::GlobalComponent {

template <class T>
class DistanceComparer {
 public:
  eng::Vector3 playerPosition;

  float SqrDistance(const T* a) const { return eng::Vector3::SqrDistance(playerPosition, a->transform()->position()); }

  // By squared distance to playerPosition: negative, zero or positive.
  int Compare(const T* a, const T* b) const {
    const float da = SqrDistance(a);
    const float db = SqrDistance(b);
    return da < db ? -1 : (da > db ? 1 : 0);
  }
};

template <class T>
class SearchProcess : public ISeachProcess {
 public:
  static constexpr int C_ARRAY_SIZE = 200;
  using Predicate = std::function<bool(T*)>;

  int countMarks = 10;
  std::string markType = "Kill";
  Predicate Condition = DefaultCondition;

  SearchProcess() = default;
  explicit SearchProcess(Predicate condition) : Condition(std::move(condition)) {}

  static bool DefaultCondition(T*) { return true; }

  void Initialize() override {
    comparer = std::make_unique<DistanceComparer<T>>();
    m_Founded = std::make_unique<std::array<T*, C_ARRAY_SIZE>>();
    m_Keyed = std::make_unique<std::array<Keyed, C_ARRAY_SIZE>>();
    containersMarks.clear();
    UI::UIMarkManager* marks = UI::UIMarkManager::Instance();
    if (!marks) return;
    containersMarks.reserve(static_cast<size_t>(std::max(countMarks, 0)));
    for (int i = 0; i < countMarks; ++i) containersMarks.push_back(marks->AddDinamicMark(nullptr, markType));
  }

  void Processing() override {
    if (!comparer || !CanSearch()) return;
    PoolManager* pools = PoolManager::InstanceOrNull();
    const int n = pools ? pools->template GetItemInUse<T>(std::span<T*>(*m_Founded)) : 0;
    size_t used = 0;
    if (n > 0) {
      comparer->playerPosition = Character::PlayerInteractionsManager::Instance()->GetPlayerPosition();
      // Each candidate's distance is read once; the sort then compares numbers, not transforms.
      for (int i = 0; i < n; ++i) {
        T* candidate = (*m_Founded)[static_cast<size_t>(i)];
        (*m_Keyed)[static_cast<size_t>(i)] = {comparer->SqrDistance(candidate), candidate};
      }
      std::sort(m_Keyed->begin(), m_Keyed->begin() + n,
                [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
      for (int i = 0; i < n && used < containersMarks.size(); ++i) {
        T* candidate = (*m_Keyed)[static_cast<size_t>(i)].second;
        if (!Condition(candidate)) continue;
        containersMarks[used++]->SetTarget(candidate->transform());
      }
    }
    for (size_t i = used; i < containersMarks.size(); ++i) containersMarks[i]->SetTarget(nullptr);
  }

  void Release() override {
    if (UI::UIMarkManager* marks = UI::UIMarkManager::Instance())
      for (const auto& mark : containersMarks) marks->RemoveDinamicMarks(mark);
  }

  const std::vector<std::shared_ptr<UI::MarkContainer>>& Marks() const { return containersMarks; }

 private:
  // A pass needs the mark manager and the player's position; without them it is skipped, said once.
  bool CanSearch() {
    const char* missing = nullptr;
    if (!UI::UIMarkManager::InstanceExist()) missing = "no mark manager";
    else if (auto* interactions = Character::PlayerInteractionsManager::Instance(); !interactions || !interactions->Player())
      missing = "no player position";
    if (!missing) return true;
    if (!reportedMissing) eng::Log::Warning(std::string("SearchProcess: ") + missing + ", no search");
    reportedMissing = true;
    return false;
  }

  using Keyed = std::pair<float, T*>;
  std::unique_ptr<std::array<T*, C_ARRAY_SIZE>> m_Founded;
  std::unique_ptr<std::array<Keyed, C_ARRAY_SIZE>> m_Keyed;
  std::vector<std::shared_ptr<UI::MarkContainer>> containersMarks;
  std::unique_ptr<DistanceComparer<T>> comparer;
  bool reportedMissing = false;
};

}  // namespace Game::GlobalComponent
