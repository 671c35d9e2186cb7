// audiogen: writes the game's own sound clips into a folder (data/Audio by default).
// Usage: audiogen [OUTPUT_FOLDER]. The output is the same on every run; scripts/gen-audio.sh runs it.
//
// What each clip is for:
//   UI:         Click (buttons, panel switches), Accept (purchases, confirmations), Fail (refused actions)
//   Rewards:    GetAchievment, GetCollectionItem, QwestComplete, QwestFailed, PickupMoney, PickupHealth,
//               PickupBullets, PickupWeapon, PickupQuestItem
//   Weapons:    ShotPistol, ShotRifle, ShotShotgun, Minigun, RocketLaunch, Laser, Reload, EmptyClick,
//               MeleeSwing, Hit, Recharge
//   Impacts:    Explosion, CarHit, CarHitCar, StrongCarHit, CarHitHuman, KickHumen, KickCar, KickObj,
//               NormalLanding, HardLanding, Footstep
//   Powers:     RopeShoot, Fly (loop), TransformationMain, Mech
//   Vehicles:   EngineIdle, EngineHum, TankEngine, HelicopterRotor, Siren (loops); GearShift, Brake,
//               Klaxon, BikeBell
//   People:     NpcAttack, NpcDead; the voices NpcHello1, NpcHello2 (greetings), NpcAlarm, NpcRunOut
//   Ambience:   AmbientTraffic, AmbientPark, AmbientWater (loops)
//   Music:      MusicMenu1, MusicMenu2 (menu playlist), MusicTimedQuest, and two clips for each radio
//               station: RadioPop1/2, RadioRock1/2, RadioChill1/2 (all loops)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Music.h"
#include "Synth.h"
#include "Wav.h"

using namespace audiogen;

namespace {

constexpr int kSfx = 22050;
constexpr int kMusic = 16000;

// ---------------------------------------------------------------- building blocks

// Noise through a low-pass whose cutoff falls from `from` to `to`, with an exponential decay.
Buffer NoiseBurst(double seconds, double from, double to, double tau, uint32_t seed, double attack = 0.001) {
  Buffer b(kSfx, seconds);
  Rng rng(seed);
  Biquad lp(Biquad::Low, from, 0.8, kSfx);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    double k = t / seconds;
    if (i % 32 == 0) lp.Set(from * std::pow(to / from, k), 0.8);
    b.s[i] = lp(rng.Noise()) * Ad(t, attack, tau);
  }
  return b;
}

// A sine falling in pitch: thumps, kicks, booms.
Buffer Thump(double seconds, double from, double to, double glide, double tau) {
  Buffer b(kSfx, seconds);
  Osc o(Osc::Sine);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    b.s[i] = o(to + (from - to) * Decay(t, glide), kSfx) * Ad(t, 0.002, tau);
  }
  return b;
}

// Metal: inharmonic partials ringing down.
Buffer Ring(double seconds, double base, double tau, uint32_t seed) {
  Buffer b(kSfx, seconds);
  Rng rng(seed);
  const double ratios[] = {1.0, 1.59, 2.14, 2.87, 3.61};
  std::vector<Osc> osc(5, Osc(Osc::Sine));
  double detune[5];
  for (double& d : detune) d = rng.Range(0.97, 1.03);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i), v = 0;
    for (int k = 0; k < 5; ++k) v += osc[k](base * ratios[k] * detune[k], kSfx) * Decay(t, tau / (1 + k * 0.4)) / (k + 1);
    b.s[i] = v;
  }
  return b;
}

// A tone with a pitch path and an envelope.
Buffer Tone(double seconds, Osc::Shape shape, const std::function<double(double)>& freq,
            const std::function<double(double)>& env, double cutoff = 8000) {
  Buffer b(kSfx, seconds);
  Osc o(shape);
  LowPass lp(cutoff, kSfx);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    b.s[i] = lp(o(freq(t), kSfx)) * env(t);
  }
  return b;
}

Buffer Bell(double seconds, double freq, double tau) {
  Buffer b(kSfx, seconds);
  Osc a(Osc::Sine), c(Osc::Sine), d(Osc::Sine);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    b.s[i] = (a(freq, kSfx) * Decay(t, tau) + 0.5 * c(freq * 2.76, kSfx) * Decay(t, tau * 0.5) +
              0.25 * d(freq * 5.4, kSfx) * Decay(t, tau * 0.25)) *
             std::min(1.0, t / 0.002);
  }
  return b;
}

