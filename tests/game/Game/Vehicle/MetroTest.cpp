// The metro: stations taking the player in at the bottom of their entrance, the trip through the enter
// cutscene, the map panel and the exit at the destination, the get-in button hidden at a distance, and the
// police losing a low wanted level underground.
#include "../Character/Vehicles/VehicleScene.h"
#include "Game/Character/CharacterController/FactionsManager.h"
#include "Game/GlobalComponent/Cutscene/CutsceneParts.h"
#include "Game/UI/MenuPanelManager.h"
#include "Game/UI/MetroMarkForMiniMap.h"
#include "Game/UI/MiniMap.h"
#include "Game/UI/UIGame.h"
#include "Game/Vehicle/MetroManager.h"
#include "Game/Vehicle/MetroPanel.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"

using namespace vehicletest;
namespace G = Game::GlobalComponent;
using Game::UI::MetroMarkForMiniMap;

namespace {

// The constructor builds the canvas, the cutscene panel, the map, the button, the manager and
// three stations by hand. The player is left to each test, which calls MakePlayer before it uses
// hero or player.
class MetroTest : public VehicleScene {
 protected:
  MetroTest() {
    eng::GameObject& canvas = h.Create("Canvas");
    canvas.AddComponent<Game::UI::UIGame>();
    menu = canvas.AddComponent<Game::UI::MenuPanelManager>();
    hud = Panel("Hud", canvas);
    menu->OpenPanel(hud);
    eng::GameObject& cut = h.Create("CutscenePanel", &canvas);
    cut.AddComponent<eng::Image>();
    auto* cutscenes = cut.AddComponent<G::CutscenePanel>();
    cutscenes->CutsceneAnimator = Panel("CutsceneView", canvas);
    cutscenes->mainAnimator = hud;
    cutscenes->MenuManager = menu;
    map = &h.CreateWith<Game::UI::MiniMap>("MiniMap");
    eng::GameObject& panelOwner = h.Create("MetroPanel");
    panel = panelOwner.AddComponent<G::MetroPanel>();
    panel->MetroPaneleAnimator = Panel("MetroView", canvas);
    panel->MenuManager = menu;
    button = &h.Create("GetInMetroButton");
    interactions->GetInMetroButton = button;
    manager = &h.CreateWith<G::MetroManager>("MetroManager");
    manager->MetroPanel = panel;
    // The stations stand at x 0, 40 and 80, all 2.1 m up. That is just more than the two metres a
    // player at height 0 has to be below them to be taken in.
    for (int i = 0; i < 3; ++i) stations.push_back(&Station("Metro_" + std::to_string(i + 1), {40.0f * i, 2.1f, 20}));
  }

