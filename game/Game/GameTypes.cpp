// Every game type that data may name, area by area: components (scene and template files), state
// behaviours (animator controllers) and stored-value types (the settings store's "$type" tags).
#include "Game/GameTypes.h"

#include "Core/AsyncSceneLoader.h"
#include "Core/BackButton.h"
#include "Core/BaseProfile.h"
#include "Core/LoadSceneController.h"
#include "Core/LoadSceneTrigger.h"
#include "Core/PlayerInfoManager.h"
#include "Core/SyncStoredData.h"
#include "Game/Character/CameraEffects/CameraEffect.h"
#include "Game/Character/CameraEffects/Earthquake.h"
#include "Game/Character/CameraEffects/EffectManager.h"
#include "Game/Character/CameraEffects/ExplosionCFX.h"
#include "Game/Character/CameraEffects/Fall.h"
#include "Game/Character/CameraEffects/FireKick.h"
#include "Game/Character/CameraEffects/No.h"
#include "Game/Character/CameraEffects/SprintShake.h"
#include "Game/Character/CameraEffects/Stomp.h"
#include "Game/Character/CameraEffects/Yes.h"
#include "Game/Character/CameraManager.h"
#include "Game/Character/CharacterController/AnimationController.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/Character/CharacterController/HitEntity.h"
#include "Game/Character/CharacterController/Human.h"
#include "Game/Character/CharacterController/Player.h"
#include "Game/Character/CharacterController/PlayerDieManager.h"
#include "Game/Character/CharacterController/PlayerInitializer.h"
#include "Game/Character/CharacterController/PlayerManager.h"
#include "Game/Character/CharacterController/Tweener.h"
#include "Game/Character/CharacterSensor.h"
#include "Game/Character/CharacterSource.h"
#include "Game/Character/CharacterWaterSensor.h"
#include "Game/Character/ChaseCameraMode.h"
#include "Game/Character/Cheats/CheatManager.h"
#include "Game/Character/Cheats/ClearPrefsButton.h"
#include "Game/Character/Cheats/CrateRoller.h"
#include "Game/Character/Cheats/GarageCycler.h"
#include "Game/Character/Cheats/ComboReporter.h"
#include "Game/Character/Cheats/HeatReporter.h"
#include "Game/Character/Cheats/NpcWatch.h"
#include "Game/Character/Cheats/ExplosionWatch.h"
#include "Game/Character/Cheats/PlayerSwitcher.h"
#include "Game/Character/Cheats/PlayerDebug.h"
#include "Game/Character/Cheats/VehicleWatch.h"
#include "Game/Character/Cheats/GunVehicleWatch.h"
#include "Game/Character/Cheats/CombatWatch.h"
#include "Game/Character/ClimbingSensors.h"
#include "Game/Character/CloakResetter.h"
#include "Game/Character/CollisionSystem/CameraCollision.h"
#include "Game/Character/CollisionSystem/IgnoreCollision.h"
#include "Game/Character/CollisionSystem/TransparencyManager.h"
#include "Game/Character/CollisionSystem/TransparentCollision.h"
#include "Game/Character/Config/CarConfig.h"
#include "Game/Character/Config/CollisionConfig.h"
#include "Game/Character/Config/Config.h"
#include "Game/Character/Config/DeadConfig.h"
#include "Game/Character/Config/EmptyConfig.h"
#include "Game/Character/Config/FlyConfig.h"
#include "Game/Character/Config/ThirdPersonConfigBIG.h"
#include "Game/Character/DontGoThroughThings.h"
#include "Game/Character/DontGoTrowBuilding.h"
#include "Game/Character/Extras/HitEffects.h"
#include "Game/Character/Extras/ExplosionSFX.h"
#include "Game/Character/FlyCameraMode.h"
#include "Game/Character/Input/GameInput.h"
#include "Game/Character/Input/InputManager.h"
#include "Game/Character/Input/ThirdPersonInput.h"
#include "Game/Character/Modes/CameraMode.h"
#include "Game/Character/Modes/DeadCameraMode.h"
#include "Game/Character/Modes/EmptyCameraMode.h"
#include "Game/Character/Modes/ShopCameraMode.h"
#include "Game/Character/Modes/ThirdPersonCameraModeBIG.h"
#include "Game/Character/MyCustomIK.h"
#include "Game/Character/OnLevelUpEffectEnabler.h"
#include "Game/Character/PlayerInteractionsManager.h"
#include "Game/Character/PlayerSurfaceSensor.h"
#include "Game/Character/ShootinIKHandler.h"
#include "Game/Character/ShootingAssistant.h"
#include "Game/Character/Stats/CharacterStatDisplay.h"
#include "Game/Character/Stats/LevelManager.h"
#include "Game/Character/Stats/StatsList.h"
#include "Game/Character/SurfaceSensor.h"
#include "Game/Character/SuperKick.h"
#include "Game/Character/Transformer.h"
#include "Game/Character/UnderwaterEffect.h"
#include "Game/Character/VehicleCameraMode.h"
#include "Game/Character/WaterSensor.h"
#include "Game/Effects/Effect.h"
#include "Game/Effects/Explosion.h"
#include "Game/Effects/EffectArea.h"
#include "Game/Enemy/BaseControllerNPC.h"
#include "Game/Enemy/BaseNPC.h"
#include "Game/Enemy/BaseStatusNPC.h"
#include "Game/Enemy/BodyPartDamageReciever.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Enemy/DriverStatus.h"
#include "Game/Enemy/DummyNPCSensor.h"
#include "Game/Enemy/ForceGetOutReset.h"
#include "Game/Enemy/HumanoidNPC.h"
#include "Game/Enemy/HumanoidStatusNPC.h"
#include "Game/Enemy/NPCSensor.h"
#include "Game/Enemy/PedestrianHumanoidController.h"
#include "Game/Enemy/RagdollDrowning.h"
#include "Game/Enemy/RagdollMark.h"
#include "Game/Enemy/RagdollStatus.h"
#include "Game/Enemy/RagdollWakeUper.h"
#include "Game/Enemy/SimpleHumanoidController.h"
#include "Game/Enemy/NPCShootingAssistant.h"
#include "Game/Enemy/SmartHumanoidController.h"
#include "Game/Enemy/SmartHumanoidWeaponController.h"
#include "Game/Enemy/WeaponForSmartHumanoidNPC.h"
#include "Game/Enemy/SpecificNPCLinks.h"
#include "Game/Enemy/TalkingObject.h"
#include "Game/GameAchievements/Achievement.h"
#include "Game/GameAchievements/SuicideAchievment.h"
#include "Game/GlobalComponent/AmbientSoundPoint.h"
#include "Game/GlobalComponent/BackgroundMusic.h"
#include "Game/GlobalComponent/HelpfulAds/HelpfullAdsManager.h"
#include "Game/GlobalComponent/ColliderValueGizmo.h"
#include "Game/GlobalComponent/DrawGizmoOnTransform.h"
#include "Game/GlobalComponent/HideMe.h"
#include "Game/GlobalComponent/MainThreadExecuter.h"
#include "Game/GlobalComponent/PlaySoundOnAnimation.h"
#include "Game/GlobalComponent/PointSoundManager.h"
#include "Game/GlobalComponent/PoolManager.h"
#include "Game/GlobalComponent/Qwest/GameEventManager.h"
#include "Game/GlobalComponent/Qwest/QwestProfile.h"
#include "Game/GlobalComponent/RadioManager.h"
#include "Game/GlobalComponent/RigidBodySlowDown.h"
#include "Game/GlobalComponent/SearchProcessing.h"
#include "Game/GlobalComponent/SkyboxRotate.h"
#include "Game/GlobalComponent/TieInit.h"
#include "Game/GlobalComponent/TurnOffIn10sec.h"
#include "Game/Items/GameItem.h"
#include "Game/Items/ItemsManager.h"
#include "Game/Managers/BaseSoundController.h"
#include "Game/Managers/GameManager.h"
#include "Game/Managers/SoundButtonToggle.h"
#include "Game/PickUps/PickUp.h"
#include "Game/PickUps/PickUpManager.h"
#include "Game/PostEffect/PostEffectDrawingCrosshatch.h"
#include "Game/Shop/Loadout.h"
#include "Game/Shop/PlayerStoreProfile.h"
#include "Game/Shop/PreviewIKHandler.h"
#include "Game/Shop/ShopManager.h"
#include "Game/Shop/WeaponDialogPanel.h"
#include "Game/Shop/StuffHelper.h"
#include "Game/Shop/WeaponNameList.h"
#include "Game/Tools/PlayerSetuperHelper.h"
#include "Game/Tools/TestsHelper.h"
#include "Game/Traffic/ActivateOnTriggerStayHack.h"
#include "Game/Traffic/ObjectRespawner.h"
#include "Game/Traffic/PrefabDistribution.h"
#include "Game/Traffic/PseudoDynamicObject.h"
#include "Game/Traffic/RoadPoint.h"
#include "Game/Traffic/SectorManager.h"
#include "Game/Traffic/TrafficDriver.h"
#include "Game/Traffic/TrafficManager.h"
#include "Game/Race/RaceManager.h"
#include "Game/Race/RacePositionController.h"
#include "Game/UI/DangerIndicator.h"
#include "Game/UI/InGameLogManager.h"
#include "Game/UI/MenuPanelManager.h"
#include "Game/UI/MiniMap.h"
#include "Game/UI/UIGame.h"
#include "Game/UI/UIMarkManager.h"
#include "Game/Vehicle/Autopilot.h"
#include "Game/Vehicle/CarController.h"
#include "Game/Vehicle/CarSpecific.h"
#include "Game/Vehicle/DrivableCar.h"
#include "Game/Vehicle/DrivableTank.h"
#include "Game/Vehicle/DrivableHelicopter.h"
#include "Game/Vehicle/HelicopterController.h"
#include "Game/Vehicle/HelicopterGunController.h"
#include "Game/Vehicle/HelicopterSpecific.h"
#include "Game/Vehicle/TankController.h"
#include "Game/Vehicle/TankGunController.h"
#include "Game/UI/VehicleControlPanels.h"
#include "Game/Vehicle/DrivableCarForTransformer.h"
#include "Game/Vehicle/DrivableMotorcycle.h"
#include "Game/Vehicle/DrivableVehicle.h"
#include "Game/Vehicle/DummyDriver.h"
#include "Game/Vehicle/GarageManager.h"
#include "Game/Vehicle/GarageSensor.h"
#include "Game/Mech/DrivableMech.h"
#include "Game/Mech/MechAnimationController.h"
#include "Game/Mech/MechController.h"
#include "Game/Mech/MechGunController.h"
#include "Game/UI/MechControlPanel.h"
#include "Game/Vehicle/MetroManager.h"
#include "Game/Vehicle/MetroPanel.h"
#include "Game/UI/MetroMarkForMiniMap.h"
#include "Game/GlobalComponent/Cutscene/CutsceneParts.h"
#include "Game/Vehicle/OnCollisionEnterRerouting.h"
#include "Game/Vehicle/PoliceSiren.h"
#include "Game/Vehicle/SimpleWheelController.h"
#include "Game/Vehicle/SteeringWheels.h"
#include "Game/Vehicle/DestroyedCar.h"
#include "Game/Vehicle/VehicleController.h"
#include "Game/Vehicle/VehicleList.h"
#include "Game/Vehicle/VehicleSound.h"
#include "Game/Vehicle/VehicleSource.h"
#include "Game/Vehicle/VehicleSpecific.h"
#include "Game/Vehicle/VehicleStatus.h"
#include "Game/Weapons/AmmoManager.h"
#include "Game/Weapons/JointAmmoContainer.h"
#include "Game/Weapons/MeleeHitAssistant.h"
#include "Game/Weapons/MeleeWeapon.h"
#include "Game/Weapons/MeleeDamageTrigger.h"
#include "Game/Weapons/MinigunRangedWeapon.h"
#include "Game/Weapons/EnergyAmmoRangedWeapon.h"
#include "Game/Weapons/FireEyes.h"
#include "Game/Weapons/LaserTracer.h"
#include "Game/Weapons/TraceSFX.h"
#include "Game/Character/CharacterController/GunSFX.h"
#include "Game/Enemy/RagdollDamageReciever.h"
#include "Game/Weapons/RangedWeapon.h"
#include "Game/Weapons/EffectAreaProjectile.h"
#include "Game/Weapons/HomingProjectile.h"
#include "Game/Weapons/Projectile.h"
#include "Game/Weapons/RangeWeaponProjectile.h"
#include "Game/Character/CharacterController/TargetManager.h"
#include "Game/Weapons/UIWeaponHelper.h"
#include "Game/Weapons/Weapon.h"
#include "Game/Weapons/WeaponController.h"
#include "Game/Weapons/WeaponManager.h"
#include "Game/Weapons/Combo/ComboEffects.h"
#include "Game/Weapons/Combo/ComboManager.h"
#include "Game/Weapons/Combo/SpecialWeaponComboController.h"
#include "Game/Effects/BaseFX.h"
#include "Game/Effects/SpeedEffect.h"
#include "Game/Effects/TriggerableVFX.h"
#include "Game/Particles/DPSMeter.h"
#include "Game/Particles/ParticleLifetime.h"
#include "IKanimations/IKPointOnGun.h"
#include "IKanimations/PreviewHandTarget.h"
#include "RopeNamespace/Rope.h"
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/core/Fields.h"
#include "eng/graphjson/Binding.h"