// Notes in a row: (midi, start) pairs, each a decaying tone.
Buffer Jingle(double seconds, const std::vector<std::pair<double, double>>& notes, Osc::Shape shape, double tau) {
  Buffer out(kSfx, seconds);
  for (auto [n, at] : notes) {
    Buffer b = Tone(seconds - at, shape, [f = Midi(n)](double) { return f; },
                    [tau](double t) { return Ad(t, 0.004, tau); }, 5000);
    out.Mix(b, at);
  }
  return out;
}

// Noise through a band-pass whose centre moves: whooshes and wind.
Buffer Whoosh(double seconds, const std::function<double(double)>& centre, const std::function<double(double)>& env,
              double q, uint32_t seed) {
  Buffer b(kSfx, seconds);
  Rng rng(seed);
  Biquad bp(Biquad::Band, centre(0), q, kSfx);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    if (i % 16 == 0) bp.Set(centre(t), q);
    b.s[i] = bp(rng.Noise()) * env(t);
  }
  return b;
}

Buffer Finish(Buffer b, double drive = 0) {
  if (drive > 0) b.SoftClip(drive);
  b.Normalize();
  b.Fades();
  return b;
}

// ---------------------------------------------------------------- UI and rewards

Buffer Click() {
  Buffer b = Tone(0.05, Osc::Sine, [](double) { return 1800.0; }, [](double t) { return Decay(t, 0.006); });
  b.Mix(NoiseBurst(0.01, 8000, 3000, 0.002, 11), 0, 0.3);
  return Finish(b);
}

Buffer Accept() { return Finish(Jingle(0.45, {{76, 0}, {81, 0.09}}, Osc::Triangle, 0.12)); }

Buffer Fail() {
  Buffer b(kSfx, 0.5);
  for (auto [n, at] : std::vector<std::pair<double, double>>{{57, 0}, {53, 0.2}})
    b.Mix(Tone(0.28, Osc::Square, [f = Midi(n)](double) { return f; },
               [](double t) { return Gate(t, 0.18, 0.005, 0.08); }, 1400),
          at);
  return Finish(b);
}

Buffer GetAchievment() {
  Buffer b = Jingle(1.3, {{72, 0}, {76, 0.1}, {79, 0.2}, {84, 0.3}, {88, 0.42}}, Osc::Triangle, 0.35);
  b.Mix(Bell(0.9, Midi(96), 0.3), 0.42, 0.3);
  return Finish(b);
}

Buffer GetCollectionItem() {
  Buffer b = Tone(0.2, Osc::Sine, [](double t) { return 1200 + 6000 * t; }, [](double t) { return Ad(t, 0.005, 0.08); });
  b.Mix(Bell(0.6, 2400, 0.18), 0.1, 0.6);
  b.Mix(Bell(0.5, 3200, 0.12), 0.18, 0.4);
  Buffer out(kSfx, 0.7);
  out.Mix(b, 0);
  return Finish(out);
}

Buffer QwestComplete() {
  Buffer b = Jingle(1.2, {{72, 0}, {79, 0.12}, {84, 0.24}}, Osc::Square, 0.3);
  b.Mix(Jingle(1.0, {{76, 0}, {88, 0.0}}, Osc::Triangle, 0.5), 0.24, 0.6);
  return Finish(b);
}

Buffer QwestFailed() {
  Buffer out(kSfx, 1.4);
  double at = 0;
  for (double n : {67.0, 66.0, 65.0}) {
    out.Mix(Tone(0.3, Osc::Saw, [f = Midi(n)](double) { return f; }, [](double t) { return Gate(t, 0.22, 0.01, 0.06); }, 1100), at);
    at += 0.25;
  }
  out.Mix(Tone(0.75, Osc::Saw, [](double t) { return Midi(64) * (1 - 0.02 * std::sin(2 * kPi * 5 * t)); },
               [](double t) { return Gate(t, 0.55, 0.01, 0.2); }, 1100),
          at);
  return Finish(out);
}

Buffer PickupMoney() {
  Buffer b(kSfx, 0.35);
  b.Mix(Tone(0.07, Osc::Square, [](double) { return Midi(83); }, [](double t) { return Gate(t, 0.06, 0.002, 0.01); }, 6000), 0, 0.6);
  b.Mix(Tone(0.27, Osc::Square, [](double) { return Midi(88); }, [](double t) { return Ad(t, 0.002, 0.08); }, 6000), 0.07, 0.6);
  return Finish(b);
}

Buffer PickupHealth() {
  Buffer b = Jingle(0.6, {{67, 0}, {71, 0.06}, {74, 0.12}, {79, 0.18}}, Osc::Sine, 0.2);
  return Finish(b);
}

