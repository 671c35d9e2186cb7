/*
 * Trigger callbacks keep a count of entered water volumes, and CheckSurface turns that count into
 * the InWater flag on each physics step. The flag can therefore lag behind the count until the
 * next FixedUpdate or Init.
 */
#include "Game/Character/WaterSensor.h"

#include <string>

#include "Game/Managers/GameManager.h"
#include "eng/core/Layers.h"
#include "eng/core/Log.h"

namespace Game::Character {

using Managers::GameManager;

void WaterSensor::Awake() {
  // The number is static, so one successful lookup serves every sensor. While it is negative,
  // IsWater accepts no collider.
  if (WaterLayerNumber == -1) WaterLayerNumber = eng::LayerMask::NameToLayer("Water");
  if (!sensorCollider) sensorCollider = GetComponent<eng::Collider>();
}

void WaterSensor::OnEnable() {
  if (DebugLog && GameManager::ShowDebugs) eng::Log::Info("Сенсор воды проснулся.");
}

bool WaterSensor::IsWater(const eng::Collider* c) {
  return c && WaterLayerNumber >= 0 && c->gameObject()->layer() == WaterLayerNumber;
}

void WaterSensor::OnTriggerEnter(eng::Collider* other) {
  // A repeated enter for the volume entered last is not counted twice.
  if (!IsWater(other) || other == lastEnteredTrigger.get()) return;
  waterHeight = other->transform()->position().y;
  lastEnteredTrigger = other;
  ++waterTriggersCount;
  if (DebugLog) eng::Log::Info("Вошел в триггер: " + std::to_string(waterTriggersCount) + " " + other->name());
}

void WaterSensor::OnTriggerExit(eng::Collider* other) {
  if (!IsWater(other)) return;
  if (other == lastEnteredTrigger.get()) lastEnteredTrigger.Reset();
  // Stops at zero: after Reset has cleared the count, a late exit from an old volume must not make
  // it negative, or the next enter would only bring it back to 0.
  if (waterTriggersCount > 0) --waterTriggersCount;
  if (DebugLog && GameManager::ShowDebugs) eng::Log::Info("Вышел из триггера: " + std::to_string(waterTriggersCount));
}

void WaterSensor::FixedUpdate() { CheckSurface(); }

void WaterSensor::CheckSurface() { currSurfaceStatePack.InWater = waterTriggersCount > 0; }

void WaterSensor::Init() { CheckSurface(); }

void WaterSensor::Reset() {
  waterTriggersCount = 0;
  lastEnteredTrigger.Reset();
  currSurfaceStatePack = SurfaceStatePack{};
  waterHeight = defaultSurfaceHeight;
}

void WaterSensor::Reflect(eng::TypeBuilder<WaterSensor>& t) {
  t.Field("DebugLog", &WaterSensor::DebugLog).Field("sensorCollider", &WaterSensor::sensorCollider);
}

}  // namespace Game::Character
