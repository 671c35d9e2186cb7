/*
 * Puts itself in the event manager's activeAchievements list to receive the vehicle callbacks, and
 * turns them into log lines. Getting in sets the driven vehicle and getting out clears it, which
 * starts and stops the position lines in Update. Update also polls the danger panel, whether or
 * not a vehicle is driven.
 */
#include "Game/Character/Cheats/VehicleWatch.h"

#include <algorithm>
#include <cstdio>

#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/ui/Graphics.h"

namespace Game::Character::Cheats {

namespace {
std::string NameOf(Vehicle::DrivableVehicle* v) { return v ? v->gameObject()->name() : std::string("none"); }
}  // namespace

void VehicleWatch::Start() {
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull()) events->activeAchievements.push_back(this);
}

void VehicleWatch::OnDestroy() {
  // Mirrors Start, so the list does not keep an entry for a destroyed object; the manager may
  // already be gone at this point.
  if (auto* events = GlobalComponent::Qwest::GameEventManager::InstanceOrNull())
    std::erase(events->activeAchievements, this);
}

void VehicleWatch::GetIntoVehicleEvent(Vehicle::DrivableVehicle* vehicle) {
  driven = vehicle;
  if (vehicle) vehicle->DebugLog = true;  // its hit sounds from now on
  eng::Log::Info("Vehicle event: got into " + NameOf(vehicle));
}

void VehicleWatch::GetOutVehicleEvent(Vehicle::DrivableVehicle* vehicle) {
  drowning = false;
  driven.Reset();
  eng::Log::Info("Vehicle event: got out of " + NameOf(vehicle));
}

void VehicleWatch::VehicleDrawingEvent(Vehicle::DrivableVehicle* vehicle) {
  // Later events are dropped until getting out clears the flag.
  if (drowning) return;
  drowning = true;
  eng::Log::Info("Vehicle event: drowning in " + NameOf(vehicle));
}

void VehicleWatch::Update() {
  UI::DangerIndicator* danger = UI::DangerIndicator::Instance();
  eng::GameObject* panel = danger ? danger->DangerPanel.get() : nullptr;
  const bool shown = panel && panel->activeSelf();
  // Logs on the change from hidden to shown, so a text that changes while the panel stays up is
  // not written again.
  if (shown && !dangerShown) {
    eng::Text* text = danger->DangerText.get();
    eng::Log::Info("Danger: " + (text ? text->text : std::string()));
  }
  dangerShown = shown;
  Vehicle::DrivableVehicle* v = driven.get();
  if (!v || eng::Time::time() < nextReport) return;
  // Counted from this frame: a line at 12.3 s allows the next from 13.3 s.
  nextReport = eng::Time::time() + 1;
  const eng::Vector3 p = v->transform()->position();
  char line[128];
  // Cut to 127 characters if the vehicle's name is very long.
  std::snprintf(line, sizeof line, "Vehicle %s at (%.1f, %.1f, %.1f), %.0f km/h", NameOf(v).c_str(), p.x, p.y, p.z, v->Speed());
  eng::Log::Info(line);
}

}  // namespace Game::Character::Cheats