Buffer PickupBullets() {
  Buffer b(kSfx, 0.35);
  for (double at : {0.0, 0.08, 0.15}) {
    b.Mix(Whoosh(0.06, [](double) { return 3200.0; }, [](double t) { return Decay(t, 0.012); }, 4, 21), at);
    b.Mix(Ring(0.12, 2100, 0.03, 22), at, 0.3);
  }
  return Finish(b);
}

Buffer PickupWeapon() {
  Buffer b(kSfx, 0.45);
  b.Mix(Whoosh(0.08, [](double) { return 1800.0; }, [](double t) { return Decay(t, 0.02); }, 3, 31), 0);
  b.Mix(Thump(0.2, 220, 90, 0.02, 0.05), 0.0, 0.6);
  b.Mix(Whoosh(0.1, [](double) { return 2600.0; }, [](double t) { return Decay(t, 0.02); }, 3, 32), 0.18);
  b.Mix(Ring(0.25, 1400, 0.06, 33), 0.18, 0.4);
  return Finish(b);
}

Buffer PickupQuestItem() {
  Buffer b(kSfx, 0.9);
  b.Mix(Bell(0.8, Midi(84), 0.25), 0);
  b.Mix(Bell(0.7, Midi(91), 0.2), 0.12, 0.7);
  return Finish(b);
}

// ---------------------------------------------------------------- weapons

Buffer Gunshot(double seconds, double crack, double tail, double boom, uint32_t seed) {
  Buffer b = NoiseBurst(seconds, crack, 500, tail, seed);
  b.Mix(Thump(seconds, 180, 55, 0.015, boom), 0, 0.9);
  b.Mix(NoiseBurst(0.02, 10000, 6000, 0.004, seed + 1), 0, 0.6);
  return Finish(b, 2.0);
}

Buffer ShotPistol() { return Gunshot(0.32, 6500, 0.045, 0.04, 41); }
Buffer ShotRifle() { return Gunshot(0.4, 8500, 0.07, 0.05, 42); }
Buffer ShotShotgun() { return Gunshot(0.65, 5000, 0.13, 0.1, 43); }
Buffer Minigun() { return Gunshot(0.11, 7000, 0.025, 0.025, 44); }

Buffer RocketLaunch() {
  Buffer b = Whoosh(0.9, [](double t) { return 400 + 2200 * t; }, [](double t) { return Ad(t, 0.05, 0.3); }, 1.2, 51);
  b.Mix(Thump(0.3, 140, 50, 0.03, 0.08), 0, 0.8);
  b.Mix(NoiseBurst(0.9, 1800, 300, 0.35, 52, 0.02), 0, 0.5);
  return Finish(b, 1.5);
}

Buffer Laser() {
  Buffer b = Tone(0.4, Osc::Square, [](double t) { return 300 + 1700 * Decay(t, 0.07) + 40 * std::sin(2 * kPi * 30 * t); },
                  [](double t) { return Ad(t, 0.003, 0.12); }, 5000);
  b.Mix(Tone(0.4, Osc::Sine, [](double t) { return 2400 * Decay(t, 0.1) + 500; }, [](double t) { return Ad(t, 0.002, 0.08); }), 0, 0.5);
  return Finish(b);
}

Buffer Reload() {
  Buffer b(kSfx, 0.55);
  b.Mix(Whoosh(0.05, [](double) { return 2400.0; }, [](double t) { return Decay(t, 0.01); }, 3, 61), 0);
  b.Mix(Ring(0.1, 1600, 0.02, 62), 0, 0.4);
  b.Mix(Whoosh(0.12, [](double t) { return 900 + 3000 * t; }, [](double t) { return Ad(t, 0.03, 0.05); }, 2, 63), 0.12, 0.5);
  b.Mix(Whoosh(0.06, [](double) { return 1800.0; }, [](double t) { return Decay(t, 0.012); }, 3, 64), 0.32);
  b.Mix(Thump(0.12, 300, 120, 0.01, 0.03), 0.32, 0.5);
  return Finish(b);
}

Buffer EmptyClick() {
  Buffer b = Whoosh(0.06, [](double) { return 3500.0; }, [](double t) { return Decay(t, 0.006); }, 5, 71);
  b.Mix(Ring(0.06, 2600, 0.01, 72), 0, 0.4);
  return Finish(b);
}

Buffer MeleeSwing() {
  return Finish(Whoosh(0.3, [](double t) { return 500 + 3000 * t; },
                       [](double t) { return std::sin(kPi * std::min(1.0, t / 0.28)); }, 1.5, 81));
}

Buffer Hit() {
  Buffer b = Thump(0.22, 160, 50, 0.02, 0.06);
  b.Mix(NoiseBurst(0.1, 3000, 400, 0.02, 91), 0, 0.6);
  return Finish(b, 1.5);
}

