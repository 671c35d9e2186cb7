/*
 * Sets up the collision parameters for two modes that start out equal, then merges the config file
 * over them and seeds the working values. The names are the keys the view checks look up, so a
 * renamed one falls back to the reader's own default there.
 */
#include "Game/Character/Config/CollisionConfig.h"

#include "Game/Character/Config/BuiltinSets.h"

namespace Game::Character::Config {

void CollisionConfig::LoadDefault() {
  using namespace Builtin;
  Params.Clear();
  Transitions.Clear();
  ParamSet def;
  Range(def, "MinDistance", 0.5f, 0, 10);
  Range(def, "ReturnSpeed", 0.4f, 0, 1);
  Range(def, "ClipSpeed", 0.05f, 0, 1);
  String(def, "IgnoreCollisionTag", "Player");
  String(def, "TransparentCollisionTag", "CameraTransparent");
  Range(def, "TargetSphereRadius", 0.5f, 0, 1);
  Range(def, "RaycastTolerance", 0.5f, 0, 1);
  Range(def, "TargetClipSpeed", 0.1f, 0, 1);
  Range(def, "ReturnTargetSpeed", 0.1f, 0, 1);
  Range(def, "SphereCastRadius", 0.1f, 0, 1);
  Range(def, "SphereCastTolerance", 0.5f, 0, 1);
  Selection(def, "CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"});
  Vector2(def, "ConeRadius", {0.5f, 1.0f});
  Range(def, "ConeSegments", 3, 3, 10);
  Range(def, "HeadOffset", 1.6f, 0, 10);
  Range(def, "NearClipPlane", 0.01f, 0, 1);
  // The first mode takes a copy because the second takes the set itself; after the move def must
  // not be read.
  AddBuiltMode("Default", CloneSet(def));
  AddBuiltMode("Transformer", std::move(def));
  Deserialize(DefaultConfigPath());
  Config::LoadDefault();
}

void CollisionConfig::Awake() { LoadDefault(); }

}  // namespace Game::Character::Config