  eng::Animator* Panel(const std::string& name, eng::GameObject& canvas) {
    eng::GameObject& go = h.Create(name, &canvas);
    // Switched off on creation, so a panel counts as closed until the menu manager opens it.
    go.SetActive(false);
    return go.AddComponent<eng::Animator>();
  }
  G::CutsceneManager* Cutscene(const std::string& name, eng::GameObject& parent) {
    eng::GameObject& go = h.Create(name, &parent);
    auto* fade = go.AddComponent<G::AnimatePanel>();
    // The one fade ends after 0.2 s, which keeps a cutscene well inside the 3 s that UntilPanel
    // and UntilOut allow.
    fade->TimeOut = 0.2f;
    auto* c = go.AddComponent<G::CutsceneManager>();
    c->Scenes.push_back({"Fade", {fade}, 10, false});
    return c;
  }
  // A station whose trigger box reaches from 3 m below its origin to its origin.
  G::Metro& Station(const std::string& name, const eng::Vector3& at) {
    eng::GameObject& go = h.Create(name);
    go.SetLayer(Layer("Ignore Raycast"));
    go.transform()->SetPosition(at);
    auto* box = go.AddComponent<eng::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0, -1.5f, 0});
    box->SetSize({4, 3, 4});
    auto* metro = go.AddComponent<G::Metro>();
    eng::GameObject& enter = h.Create("EnterPoint", &go);
    // Subtracting at.y puts the point on the ground 6 m in front of the station: one at (80, 2.1,
    // 20) gets its enter point at (80, 0, 26).
    enter.transform()->SetPosition(at + eng::Vector3(0, -at.y, 6));
    metro->EnterPoint = enter.transform();
    metro->MainEnterCutsceneManager = Cutscene("Enter", go);
    metro->MainExitCutsceneManager = Cutscene("Exit", go);
    eng::GameObject& mark = h.Create("Mark", &go);
    mark.AddComponent<eng::Image>();
    metro->MetroMark = mark.AddComponent<MetroMarkForMiniMap>();
    // The box is centred 6 m ahead like the enter point and is 4 m deep, so along z it reaches 2 m
    // to either side of that point.
    metro->DeathBox = {{0, 0, 6}, {4, 2, 4}};
    return *metro;
  }
  // The player walks into the station's trigger from outside it.
  void WalkIn(G::Metro& station) {
    // This works out to 10 m to the side at ground height, where the trigger is just 2 m wide from
    // its centre. The fixed steps here let physics see the player outside, so the move below
    // counts as a fresh entry and not as staying in.
    hero->transform()->SetPosition(station.transform()->position() + eng::Vector3(10, 0, 0) - eng::Vector3(0, station.transform()->position().y, 0));
    h.FixedSteps(3);
    hero->transform()->SetPosition({station.transform()->position().x, 0, station.transform()->position().z});
    h.FixedSteps(3);
  }
  // Frames until the enter cutscene has ended and the map is open.
  void UntilPanel(float seconds = 3) {
    // The time limit ends the loop without failing the test, so the caller has to check
    // PanelActive itself. A test that expects no map uses this as a plain 3 s wait.
    for (float t = 0; t < seconds && !panel->PanelActive(); t += h.frameDt()) h.Frame();
  }
  void UntilOut(float seconds = 3) {
    for (float t = 0; t < seconds && manager->InMetro; t += h.frameDt()) h.Frame();
  }

  Game::UI::MenuPanelManager* menu = nullptr;
  eng::Animator* hud = nullptr;
  Game::UI::MiniMap* map = nullptr;
  G::MetroPanel* panel = nullptr;
  G::MetroManager* manager = nullptr;
  eng::GameObject* button = nullptr;
  std::vector<G::Metro*> stations;
};