Buffer Recharge() {
  Buffer b = Tone(0.8, Osc::Saw, [](double t) { return 300 + 1100 * t / 0.7; },
                  [](double t) { return (0.6 + 0.4 * std::sin(2 * kPi * 18 * t)) * Gate(t, 0.7, 0.02, 0.05); }, 2500);
  b.Mix(Bell(0.3, 1900, 0.08), 0.68, 0.6);
  Buffer out(kSfx, 1.0);
  out.Mix(b, 0);
  return Finish(out);
}

// ---------------------------------------------------------------- impacts

Buffer Explosion() {
  Buffer b = NoiseBurst(2.0, 3500, 150, 0.5, 101, 0.004);
  b.Mix(Thump(2.0, 70, 28, 0.2, 0.35), 0, 1.2);
  Rng rng(102);
  for (int i = 0; i < 30; ++i) {
    double at = rng.Range(0.05, 1.2);
    b.Mix(NoiseBurst(0.03, 6000, 2000, 0.006, 103 + static_cast<uint32_t>(i)), at, rng.Range(0.1, 0.3) * (1.3 - at));
  }
  return Finish(b, 2.5);
}

Buffer Crash(double seconds, double ring, double tau, double boom, uint32_t seed) {
  Buffer b = Whoosh(seconds, [](double t) { return 900 - 400 * t; }, [tau](double t) { return Ad(t, 0.002, tau); }, 1.0, seed);
  b.Mix(Ring(seconds, ring, tau * 1.8, seed + 1), 0, 0.5);
  b.Mix(Thump(seconds, 120, 40, 0.03, boom), 0, 0.9);
  Rng rng(seed + 2);
  for (int i = 0; i < 6; ++i) b.Mix(NoiseBurst(0.04, 5000, 1500, 0.01, seed + 3 + static_cast<uint32_t>(i)), rng.Range(0, seconds * 0.4), 0.3);
  return Finish(b, 2.0);
}

Buffer CarHit() { return Crash(0.45, 420, 0.08, 0.06, 111); }
Buffer CarHitCar() { return Crash(0.7, 360, 0.14, 0.1, 121); }
Buffer StrongCarHit() { return Crash(1.1, 300, 0.25, 0.2, 131); }

Buffer CarHitHuman() {
  Buffer b = NoiseBurst(0.35, 600, 200, 0.07, 141);
  b.Mix(Thump(0.35, 110, 55, 0.03, 0.08), 0, 1.0);
  b.Mix(Ring(0.3, 500, 0.05, 142), 0, 0.2);
  return Finish(b, 1.8);
}

Buffer Punch(double seconds, uint32_t seed) {
  Buffer b = Thump(seconds, 190, 60, 0.015, 0.06);
  Biquad hp(Biquad::High, 1500, 0.7, kSfx);
  Buffer slap = NoiseBurst(0.05, 9000, 4000, 0.012, seed);
  for (double& v : slap.s) v = hp(v);
  b.Mix(slap, 0, 0.9);
  return b;
}

Buffer KickHumen() { return Finish(Punch(0.3, 151), 1.8); }

Buffer KickCar() {
  Buffer b = Punch(0.5, 161);
  b.Mix(Ring(0.5, 380, 0.15, 162), 0.0, 0.6);
  return Finish(b, 1.8);
}

Buffer KickObj() {
  Buffer b = Punch(0.35, 171);
  b.Mix(Whoosh(0.2, [](double) { return 650.0; }, [](double t) { return Decay(t, 0.05); }, 4, 172), 0, 0.8);
  return Finish(b, 1.5);
}

Buffer NormalLanding() {
  Buffer b = NoiseBurst(0.25, 700, 200, 0.05, 181, 0.003);
  b.Mix(Thump(0.25, 90, 45, 0.02, 0.05), 0, 0.7);
  return Finish(b);
}

Buffer HardLanding() {
  Buffer b = NoiseBurst(0.55, 1500, 150, 0.12, 191, 0.002);
  b.Mix(Thump(0.55, 100, 35, 0.04, 0.15), 0, 1.1);
  b.Mix(NoiseBurst(0.3, 4000, 800, 0.05, 192), 0.02, 0.3);
  return Finish(b, 2.0);
}

Buffer Footstep() {
  Buffer b = NoiseBurst(0.12, 1200, 300, 0.02, 201, 0.002);
  b.Mix(Thump(0.1, 120, 60, 0.01, 0.02), 0, 0.5);
  return Finish(b);
}

// ---------------------------------------------------------------- powers