namespace Game {

// Three kinds of call do the work. TypeRegistry::Register takes the components,
// RegisterStateBehaviour takes the behaviours that sit on animator states, and TypeOf is called
// for its effect alone, its result being dropped, to make a stored-value type known. This has to
// run before any scene, template or setting that names these types is read. The order is part of
// the contract, since types are numbered as they are registered: add new ones at the end and don't
// sort the groups.
void RegisterGameTypes() {
  // Core
  eng::TypeRegistry::Register<AsyncSceneLoader>();
  // The Core classes are written without a Core qualifier, so they are found in Game or at global
  // scope, whatever folder their headers lie in.
  eng::TypeRegistry::Register<BackButton>();
  eng::TypeRegistry::Register<LoadSceneController>();
  eng::TypeRegistry::Register<LoadSceneTrigger>();
  eng::TypeRegistry::Register<PlayerInfoManager>();
  eng::TypeRegistry::Register<SyncStoredData>();
  // From here two stored values follow. They belong to the settings store and are not components,
  // so they go through TypeOf.
  eng::graphjson::TypeOf<SystemSettingsList>();
  eng::graphjson::TypeOf<PlayerInfoType>();

  // Managers
  eng::TypeRegistry::Register<Managers::BaseSoundController>();
  // This class has no include of its own above, and neither does SoundSliderController; they
  // arrive through another header. Before dropping an include that seems unneeded, check which
  // further types it brings.
  eng::TypeRegistry::Register<Managers::LocalSoundManager>();
  eng::TypeRegistry::Register<Managers::GameManager>();
  eng::TypeRegistry::Register<Managers::SoundButtonToggle>();
  eng::TypeRegistry::Register<Managers::SoundSliderController>();

  // GlobalComponent
  eng::TypeRegistry::Register<GlobalComponent::AmbientSoundPoint>();
  // Named without GlobalComponent although its header lies in that folder: the namespace decides
  // here, not the path.
  eng::TypeRegistry::Register<BackgroundMusic>();
  eng::TypeRegistry::Register<GlobalComponent::MainThreadExecuter>();
  eng::TypeRegistry::Register<GlobalComponent::PointSoundManager>();
  eng::TypeRegistry::Register<GlobalComponent::PoolManager>();
  eng::TypeRegistry::Register<GlobalComponent::Qwest::GameEventManager>();
  // Only the base class of the achievements is registered here. Its nested progress record is a
  // stored value and is made known separately, further down.
  eng::TypeRegistry::Register<GameAchievements::Achievement>();
  eng::TypeRegistry::Register<GlobalComponent::RadioManager>();
  eng::TypeRegistry::Register<GlobalComponent::SearchProcessing>();
  eng::TypeRegistry::Register<GlobalComponent::HelpfulAds::HelpfullAdsManager>();
  // The leading :: starts the lookup at global scope. These helpers are declared outside Game, and
  // the prefix keeps a class of the same name inside Game from being picked instead.
  eng::TypeRegistry::Register<::ColliderValueGizmo>();
  eng::TypeRegistry::Register<::DrawGizmoOnTransform>();
  eng::TypeRegistry::Register<::HideMe>();
  eng::TypeRegistry::Register<::RigidBodySlowDown>();
  eng::TypeRegistry::Register<::SkyboxRotate>();
  eng::TypeRegistry::Register<::TieInit>();
  eng::TypeRegistry::Register<::TurnOffIn10sec>();
  // These two go to the animator's registry, as they are named by animator controllers and not by
  // the component list of an object.
  eng::anim::RegisterStateBehaviour<GlobalComponent::PlaySoundOnAnimation>();
  eng::anim::RegisterStateBehaviour<GlobalComponent::PlaySoundTypeOnAnimation>();
  // A quest list kept in the settings store, hence TypeOf among the component lines.
  eng::graphjson::TypeOf<GlobalComponent::Qwest::QwestProfileList>();

  // Character
  eng::TypeRegistry::Register<Character::CameraEffects::CameraEffect>();
  eng::TypeRegistry::Register<Character::CameraEffects::EffectManager>();
  eng::TypeRegistry::Register<Character::CameraEffects::SprintShake>();
  eng::TypeRegistry::Register<Character::CameraEffects::Earthquake>();
  eng::TypeRegistry::Register<Character::CameraEffects::Fall>();
  eng::TypeRegistry::Register<Character::CameraEffects::Stomp>();
  eng::TypeRegistry::Register<Character::CameraEffects::FireKick>();
  // Yes and No are classes with headers of their own, like the effects around them, and not flags.
  eng::TypeRegistry::Register<Character::CameraEffects::Yes>();
  eng::TypeRegistry::Register<Character::CameraEffects::No>();
  eng::TypeRegistry::Register<Character::CameraEffects::ExplosionCFX>();
  eng::TypeRegistry::Register<Character::CameraManager>();
  // CharacterController is a namespace here, not a class, so this line and those like it name the
  // types inside it.
  eng::TypeRegistry::Register<Character::CharacterController::AnimationController>();
  eng::TypeRegistry::Register<Character::CharacterSensor>();
  eng::TypeRegistry::Register<Character::CharacterSource>();
  eng::TypeRegistry::Register<Character::CloakResetter>();
  eng::TypeRegistry::Register<Character::DontGoThroughThings>();
  eng::TypeRegistry::Register<Character::CharacterController::FactionsManager>();
  eng::TypeRegistry::Register<Character::CharacterController::HitEntity>();
  eng::TypeRegistry::Register<Character::CharacterController::Human>();
  eng::TypeRegistry::Register<Character::CharacterController::Player>();
  eng::TypeRegistry::Register<Character::CharacterController::PlayerDieManager>();
  eng::TypeRegistry::Register<Character::CharacterController::PlayerInitializer>();
  eng::TypeRegistry::Register<Character::CharacterController::PlayerManager>();
  eng::TypeRegistry::Register<Character::CharacterController::Tweener>();
  eng::TypeRegistry::Register<Character::CharacterWaterSensor>();
  // The header lies in the Character folder but the class belongs to GlobalComponent. The same
  // holds for FlyCameraMode and VehicleCameraMode below.
  eng::TypeRegistry::Register<GlobalComponent::ChaseCameraMode>();
  // Not all of the cheat helpers are in this run: NpcWatch and PlayerSwitcher close the Character
  // group, and ExplosionWatch and GunVehicleWatch stand near the end of the function. Moving them
  // up here would renumber the types in between.
  eng::TypeRegistry::Register<Character::Cheats::CheatManager>();
  eng::TypeRegistry::Register<Character::Cheats::ClearPrefsButton>();
  eng::TypeRegistry::Register<Character::Cheats::CrateRoller>();
  eng::TypeRegistry::Register<Character::Cheats::GarageCycler>();
  eng::TypeRegistry::Register<Character::Cheats::HeatReporter>();
  eng::TypeRegistry::Register<Character::Cheats::ComboReporter>();
  eng::TypeRegistry::Register<Character::Cheats::PlayerDebug>();
  eng::TypeRegistry::Register<Character::Cheats::VehicleWatch>();
  eng::TypeRegistry::Register<Character::Cheats::CombatWatch>();
  eng::TypeRegistry::Register<Character::ClimbingSensors>();
  eng::TypeRegistry::Register<Character::CollisionSystem::CameraCollision>();
  eng::TypeRegistry::Register<Character::CollisionSystem::IgnoreCollision>();
  eng::TypeRegistry::Register<Character::CollisionSystem::TransparencyManager>();
  eng::TypeRegistry::Register<Character::CollisionSystem::TransparentCollision>();
  eng::TypeRegistry::Register<Character::Config::CarConfig>();
  eng::TypeRegistry::Register<Character::Config::CollisionConfig>();
  // The namespace Config holds a class of the same name, so both parts are needed to reach the
  // class.
  eng::TypeRegistry::Register<Character::Config::Config>();
  eng::TypeRegistry::Register<Character::Config::DeadConfig>();
  eng::TypeRegistry::Register<Character::Config::EmptyConfig>();
  eng::TypeRegistry::Register<Character::Config::FlyConfig>();
  eng::TypeRegistry::Register<Character::Config::ThirdPersonConfigBIG>();
  eng::TypeRegistry::Register<Character::DontGoTrowBuilding>();
  // None of the five blood and spark types has a header named after it, so they depend on a shared
  // include. ExplosionSFX, from the same namespace, is registered in the later block of blasts.
  eng::TypeRegistry::Register<Character::Extras::BloodHitEffect>();
  eng::TypeRegistry::Register<Character::Extras::BaseHitEffect>();
  eng::TypeRegistry::Register<Character::Extras::SparksHitEffect>();
  eng::TypeRegistry::Register<Character::Extras::BloodSFX>();
  eng::TypeRegistry::Register<Character::Extras::SparksSFX>();
  eng::TypeRegistry::Register<GlobalComponent::FlyCameraMode>();
  eng::TypeRegistry::Register<Character::Input::GameInput>();
  eng::TypeRegistry::Register<Character::Input::InputManager>();
  eng::TypeRegistry::Register<Character::Input::ThirdPersonInput>();
  eng::TypeRegistry::Register<Character::Modes::CameraMode>();
  eng::TypeRegistry::Register<Character::Modes::DeadCameraMode>();
  eng::TypeRegistry::Register<Character::Modes::ShopCameraMode>();
  eng::TypeRegistry::Register<Character::Modes::EmptyCameraMode>();
  eng::TypeRegistry::Register<Character::Modes::ThirdPersonCameraModeBIG>();
  eng::TypeRegistry::Register<Character::MyCustomIK>();
  eng::TypeRegistry::Register<Character::OnLevelUpEffectEnabler>();
  eng::TypeRegistry::Register<Character::PlayerInteractionsManager>();
  eng::TypeRegistry::Register<Character::PlayerSurfaceSensor>();
  eng::TypeRegistry::Register<Character::ShootinIKHandler>();
  // A state behaviour in the middle of components. Registering it as a component instead would
  // leave animator controllers unable to find it.
  eng::anim::RegisterStateBehaviour<Character::ShootingAssistant>();
  eng::TypeRegistry::Register<Character::Stats::CharacterStatDisplay>();
  eng::TypeRegistry::Register<Character::Stats::LevelManager>();
  eng::TypeRegistry::Register<Character::SurfaceSensor>();
  eng::TypeRegistry::Register<Character::Transformer>();
  // Registered besides Transformer because each call knows only the type it is given; a line for
  // one class doesn't cover its relatives.
  eng::TypeRegistry::Register<Character::CarTransformer>();
  eng::TypeRegistry::Register<Character::SuperKick>();
  eng::TypeRegistry::Register<Character::UnderwaterEffect>();
  eng::TypeRegistry::Register<GlobalComponent::VehicleCameraMode>();
  eng::TypeRegistry::Register<Character::WaterSensor>();
  // Stored data and not a component, like the other TypeOf lines.
  eng::graphjson::TypeOf<Character::Stats::StatsList>();
  // Two more components after the stored value. They stay here for the sake of the numbering, not
  // with the other cheats.
  eng::TypeRegistry::Register<Character::Cheats::NpcWatch>();
  eng::TypeRegistry::Register<Character::Cheats::PlayerSwitcher>();

  // Effects
  eng::TypeRegistry::Register<Effects::Effect>();
  // The effect areas are not in the Effects namespace and come in the later block of launchers and
  // blasts.
  eng::TypeRegistry::Register<Effects::Explosion>();

  // Enemy
  eng::TypeRegistry::Register<Enemy::BaseNPC>();
  // The fighter's weapon controller takes its owner from the NPC's status component and names it
  // as the attacker when a weapon strikes.
  eng::TypeRegistry::Register<Enemy::BaseStatusNPC>();
  eng::TypeRegistry::Register<Enemy::BodyPartDamageReciever>();
  eng::TypeRegistry::Register<Enemy::RagdollDamageReciever>();
  eng::TypeRegistry::Register<Enemy::DriverStatus>();
  // Belongs to an animator state, so it goes to the animator's registry although its neighbours
  // are components.
  eng::anim::RegisterStateBehaviour<Enemy::ForceGetOutReset>();
  eng::TypeRegistry::Register<Enemy::HumanoidStatusNPC>();
  eng::TypeRegistry::Register<Enemy::RagdollMark>();
  eng::TypeRegistry::Register<Enemy::RagdollDrowning>();
  eng::TypeRegistry::Register<Enemy::RagdollStatus>();
  eng::TypeRegistry::Register<Enemy::RagdollWakeUper>();
  // Registration makes the component nameable in a template; its Reflect then decides which of its
  // fields the template can fill.
  eng::TypeRegistry::Register<Enemy::SpecificNPCLinks>();
  // The nested Phrase needs no line of its own: it is a plain record described by DescribeFields
  // and read as part of the Phrases field.
  eng::TypeRegistry::Register<Enemy::TalkingObject>();
  eng::TypeRegistry::Register<Enemy::HumanoidNPC>();
  eng::TypeRegistry::Register<Enemy::BaseControllerNPC>();
  eng::TypeRegistry::Register<Enemy::SimpleHumanoidController>();
  eng::TypeRegistry::Register<Enemy::PedestrianHumanoidController>();
  // The smart fighter is split over several components. This one decides, and it reaches the
  // animation and weapon controllers through references it checks for null, so each of them needs
  // its own registration to appear in a template.
  eng::TypeRegistry::Register<Enemy::SmartHumanoidController>();
  eng::TypeRegistry::Register<Enemy::SmartHumanoidAnimationController>();
  // Derives straight from eng::Behaviour and not from Weapons::WeaponController, so the
  // registration of that class further down doesn't stand in for this one.
  eng::TypeRegistry::Register<Enemy::SmartHumanoidWeaponController>();
  eng::TypeRegistry::Register<Enemy::SmartHumanoidCollisionTrigger>();
  // Sits on the root object of a weapon set: the weapon controller looks for it on the very object
  // the pool returns, and without it the fighter stays unarmed.
  eng::TypeRegistry::Register<Enemy::WeaponForSmartHumanoidNPC>();
  // The animator's side of the fighter's attacks. The decisions only record a victim, and the
  // states carrying these behaviours call the weapon controller to strike.
  eng::anim::RegisterStateBehaviour<Enemy::NPCShootingAssistant>();
  eng::anim::RegisterStateBehaviour<Enemy::NPCMeleeHitAssistant>();
  eng::TypeRegistry::Register<Enemy::DummyNPCSensor>();
  eng::TypeRegistry::Register<Enemy::NPCSensor>();

  // Weapons
  eng::anim::RegisterStateBehaviour<Weapons::MeleeHitAssistant>();
  // MeleeWeapon and RangedWeapon are registered before their base class Weapon, so the order here
  // says nothing about inheritance.
  eng::TypeRegistry::Register<Weapons::MeleeWeapon>();
  eng::TypeRegistry::Register<Weapons::MeleeDamageTrigger>();
  eng::TypeRegistry::Register<Weapons::MinigunRangedWeapon>();
  eng::TypeRegistry::Register<Weapons::EnergyAmmoRangedWeapon>();
  // FireEyes and FireEyesTracer carry no Weapons qualifier, unlike their neighbours, because they
  // are not declared in that namespace.
  eng::TypeRegistry::Register<FireEyes>();
  eng::TypeRegistry::Register<Weapons::LaserTracer>();
  eng::TypeRegistry::Register<FireEyesTracer>();
  eng::TypeRegistry::Register<Weapons::TraceSFX>();
  // A type from the Character namespace in the weapons group, as is TargetManager below. The
  // groups follow areas of the game and not strictly namespaces.
  eng::TypeRegistry::Register<Character::CharacterController::GunSFX>();
  eng::TypeRegistry::Register<Enemy::RagdollDamageReciever>();
  eng::TypeRegistry::Register<Weapons::RangedWeapon>();
  eng::TypeRegistry::Register<Character::CharacterController::TargetManager>();
  // The common base that the fighter's weapon set searches for among its children, so weapons of
  // every derived kind are collected by that one search.
  eng::TypeRegistry::Register<Weapons::Weapon>();
  eng::TypeRegistry::Register<Weapons::WeaponController>();
  // Reached through Instance rather than a reference; the fighter's weapon controller asks it for
  // the muzzle effect of a shot and goes without one when there is no instance.
  eng::TypeRegistry::Register<Weapons::WeaponManager>();
  eng::TypeRegistry::Register<Weapons::UIWeaponHelper>();
  eng::TypeRegistry::Register<Weapons::JointAmmoContainer>();
  // Has no include named after it; it comes with another weapons header, as JointAmmoContainer has
  // its own.
  eng::TypeRegistry::Register<Weapons::EnergyAmmoContainer>();

  // Kill combos, their buffs and visuals, particle helpers
  eng::TypeRegistry::Register<Weapons::ComboManager>();
  eng::TypeRegistry::Register<Weapons::CombosPlaceholder>();
  eng::TypeRegistry::Register<Weapons::BaseBuff>();
  // A class nested in ComboManager, so the full definition of ComboManager must be included here;
  // a forward declaration would not compile.
  eng::TypeRegistry::Register<Weapons::ComboManager::BaseComboEffect>();
  eng::TypeRegistry::Register<Weapons::SpecialWeaponComboController>();
  // Each combo has its own class and so its own line. A new combo that is not added to the list
  // can't be named by data, even though its base is registered.
  eng::TypeRegistry::Register<Weapons::DamageBurstCombo>();
  eng::TypeRegistry::Register<Weapons::DefenceBurstCombo>();
  eng::TypeRegistry::Register<Weapons::SpeedBurstCombo>();
  eng::TypeRegistry::Register<Weapons::ImuneToFallCombo>();
  eng::TypeRegistry::Register<Weapons::EnrageCombo>();
  eng::TypeRegistry::Register<Weapons::ExperienceBurstCombo>();
  eng::TypeRegistry::Register<Weapons::HPRegenCombo>();
  // The visuals are in Effects and the timed particle helpers in Particles, although they are
  // listed together with the combos.
  eng::TypeRegistry::Register<Effects::BaseFX>();
  eng::TypeRegistry::Register<Effects::BaseParticlesVFX>();
  eng::TypeRegistry::Register<Effects::BaseComboVFX>();
  eng::TypeRegistry::Register<Effects::TrailedComboVFX>();
  eng::TypeRegistry::Register<Effects::BaseGameObjectsVFX>();
  eng::TypeRegistry::Register<Effects::AreaVFX>();
  eng::TypeRegistry::Register<Effects::TriggerableVFX>();
  eng::TypeRegistry::Register<Effects::VFXTriggerableOnFly>();
  eng::TypeRegistry::Register<Effects::SpeedEffect>();
  // The three particle helpers have no includes named after them and rely on a shared header.
  eng::TypeRegistry::Register<Particles::DelayedDisableObject>();
  eng::TypeRegistry::Register<Particles::EmitOnEnable>();
  eng::TypeRegistry::Register<Particles::FadeOutParticles>();
  // DPSMeter and AmmoManager are declared at global scope although their headers lie under Game,
  // hence the leading ::.
  eng::TypeRegistry::Register<::DPSMeter>();
  eng::TypeRegistry::Register<::AmmoManager>();

  // Vehicle
  eng::TypeRegistry::Register<Vehicle::Autopilot>();
  // Has no include named after it, so it depends on another vehicle header staying in the list.
  eng::TypeRegistry::Register<Vehicle::TransformerAutopilot>();
  // A different class from SmartHumanoidCollisionTrigger in the Enemy group; the qualifier tells
  // which one is meant.
  eng::TypeRegistry::Register<Vehicle::CollisionTrigger>();
  eng::TypeRegistry::Register<Vehicle::CarController>();
  eng::TypeRegistry::Register<Vehicle::CarSpecific>();
  eng::TypeRegistry::Register<Vehicle::DrivableCar>();
  eng::TypeRegistry::Register<Vehicle::DrivableCarForTransformer>();
  eng::TypeRegistry::Register<Vehicle::DrivableMotorcycle>();
  eng::TypeRegistry::Register<Vehicle::DrivableVehicle>();
  eng::TypeRegistry::Register<Vehicle::DummyDriver>();
  // The metro and cutscene classes belong to GlobalComponent, even those whose headers lie in the
  // Vehicle folder. The mini-map mark between them belongs to UI.
  eng::TypeRegistry::Register<GlobalComponent::Metro>();
  eng::TypeRegistry::Register<GlobalComponent::MetroManager>();
  eng::TypeRegistry::Register<GlobalComponent::MetroPanel>();
  eng::TypeRegistry::Register<UI::MetroMarkForMiniMap>();
  eng::TypeRegistry::Register<GlobalComponent::Cutscene>();
  eng::TypeRegistry::Register<GlobalComponent::CutsceneManager>();
  eng::TypeRegistry::Register<GlobalComponent::CutscenePanel>();
  eng::TypeRegistry::Register<GlobalComponent::AnimatePanel>();
  eng::TypeRegistry::Register<GlobalComponent::CutscenePlayerMoveToPoint>();
  // Carries no Vehicle qualifier, unlike GarageSensor below, though both headers lie in the same
  // folder.
  eng::TypeRegistry::Register<GarageManager>();
  eng::TypeRegistry::Register<Mech::DrivableMech>();
  eng::TypeRegistry::Register<Mech::MechAnimationController>();
  eng::TypeRegistry::Register<Mech::MechGunController>();
  // These three controllers live in a Mech namespace outside Game. A plain Mech:: would find
  // Game::Mech, which holds the classes above, so the full path from global scope is needed.
  eng::TypeRegistry::Register<::Dolverkamp::Mech::MechController>();
  eng::TypeRegistry::Register<::Dolverkamp::Mech::MechBigfootController>();
  eng::TypeRegistry::Register<::Dolverkamp::Mech::MechSpiderController>();
  eng::TypeRegistry::Register<UI::MechControlPanel>();
  eng::TypeRegistry::Register<Vehicle::GarageSensor>();
  eng::TypeRegistry::Register<Vehicle::OnCollisionEnterRerouting>();
  eng::TypeRegistry::Register<Vehicle::PoliceSiren>();
  eng::TypeRegistry::Register<Vehicle::SimpleWheelController>();
  eng::TypeRegistry::Register<Vehicle::SteeringWheels>();
  eng::TypeRegistry::Register<Vehicle::DestroyedCar>();
  eng::TypeRegistry::Register<Vehicle::VehicleController>();
  eng::TypeRegistry::Register<Vehicle::VehicleSound>();
  eng::TypeRegistry::Register<Vehicle::VehicleSource>();
  eng::TypeRegistry::Register<Vehicle::VehicleSpecific>();
  eng::TypeRegistry::Register<Vehicle::VehicleStatus>();
  // The vehicle list is a stored value and not something attached to an object.
  eng::graphjson::TypeOf<Vehicle::VehicleList>();

  // Traffic
  eng::TypeRegistry::Register<Traffic::ActivateOnTriggerStayHack>();
  eng::TypeRegistry::Register<Traffic::ObjectRespawner>();
  // Comes without an include of its own, and so does CivilianWeightObject further down.
  eng::TypeRegistry::Register<Traffic::ControlableObjectRespawner>();
  eng::TypeRegistry::Register<Traffic::PseudoDynamicObject>();
  eng::TypeRegistry::Register<Traffic::SectorManager>();
  eng::TypeRegistry::Register<Traffic::TrafficManager>();
  eng::TypeRegistry::Register<Traffic::TrafficDriver>();

  // Race
  eng::TypeRegistry::Register<Race::RaceManager>();
  eng::TypeRegistry::Register<Race::RacePositionController>();
  eng::TypeRegistry::Register<Race::UiRaceManager>();
  // The road points and links are Traffic types placed after the race components. They are plain
  // data, so they go through TypeOf, while the managers around them are components.
  eng::graphjson::TypeOf<Traffic::RoadPoint>();
  eng::graphjson::TypeOf<Traffic::RoadLink>();
  // Also a Traffic type; it keeps this place because moving it to its own group would shift the
  // numbers of the race components.
  eng::TypeRegistry::Register<Traffic::CivilianWeightObject>();

  // PickUps
  eng::TypeRegistry::Register<PickUps::PickUp>();
  // The pickup kinds are separate classes, so data chooses the kind by its type name. None of the
  // four has an include of its own.
  eng::TypeRegistry::Register<PickUps::MoneyPickup>();
  eng::TypeRegistry::Register<PickUps::BulletsPickup>();
  eng::TypeRegistry::Register<PickUps::HealthPickup>();
  eng::TypeRegistry::Register<PickUps::EnergyPickup>();
  eng::TypeRegistry::Register<PickUps::PickUpManager>();

  // Items
  eng::TypeRegistry::Register<Items::GameItem>();
  // As with the pickups, each kind of item is registered under its own type, and GameItem alone
  // would not cover them.
  eng::TypeRegistry::Register<Items::GameItemAbility>();
  eng::TypeRegistry::Register<Items::GameItemSkin>();
  eng::TypeRegistry::Register<Items::GameItemWeapon>();
  eng::TypeRegistry::Register<Items::GameItemAmmo>();
  eng::TypeRegistry::Register<Items::GameItemBonus>();
  eng::TypeRegistry::Register<Items::GameItemVehicle>();
  eng::TypeRegistry::Register<Items::ItemsManager>();

  // Shop
  eng::TypeRegistry::Register<Shop::ShopManager>();
  eng::TypeRegistry::Register<Shop::PlayerStoreProfile>();
  eng::TypeRegistry::Register<Shop::WeaponDialogPanel>();
  eng::TypeRegistry::Register<Shop::PreviewIKHandler>();
  eng::TypeRegistry::Register<Shop::StuffHelper>();
  // The loadout and the list of weapon names are values in the settings store; the shop's
  // components are above.
  eng::graphjson::TypeOf<Shop::Loadout>();
  eng::graphjson::TypeOf<Shop::WeaponNameList>();

  // GameAchievements
  eng::graphjson::TypeOf<GameAchievements::Achievement::SaveLoadAchievmentStruct>();
  // TypeOf takes an enum as well as a record. SuicideAchievment itself has no line, as it is a
  // plain class and not a component. Saved data holds the names given in DescribeGraph, such as
  // Drowing, so their spelling must stay as it is.
  eng::graphjson::TypeOf<GameAchievements::SuicideAchievment::DethType>();

  // PostEffect
  eng::TypeRegistry::Register<PostEffect::PostEffectDrawingCrosshatch>();

  // Tools
  eng::TypeRegistry::Register<Tools::PlayerSetuperHelper>();
  // The Tools helpers are registered like the game's own components, so scenes that carry them can
  // be loaded.
  eng::TypeRegistry::Register<Tools::TestsHelper>();

  // RopeNamespace
  eng::TypeRegistry::Register<::RopeNamespace::Rope>();

  // IKanimations
  eng::TypeRegistry::Register<::IKanimations::IKPointOnGun>();
  // IKanimations, like RopeNamespace above, is a namespace beside Game and not inside it, so its
  // types are named from global scope.
  eng::TypeRegistry::Register<::IKanimations::PreviewHandTarget>();

  // UI
  eng::TypeRegistry::Register<UI::DangerIndicator>();
  eng::TypeRegistry::Register<UI::InGameLogManager>();
  eng::TypeRegistry::Register<UI::MenuPanelManager>();
  eng::TypeRegistry::Register<UI::MiniMap>();
  eng::TypeRegistry::Register<UI::UIGame>();
  eng::TypeRegistry::Register<UI::UIMarkManager>();

  // Launchers, projectiles, blasts and areas: after the rest, so the earlier types keep their numbers.
  eng::TypeRegistry::Register<Character::Extras::ExplosionSFX>();
  // The three areas are named without Effects, as they are not declared in that namespace.
  eng::TypeRegistry::Register<EffectArea>();
  eng::TypeRegistry::Register<EffectGrowingArea>();
  eng::TypeRegistry::Register<DamageOverTimeArea>();
  // The tank itself is in this block, while its controller, gun and panel come in the next one.
  // Joining them would change the numbers of the projectiles in between.
  eng::TypeRegistry::Register<Vehicle::DrivableTank>();
  eng::TypeRegistry::Register<Weapons::RangeWeaponProjectile>();
  // The base and the derived projectile types are listed singly for the same reason as the items:
  // a registration covers just the type it names.
  eng::TypeRegistry::Register<Weapons::Projectile>();
  eng::TypeRegistry::Register<Weapons::BallisticProjectile>();
  eng::TypeRegistry::Register<Weapons::HomingProjectile>();
  // Declared outside Weapons although its header lies in that folder.
  eng::TypeRegistry::Register<EffectAreaProjectile>();
  eng::TypeRegistry::Register<Character::Cheats::ExplosionWatch>();

  // The helicopter and the tank with their guns and panels.
  eng::TypeRegistry::Register<Vehicle::HelicopterSpecific>();
  // The helicopter is made up of four types here, and the tank likewise has separate controller
  // and gun types, so a template can name each part on its own.
  eng::TypeRegistry::Register<Vehicle::HelicopterController>();
  eng::TypeRegistry::Register<Vehicle::HelicopterGunController>();
  eng::TypeRegistry::Register<Vehicle::DrivableHelicopter>();
  eng::TypeRegistry::Register<Vehicle::TankController>();
  eng::TypeRegistry::Register<Vehicle::TankGunController>();
  // The three control panels share one header, VehicleControlPanels.h; the mech's panel has its
  // own and is registered in the Vehicle group.
  eng::TypeRegistry::Register<UI::VehicleControlPanel>();
  eng::TypeRegistry::Register<UI::HelicopterControlPanel>();
  eng::TypeRegistry::Register<UI::TankControlPanel>();
  // The last number given out so far. A new type goes below this line, so that none of those above
  // changes its number.
  eng::TypeRegistry::Register<Character::Cheats::GunVehicleWatch>();
}

}  // namespace Game