TEST_F(MetroTest, TheTriggerTakesInAWalkerMoreThanTwoMetresBelowTheStationOnly) {
  MakePlayer({0, 0, 0});
  h.Frames(2);
  ASSERT_EQ(manager->Metros.size(), 3u);
  struct Case {
    const char* what;
    float stationHeight;
    bool flying, inVehicle, takenIn;
  } cases[] = {
      {"1.9 m below", 1.9f, false, false, false},
      {"2.1 m below", 2.1f, false, false, true},
      {"flying", 2.1f, true, false, false},
      {"in a vehicle", 2.1f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    G::Metro& station = *stations[0];
    // The player walks at height 0, so the station's height is the depth being tested. At 1.9 the
    // trigger spans -1.1 to 1.9 and still contains the player's position; the refusal comes from
    // the depth rule and not from a missed trigger.
    station.transform()->SetPosition({0, c.stationHeight, 20});
    player->defMoveState = c.flying ? CC::Player::MoveState::Fly : CC::Player::MoveState::Default;
    interactions->inVehicle = c.inVehicle;
    WalkIn(station);
    EXPECT_EQ(manager->InMetro, c.takenIn);
    if (manager->InMetro) {
      EXPECT_EQ(manager->CurrentMetro.get(), &station);
      EXPECT_TRUE(station.MainEnterCutsceneManager->Inited());
      // Breaking the cutscene off also leaves the metro, so the next case starts from outside.
      station.MainEnterCutsceneManager->StopAllFrame();
      EXPECT_FALSE(manager->InMetro) << "a broken-off enter cutscene clears it";
    }
    // Both flags go back to normal after each case, or a flying or seated player would make the
    // next case fail for the wrong reason.
    player->defMoveState = CC::Player::MoveState::Default;
    interactions->inVehicle = false;
  }
}

TEST_F(MetroTest, TheTripPausesOnTheMapTravelsOnTheSecondTapAndPlacesThePlayerAtTheEnterPoint) {
  MakePlayer({0, 0, 0});
  h.Frames(2);
  // The station is set directly, as the trigger would do it, so this test does not depend on
  // walking in.
  manager->CurrentMetro = stations[0];
  manager->GetInMetro();
  manager->GetInMetro();  // ignored while in the metro
  UntilPanel();
  ASSERT_TRUE(panel->PanelActive());
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the map pauses the game";
  EXPECT_TRUE(map->IsFullMap());
  eng::Image* current = stations[0]->MetroMark->Icon();
  EXPECT_EQ(current->color, eng::Color::yellow() + eng::Color::red());

  // The first tap only chooses the destination: it turns green, the other station stays white and
  // nobody travels yet.
  stations[2]->MetroMark->MarckOnClick();
  EXPECT_EQ(manager->TerminusMetro.get(), stations[2]);
  EXPECT_EQ(stations[2]->MetroMark->Icon()->color, eng::Color::green());
  EXPECT_EQ(stations[1]->MetroMark->Icon()->color, eng::Color::white());
  // The chosen icon pulses on the fixed step although the game stands still.
  const float scale = stations[2]->MetroMark->transform()->localScale().x;
  h.Frames(20);
  EXPECT_GT(stations[2]->MetroMark->transform()->localScale().x, scale + 0.1f);

  // A tap on the station already chosen starts the trip. The station becomes the current one, the
  // choice is cleared, and the player is moved and the clock restarted within this call, before a
  // frame has run.
  stations[2]->MetroMark->MarckOnClick();
  EXPECT_EQ(manager->CurrentMetro.get(), stations[2]);
  EXPECT_EQ(manager->TerminusMetro.get(), nullptr);
  EXPECT_NEAR((hero->transform()->position() - stations[2]->EnterPoint->position()).magnitude(), 0, 1e-3f);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // Swapping the map for the exit cutscene's panel takes one frame more than the travel itself.
  h.Frame();
  EXPECT_FALSE(panel->PanelActive()) << "the exit cutscene's panel replaced the map";
  EXPECT_FALSE(map->IsFullMap());
  UntilOut();
  EXPECT_FALSE(manager->InMetro);
  stations[1]->MetroMark->MarckOnClick();
  EXPECT_EQ(manager->TerminusMetro.get(), nullptr) << "taps outside the metro do nothing";
}

TEST_F(MetroTest, TappingTheCurrentStationTwiceReplaysItsExitAndADeadPlayerGetsNoMap) {
  MakePlayer({0, 0, 0});
  h.Frames(2);
  manager->CurrentMetro = stations[1];
  manager->GetInMetro();
  UntilPanel();
  stations[1]->MetroMark->MarckOnClick();
  // The station the player is standing in is accepted as a destination too, and the second tap
  // plays its exit cutscene.
  EXPECT_EQ(manager->TerminusMetro.get(), stations[1]);
  stations[1]->MetroMark->MarckOnClick();
  EXPECT_TRUE(stations[1]->MainExitCutsceneManager->Inited());
  EXPECT_NEAR((hero->transform()->position() - stations[1]->EnterPoint->position()).magnitude(), 0, 1e-3f);
  // GetInMetro is ignored while the player is in the metro, so the first trip has to be over
  // before the second begins.
  UntilOut();

  manager->CurrentMetro = stations[0];
  manager->GetInMetro();
  // One frame gets the enter cutscene under way, so the death interrupts a running one.
  h.Frame();
  player->Die();
  EXPECT_FALSE(manager->InMetro) << "the death broke the enter cutscene off";
  UntilPanel();
  EXPECT_FALSE(panel->PanelActive());
}

TEST_F(MetroTest, TheGetInButtonIsHiddenBeyondSevenMetresAtTheNextTick) {
  MakePlayer({0, 0, 0});
  // The station is lowered to the player's height so that the distances below are purely
  // horizontal; its usual 2.1 m would add to them.
  stations[0]->transform()->SetPosition({0, 0, 20});
  manager->CurrentMetro = stations[0];
  // Find the tick: far away, the button goes at one.
  hero->transform()->SetPosition(stations[0]->transform()->position() + eng::Vector3(20, 0, 0));
  button->SetActive(true);
  // The phase of the distance check is unknown at the start. Stepping until the button goes lines
  // the test up with a tick, and the next one is then expected about 2 s later.
  for (int i = 0; i < 200 && button->activeSelf(); ++i) h.FixedSteps(1);
  ASSERT_FALSE(button->activeSelf());
  // 7.01 and 6.9 bracket the limit of seven metres closely from both sides.
  hero->transform()->SetPosition(stations[0]->transform()->position() + eng::Vector3(7.01f, 0, 0));
  button->SetActive(true);
  const float start = eng::Time::fixedTime();
  while (eng::Time::fixedTime() - start < 1.9f) h.FixedSteps(1);
  EXPECT_TRUE(button->activeSelf()) << "not before the tick";
  while (eng::Time::fixedTime() - start < 2.1f) h.FixedSteps(1);
  EXPECT_FALSE(button->activeSelf());
  button->SetActive(true);
  hero->transform()->SetPosition(stations[0]->transform()->position() + eng::Vector3(6.9f, 0, 0));
  // 110 steps are a little more than one tick, so the distance was checked at least once while the
  // player was in reach.
  h.FixedSteps(110);
  EXPECT_TRUE(button->activeSelf()) << (hero->transform()->position() - stations[0]->transform()->position()).magnitude();
}

TEST_F(MetroTest, GoingUndergroundWithOneOrTwoStarsGainsFour) {
  MakePlayer({0, 0, 0});
  h.Frames(2);
  auto& factions = CC::FactionsManager::Instance();
  // Stars are half the magnitude, cut to a whole number: -2 gives 1 and becomes 2, -5.9 gives 2
  // and becomes -1.9, while -6 gives 3 and -1.9 gives 0, so both stay as they are.
  for (float value : {-2.0f, -5.9f, -6.0f, -1.9f, 3.0f}) {
    SCOPED_TRACE(value);
    factions.FindPlayerRelations(CC::Faction::Police).RelationValue = value;
    manager->CurrentMetro = stations[0];
    manager->GetInMetro();
    UntilPanel();
    const int stars = static_cast<int>(std::fabs(value) * 0.5f);
    const float expected = stars >= 1 && stars <= 2 ? value + 4 : value;
    EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(CC::Faction::Police), expected);
    // Leaving is part of the loop because the next GetInMetro would be ignored while still
    // underground, and the next value would go untested.
    manager->ExitMetro();
    UntilOut();
    ASSERT_FALSE(manager->InMetro);
  }
}