Buffer RopeShoot() {
  Buffer b = Whoosh(0.45, [](double t) { return 3000 * Decay(t, 0.15) + 600; }, [](double t) { return Ad(t, 0.01, 0.12); }, 2, 211);
  b.Mix(Tone(0.4, Osc::Saw, [](double t) { return 1500 * Decay(t, 0.1) + 400; }, [](double t) { return Ad(t, 0.005, 0.08); }, 3000), 0, 0.35);
  b.Mix(Thump(0.1, 400, 200, 0.01, 0.02), 0.38, 0.3);
  return Finish(b);
}

Buffer Fly() {
  // Wind: band-passed noise whose centre and level drift; the tail is folded onto the start.
  Buffer b = Whoosh(2.4, [](double t) { return 700 + 350 * std::sin(2 * kPi * 0.5 * t) + 150 * std::sin(2 * kPi * 1.3 * t); },
                    [](double t) { return 0.7 + 0.3 * std::sin(2 * kPi * 0.5 * t + 1); }, 0.8, 221);
  b.LoopCrossfade(0.4);
  b.Normalize(0.7);
  return b;
}

Buffer Servo(double seconds, double from, double to, uint32_t seed) {
  Buffer b = Tone(seconds, Osc::Saw, [=](double t) { return from + (to - from) * std::min(1.0, t / seconds); },
                  [=](double t) { return Gate(t, seconds * 0.8, 0.02, seconds * 0.2); }, 1600);
  b.Mix(Whoosh(seconds, [](double) { return 2500.0; }, [](double) { return 0.15; }, 2, seed), 0);
  return b;
}

Buffer TransformationMain() {
  Buffer out(kSfx, 1.7);
  out.Mix(Servo(0.4, 180, 420, 231), 0);
  out.Mix(Crash(0.3, 700, 0.05, 0.04, 232), 0.38, 0.6);
  out.Mix(Servo(0.35, 260, 520, 233), 0.5);
  out.Mix(Crash(0.3, 900, 0.05, 0.04, 234), 0.83, 0.6);
  out.Mix(Servo(0.45, 140, 600, 235), 0.95);
  out.Mix(Crash(0.45, 500, 0.1, 0.1, 236), 1.35, 0.9);
  return Finish(out, 1.5);
}

Buffer Mech() {
  Buffer b(kSfx, 0.65);
  b.Mix(Servo(0.35, 200, 380, 241), 0);
  b.Mix(Thump(0.3, 110, 40, 0.03, 0.08), 0.33, 1.0);
  b.Mix(Ring(0.3, 300, 0.06, 242), 0.33, 0.4);
  return Finish(b, 1.5);
}

// ---------------------------------------------------------------- vehicles

// Loops hold whole cycles of every periodic part; noise parts are folded onto the start.
Buffer Engine(double seconds, double fire, double cutoff, double rumble, uint32_t seed) {
  Buffer b(kSfx, 2 * seconds + 0.2);
  // Whole cycles fit the loop; starting mid-cycle keeps the saw's reset away from the join.
  Osc saw(Osc::Saw, 0.3), sub(Osc::Sine), lfo(Osc::Sine);
  LowPass lp(cutoff, kSfx);
  Rng rng(seed);
  Biquad nlp(Biquad::Low, cutoff * 0.6, 0.7, kSfx);
  for (size_t i = 0; i < b.size(); ++i) {
    double pulse = 0.75 + 0.25 * lfo(fire / 2, kSfx);
    double x = saw(fire, kSfx) * 0.8 + sub(fire / 2, kSfx) * 0.6;
    b.s[i] = lp(x) * pulse + nlp(rng.Noise()) * rumble;
  }
  b.KeepLast(seconds + 0.2);
  b.LoopCrossfade(0.2);
  b.RemoveDc();
  b.Normalize(0.7);
  return b;
}

Buffer EngineIdle() { return Engine(1.0, 36, 420, 0.5, 251); }
Buffer EngineHum() { return Engine(1.0, 90, 1100, 0.35, 252); }
Buffer TankEngine() {
  Buffer b = Engine(1.0, 28, 300, 0.8, 253);
  for (int i = 0; i < 8; ++i) b.Mix(Ring(0.08, 260, 0.02, 255 + static_cast<uint32_t>(i)), i / 8.0, 0.25, true);
  b.RemoveDc();
  b.Normalize(0.7);
  return b;
}

Buffer HelicopterRotor() {
  Buffer b(kSfx, 1.0);
  for (int i = 0; i < 12; ++i) b.Mix(NoiseBurst(0.09, 500, 150, 0.025, 261 + static_cast<uint32_t>(i), 0.004), i / 12.0, 1.0, true);
  Buffer whine = Tone(2.0, Osc::Sine, [](double) { return 1200.0; }, [](double) { return 0.08; });
  whine.KeepLast(1.0);
  b.Mix(whine, 0);
  b.Normalize(0.7);
  return b;
}

