#pragma once
// Base of the list-shaped data assets (stat icons, upgrades): one list of entries and four lifecycle hooks.
#include <vector>

template <class T>
class BaseListScriptable {
 public:
  virtual ~BaseListScriptable() = default;

  // The hooks of a data asset, in this order: woken, enabled, disabled, destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // An index outside the list throws std::out_of_range.
  const T& operator[](int index) const { return m_Details.at(static_cast<size_t>(index)); }
  T& operator[](int index) { return m_Details.at(static_cast<size_t>(index)); }
  const T& Item(int index) const { return (*this)[index]; }
  int Count() const { return static_cast<int>(m_Details.size()); }

  std::vector<T> m_Details;
};
