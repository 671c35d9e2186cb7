/*
 * Adds up the damage of incoming hits and, in fixed steps, logs the total and the average for each
 * window. The first hit starts the clock, which is never stopped again, so later windows without
 * hits log zeros.
 */
#include "Game/Particles/DPSMeter.h"

#include <cstdio>

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"

void DPSMeter::OnHit(DamageType, HitEntity*, float damage, const eng::Vector3&, const eng::Vector3&, float) {
  curDmg += damage;
  timerStarted = true;
}

void DPSMeter::FixedUpdate() {
  if (!timerStarted) return;
  if (time <= 0) {
    if (!badWindowLogged) eng::Log::Error(gameObject()->name() + ": DPSMeter window " + std::to_string(time) + " s is not above 0; nothing is measured");
    badWindowLogged = true;
    return;
  }
  if (timer < time) {
    timer += eng::Time::fixedDeltaTime();
    return;
  }
  char line[128];
  // With the default window of 10 s, 250 damage is logged as DPS 25.
  std::snprintf(line, sizeof line, "%s: Total damage: %g DPS: %g", gameObject()->name().c_str(), curDmg, curDmg / time);
  eng::Log::Info(line);
  curDmg = 0;
  timer = 0;
}

void DPSMeter::Reflect(eng::TypeBuilder<DPSMeter>& t) { t.Field("time", &DPSMeter::time); }