Buffer Siren() {
  // Wails of 2 s: the pitch path integrates to whole cycles over the 4 s loop.
  Buffer b = Tone(8.0, Osc::Square, [](double t) { return 950 - 350 * std::cos(2 * kPi * t / 2.0); },
                  [](double) { return 1.0; }, 2200);
  b.KeepLast(4.0);
  b.Normalize(0.6);
  return b;
}

Buffer GearShift() {
  Buffer b = Thump(0.3, 200, 80, 0.02, 0.05);
  b.Mix(Ring(0.2, 700, 0.03, 271), 0, 0.4);
  b.Mix(Whoosh(0.15, [](double t) { return 1500 - 4000 * t; }, [](double t) { return Decay(t, 0.05); }, 2, 272), 0.05, 0.3);
  return Finish(b);
}

Buffer Brake() {
  Buffer b = Whoosh(0.9, [](double) { return 2600.0; }, [](double t) { return Gate(t, 0.7, 0.03, 0.2); }, 6, 281);
  b.Mix(Tone(0.9, Osc::Sine, [](double t) { return 1900 + 60 * std::sin(2 * kPi * 9 * t); },
             [](double t) { return 0.4 * Gate(t, 0.7, 0.05, 0.2); }),
        0);
  return Finish(b);
}

Buffer Klaxon() {
  Buffer b(kSfx, 0.6);
  for (double f : {392.0, 494.0})
    b.Mix(Tone(0.6, Osc::Square, [f](double) { return f; }, [](double t) { return Gate(t, 0.5, 0.01, 0.08); }, 1800), 0, 0.5);
  return Finish(b, 1.3);
}

Buffer BikeBell() {
  Buffer b(kSfx, 0.7);
  b.Mix(Bell(0.5, 2200, 0.12), 0);
  b.Mix(Bell(0.5, 2200, 0.15), 0.15);
  return Finish(b);
}

// ---------------------------------------------------------------- people

// A voiced sound: a buzz through two formant filters.
Buffer Voice(double seconds, double from, double to, double f1, double f2, uint32_t seed) {
  Buffer b(kSfx, seconds);
  Osc o(Osc::Saw);
  Biquad a(Biquad::Band, f1, 4, kSfx), c(Biquad::Band, f2, 5, kSfx);
  Rng rng(seed);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = b.t(i);
    double f = from + (to - from) * t / seconds + 3 * rng.Noise();
    double x = o(f, kSfx) + 0.1 * rng.Noise();
    b.s[i] = (a(x) + 0.6 * c(x)) * Gate(t, seconds * 0.7, 0.02, seconds * 0.3);
  }
  return b;
}

Buffer NpcAttack() { return Finish(Voice(0.35, 150, 120, 700, 1150, 291), 1.5); }
Buffer NpcDead() { return Finish(Voice(0.8, 140, 75, 600, 950, 301), 1.2); }
// Two rising syllables, a short rising call, an alarmed cry and a falling wail.
Buffer NpcHello1() {
  Buffer b(kSfx, 0.5);
  b.Mix(Voice(0.18, 170, 190, 650, 1700, 311), 0);
  b.Mix(Voice(0.26, 200, 240, 500, 1900, 313), 0.22);
  return Finish(b, 1.2);
}
Buffer NpcHello2() { return Finish(Voice(0.32, 210, 260, 750, 1500, 317), 1.2); }
Buffer NpcAlarm() { return Finish(Voice(0.45, 260, 330, 800, 1300, 321), 1.4); }
Buffer NpcRunOut() { return Finish(Voice(0.7, 320, 180, 850, 1250, 331), 1.3); }

// ---------------------------------------------------------------- ambience

Buffer AmbientTraffic() {
  Buffer b = Whoosh(4.5, [](double t) { return 250 + 60 * std::sin(2 * kPi * 0.4 * t); }, [](double) { return 1.0; }, 0.6, 311);
  Rng rng(312);
  for (int i = 0; i < 4; ++i) {
    double at = rng.Range(0, 3.5);
    b.Mix(Whoosh(1.2, [](double t) { return 500 + 300 * t; }, [](double t) { return std::sin(kPi * t / 1.2); }, 1.0, 313 + static_cast<uint32_t>(i)), at, 0.5);
  }
  b.Mix(Tone(0.5, Osc::Square, [](double) { return 415.0; }, [](double t) { return 0.05 * Gate(t, 0.4, 0.02, 0.1); }, 1200), 2.2);
  b.LoopCrossfade(0.5);
  b.Normalize(0.6);
  return b;
}