TEST_F(MetroTest, AStationWithoutItsPointsIsNotRegisteredAndTheExitWalkClearsVehiclesFromTheBox) {
  eng::GameObject& broken = h.Create("Broken");
  // No enter point, cutscenes or mark are set, so the station has to be turned down with one log
  // line naming it, and the count of registered stations stays at three.
  broken.AddComponent<G::Metro>();
  h.log().Clear();
  h.Frames(2);
  EXPECT_EQ(h.log().Count("Broken"), 1);
  EXPECT_EQ(manager->Metros.size(), 3u);

  // The enter point is at z 26 and the box reaches from z 24 to 28. This car stands in the middle
  // of it, the other one at z 46 far outside.
  auto& car = Car(stations[0]->EnterPoint->position() + eng::Vector3(0, 0.45f, 0));
  auto& far = Car(stations[0]->EnterPoint->position() + eng::Vector3(0, 0.45f, 20));
  // The references turn null when their object is destroyed, so they can be asked after the
  // removal, when car itself may no longer be used.
  eng::Ref<eng::GameObject> inBox(car.gameObject()), outside(far.gameObject());
  stations[0]->RemoveObstructive();
  EXPECT_EQ(stations[0]->ObstructiveRigids().size(), 1u);
  h.Frame();
  EXPECT_EQ(inBox.get(), nullptr) << "the car in the box is gone";
  EXPECT_NE(outside.get(), nullptr);
}

// A bare harness is used because the fixture's constructor would create a manager.
TEST(MetroManagerTest, AskingWithoutAManagerLogsItsMessage) {
  eng::test::Harness h;
  EXPECT_EQ(G::MetroManager::Instance(), nullptr);
  EXPECT_TRUE(h.log().Contains("Metro Manager not find"));
}

}  // namespace