Buffer AmbientPark() {
  Buffer b = Whoosh(4.5, [](double t) { return 500 + 200 * std::sin(2 * kPi * 0.3 * t); }, [](double) { return 0.25; }, 0.7, 321);
  Rng rng(322);
  for (int i = 0; i < 14; ++i) {
    double at = rng.Range(0, 3.9), base = rng.Range(2500, 4200), len = rng.Range(0.06, 0.16);
    double sweep = rng.Range(-0.5, 0.8);
    b.Mix(Tone(len, Osc::Sine, [=](double t) { return base * (1 + sweep * t / len) * (1 + 0.05 * std::sin(2 * kPi * 40 * t)); },
               [=](double t) { return std::sin(kPi * t / len); }),
          at, 0.5);
  }
  b.LoopCrossfade(0.5);
  b.Normalize(0.6);
  return b;
}

Buffer AmbientWater() {
  Buffer b = Whoosh(4.5, [](double t) { return 900 + 300 * std::sin(2 * kPi * 0.7 * t); },
                    [](double t) { return 0.7 + 0.3 * std::sin(2 * kPi * 1.1 * t); }, 0.5, 331);
  Rng rng(332);
  for (int i = 0; i < 20; ++i) {
    double at = rng.Range(0, 3.9), f = rng.Range(300, 900);
    b.Mix(Tone(0.05, Osc::Sine, [f](double t) { return f * (1 + 8 * t); }, [](double t) { return Ad(t, 0.003, 0.012); }), at, 0.4);
  }
  b.LoopCrossfade(0.5);
  b.Normalize(0.6);
  return b;
}

// ---------------------------------------------------------------- music

Buffer MusicMenu1() {
  Style s;
  s.bpm = 80;
  s.chords = {{48, false}, {43, false}, {45, true}, {41, false}};
  s.drums = "x.h.h.h.o.h.h.h.";
  s.arp = true;
  s.seed = 401;
  return MakeMusic(s, kMusic);
}

Buffer MusicMenu2() {
  Style s;
  s.bpm = 96;
  s.chords = {{45, true}, {41, false}, {48, false}, {43, false}};
  s.leadShape = Osc::Triangle;
  s.leadGain = 0.25;
  s.seed = 402;
  return MakeMusic(s, kMusic);
}

Buffer MusicTimedQuest() {
  Style s;
  s.bpm = 140;
  s.chords = {{38, true}, {38, true}, {41, false}, {40, false}};
  s.drums = "k.hkk.o.k.hkk.oh";
  s.drumGain = 0.6;
  s.bass = 'F';
  s.bassCutoff = 900;
  s.padGain = 0.15;
  s.leadGain = 0.12;
  s.seed = 403;
  return MakeMusic(s, kMusic);
}

Buffer RadioPop1() {
  Style s;
  s.bpm = 118;
  s.chords = {{48, false}, {45, true}, {41, false}, {43, false}};
  s.drums = "x.h.o.h.x.hxo.h.";
  s.arp = true;
  s.seed = 411;
  return MakeMusic(s, kMusic);
}

Buffer RadioPop2() {
  Style s;
  s.bpm = 124;
  s.chords = {{43, false}, {47, true}, {45, true}, {48, false}};
  s.drums = "x.h.o.h.x.h.o.hh";
  s.leadShape = Osc::Saw;
  s.seed = 412;
  return MakeMusic(s, kMusic);
}

Buffer RadioRock1() {
  Style s;
  s.bpm = 132;
  s.chords = {{40, false}, {40, false}, {43, false}, {45, false}};
  s.drums = "x.h.o.hxx.h.o.h.";
  s.drumGain = 0.6;
  s.guitar = true;
  s.padGain = 0;
  s.leadGain = 0.1;
  s.seed = 421;
  return MakeMusic(s, kMusic);
}

Buffer RadioRock2() {
  Style s;
  s.bpm = 140;
  s.chords = {{45, false}, {43, false}, {41, false}, {43, false}};
  s.drums = "x.hxo.h.x.hxo.ho";
  s.drumGain = 0.6;
  s.guitar = true;
  s.bass = 'F';
  s.padGain = 0;
  s.leadGain = 0;
  s.seed = 422;
  return MakeMusic(s, kMusic);
}

Buffer RadioChill1() {
  Style s;
  s.bpm = 84;
  s.chords = {{50, true}, {43, false}, {48, false}, {45, true}};
  s.drums = "k...h...s...h.h.";
  s.drumGain = 0.35;
  s.bass = '4';
  s.padGain = 0.35;
  s.padCutoff = 1200;
  s.leadShape = Osc::Triangle;
  s.leadGain = 0.18;
  s.seed = 431;
  return MakeMusic(s, kMusic);
}

Buffer RadioChill2() {
  Style s;
  s.bpm = 78;
  s.chords = {{41, false}, {45, true}, {46, false}, {48, false}};
  s.drums = "k.h.s.h.k.h.s.hh";
  s.drumGain = 0.3;
  s.bass = '4';
  s.arp = true;
  s.padGain = 0.3;
  s.padCutoff = 1000;
  s.leadGain = 0;
  s.seed = 432;
  return MakeMusic(s, kMusic);
}

struct Entry {
  const char* name;
  Buffer (*make)();
  bool pcm;  // 16-bit PCM rather than ADPCM (the very shortest sounds, where blocks would dominate)
};

const Entry kClips[] = {
    {"Click", Click, true},
    {"Accept", Accept, false},
    {"Fail", Fail, false},
    {"GetAchievment", GetAchievment, false},
    {"GetCollectionItem", GetCollectionItem, false},
    {"QwestComplete", QwestComplete, false},
    {"QwestFailed", QwestFailed, false},
    {"PickupMoney", PickupMoney, false},
    {"PickupHealth", PickupHealth, false},
    {"PickupBullets", PickupBullets, false},
    {"PickupWeapon", PickupWeapon, false},
    {"PickupQuestItem", PickupQuestItem, false},
    {"ShotPistol", ShotPistol, false},
    {"ShotRifle", ShotRifle, false},
    {"ShotShotgun", ShotShotgun, false},
    {"Minigun", Minigun, true},
    {"RocketLaunch", RocketLaunch, false},
    {"Laser", Laser, false},
    {"Reload", Reload, false},
    {"EmptyClick", EmptyClick, true},
    {"MeleeSwing", MeleeSwing, false},
    {"Hit", Hit, false},
    {"Recharge", Recharge, false},
    {"Explosion", Explosion, false},
    {"CarHit", CarHit, false},
    {"CarHitCar", CarHitCar, false},
    {"StrongCarHit", StrongCarHit, false},
    {"CarHitHuman", CarHitHuman, false},
    {"KickHumen", KickHumen, false},
    {"KickCar", KickCar, false},
    {"KickObj", KickObj, false},
    {"NormalLanding", NormalLanding, false},
    {"HardLanding", HardLanding, false},
    {"Footstep", Footstep, true},
    {"RopeShoot", RopeShoot, false},
    {"Fly", Fly, false},
    {"TransformationMain", TransformationMain, false},
    {"Mech", Mech, false},
    {"EngineIdle", EngineIdle, false},
    {"EngineHum", EngineHum, false},
    {"TankEngine", TankEngine, false},
    {"HelicopterRotor", HelicopterRotor, false},
    {"Siren", Siren, false},
    {"GearShift", GearShift, false},
    {"Brake", Brake, false},
    {"Klaxon", Klaxon, false},
    {"BikeBell", BikeBell, false},
    {"NpcAttack", NpcAttack, false},
    {"NpcDead", NpcDead, false},
    {"NpcHello1", NpcHello1, false},
    {"NpcHello2", NpcHello2, false},
    {"NpcAlarm", NpcAlarm, false},
    {"NpcRunOut", NpcRunOut, false},
    {"AmbientTraffic", AmbientTraffic, false},
    {"AmbientPark", AmbientPark, false},
    {"AmbientWater", AmbientWater, false},
    {"MusicMenu1", MusicMenu1, false},
    {"MusicMenu2", MusicMenu2, false},
    {"MusicTimedQuest", MusicTimedQuest, false},
    {"RadioPop1", RadioPop1, false},
    {"RadioPop2", RadioPop2, false},
    {"RadioRock1", RadioRock1, false},
    {"RadioRock2", RadioRock2, false},
    {"RadioChill1", RadioChill1, false},
    {"RadioChill2", RadioChill2, false},
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = argc > 1 ? argv[1] : "data/Audio";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  size_t total = 0;
  for (const Entry& e : kClips) {
    Buffer b = e.make();
    std::vector<int16_t> pcm = ToPcm16(b.s);
    std::vector<uint8_t> bytes = e.pcm ? WavPcm16(pcm, b.rate) : WavImaAdpcm(pcm, b.rate);
    std::filesystem::path file = dir / (std::string(e.name) + ".wav");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
    total += bytes.size();
    std::printf("%-20s %6.2f s %7zu bytes\n", e.name, b.seconds(), bytes.size());
  }
  std::printf("%zu clips, %zu bytes\n", std::size(kClips), total);
  return 0;
}
