// The player's death sequence on the player scene: the places and fees of the resurrection, the cause the
// hub hears, the fades and the typed message on their clocks, a second death during a running sequence,
// and bad scene values.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/PlayerInfoManager.h"
#include "Game/GameAchievements/Achievement.h"
#include "Game/UI/InGameLogManager.h"
#include "Game/UI/MenuPanelManager.h"
#include "PlayerScene.h"
#include "eng/anim/Animator.h"
#include "eng/core/Time.h"
#include "eng/ui/Graphics.h"

using namespace playertest;

namespace {

using Cause = CC::PlayerDieManager::DethType;
using CC::DamageType;
using Game::UI::InGameLogManager;

// Hears the causes and any NPC-killed event.
class DeathListener : public Game::GameAchievements::Achievement {
  ENG_TYPE(DeathListener, Game::GameAchievements::Achievement)

 public:
  static void Reflect(eng::TypeBuilder<DeathListener>&) {}
  std::vector<Cause> causes;
  // Stays 0 in a correct run; it is counted to show that the player's death is not also reported
  // as an NPC kill.
  int kills = 0;
  void PlayerDeadEvent(Cause c) override { causes.push_back(c); }
  void NpcKilledEvent(const eng::Vector3&, CC::Faction, CC::HitEntity*, CC::HitEntity*) override { ++kills; }
};

// Sets up a hero, a hub listener, a menu, three kinds of resurrection place and two attackers of
// different factions. The order matters: ScenePlayer and Manager run before anything is assigned
// through deaths, which is inherited from PlayerScene.
class PlayerDeath : public PlayerScene {
 protected:
  PlayerDeath() {
    hero = &ScenePlayer();
    Manager();
    counters = &h.CreateWith<PlayerInfoManager>("Counters");
    log = &h.CreateWith<InGameLogManager>("Log");
    listener = h.Create("Listener").AddComponent<DeathListener>();
    // The listener is put into the hub's active list by hand; RunUntilCauses and the checks of the
    // cause rest on this entry.
    Game::GlobalComponent::Qwest::GameEventManager::Instance().activeAchievements.push_back(listener);

    eng::GameObject& canvas = h.Create("Canvas");
    menu = canvas.AddComponent<Game::UI::MenuPanelManager>();
    controls = h.Create("Controls", &canvas).AddComponent<eng::Animator>();
    dead = h.Create("DeadPanel", &canvas).AddComponent<eng::Animator>();
    dead->gameObject()->SetActive(false);
    // Controls is the open panel before any death, which makes it the one the tests expect back
    // when a sequence is over.
    menu->OpenPanel(controls);
    deaths->Links.MenuManager = menu;
    deaths->Links.DeadPanel = dead;
    deaths->Links.BlackScreen = h.Create("Black", &canvas).AddComponent<eng::Image>();
    deaths->Links.DeadMessageText = h.Create("Message", &canvas).AddComponent<eng::Text>();
    // Three characters of three bytes each in UTF-8, so the string's size is 9 and not 3.
    deaths->DeadMessage = "你死了";

    deaths->HospitalRessurectPoint = Place("Hospital", {50, 0, 0});
    deaths->PoliceRessurectPoint = Place("Police", {0, 0, 50});
    // Seen from the origin, NearPort and SameDistance are both 10 away and FarPort 30. The
    // drowning rows expect NearPort, so on a tie the earlier entry wins.
    deaths->Ports = {Place("FarPort", {-30, 0, 0}), Place("NearPort", {-10, 0, 0}), Place("SameDistance", {10, 0, 0})};
    cop = h.Create("Cop").AddComponent<CC::HitEntity>();
    cop->Faction_ = CC::Faction::Police;
    gangster = h.Create("Gangster").AddComponent<CC::HitEntity>();
    gangster->Faction_ = CC::Faction::Gang;
  }

  eng::Transform* Place(const char* name, const eng::Vector3& at) {
    eng::GameObject& go = h.Create(name);
    go.transform()->SetPosition(at);
    return go.transform();
  }
  // One hit of 1000 is meant to kill whatever the damage type. A null attacker stands for a death
  // nobody caused.
  void Kill(DamageType type, CC::HitEntity* attacker) {
    hero->OnHit(type, attacker, 1000, hero->transform()->position(), eng::Vector3::forward(), 0);
  }
  // Frames until the hub has heard `count` causes (at most 15 s).
  void RunUntilCauses(size_t count) {
    // Reaching the limit raises no failure, so a caller that needs the cause has to check the list
    // itself. With enough causes already heard, no frame is run.
    for (int i = 0; i < 750 && listener->causes.size() < count; ++i) h.Frame();
  }
  float Alpha() const { return deaths->Links.BlackScreen->color.a; }
  const std::string& Message() const { return deaths->Links.DeadMessageText->text; }

  CC::Player* hero = nullptr;
  PlayerInfoManager* counters = nullptr;
  InGameLogManager* log = nullptr;
  DeathListener* listener = nullptr;
  Game::UI::MenuPanelManager* menu = nullptr;
  eng::Animator* controls = nullptr;
  eng::Animator* dead = nullptr;
  CC::HitEntity* cop = nullptr;
  CC::HitEntity* gangster = nullptr;
};

TEST_F(PlayerDeath, ThePlaceTheFeeAndTheCauseFollowHowThePlayerDied) {
  // Water leads to the port, an attacker of the Police faction to the police, the other rows to
  // the hospital. A fee is taken only if the money covers it: at the police 1000 becomes 0 and 999
  // stays, at the hospital 600 becomes 100 and 499 stays. The port costs 0, which is still logged
  // as "-0" with 100 in hand but not with an empty purse.
  struct Case {
    const char* name;
    DamageType type;
    bool byCop, byGangster;
    int money;
    const char* place;
    const char* logged;  // nullptr: no fee message
    int moneyAfter;
    Cause cause;
  } cases[] = {
      {"drowned with 100", DamageType::Water, false, false, 100, "NearPort", "-0", 100, Cause::Drowing},
      {"drowned penniless", DamageType::Water, false, false, 0, "NearPort", nullptr, 0, Cause::Drowing},
      {"shot by police with 999", DamageType::Bullet, true, false, 999, "Police", nullptr, 999, Cause::Shooting},
      {"shot by police with 1000", DamageType::Bullet, true, false, 1000, "Police", "-1000", 0, Cause::Shooting},
      {"a fall with 600", DamageType::Collision, false, false, 600, "Hospital", "-500", 100, Cause::Falling},
      {"blown up by a gang with 499", DamageType::Explosion, false, true, 499, "Hospital", nullptr, 499, Cause::Explosion},
      {"beaten by a gang", DamageType::MeleeHit, false, true, 500, "Hospital", "-500", 0, Cause::None},
      {"an energy blast", DamageType::Energy, false, false, 0, "Hospital", nullptr, 0, Cause::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfoManager::SetMoney(c.money);
    // The log keeps the messages of earlier rows, so a row compares against the count it started
    // with.
    const size_t messages = log->Messages().size();
    // The previous row left the hero at its resurrection place; the distances to the ports are
    // meant from the origin.
    hero->transform()->SetPosition({0, 0, 0});
    Kill(c.type, c.byCop ? cop : c.byGangster ? gangster : nullptr);
    ASSERT_TRUE(hero->IsDead());
    // The causes are never cleared, so this waits for one more than were heard so far. That works
    // because the hub hears the cause at the end of the sequence and not during Kill.
    RunUntilCauses(listener->causes.size() + 1);
    ASSERT_FALSE(listener->causes.empty());
    EXPECT_EQ(listener->causes.back(), c.cause);
    EXPECT_FALSE(hero->IsDead());
    const eng::Vector3 place = eng::GameObject::Find(c.place)->transform()->position();
    // The places lie at least 20 apart, so a tolerance of 1.5 still tells which one was chosen.
    EXPECT_LT((hero->transform()->position() - place).magnitude(), 1.5f) << "brought back at " << c.place;
    EXPECT_EQ(PlayerInfoManager::Money(), c.moneyAfter);
    if (c.logged) {
      ASSERT_EQ(log->Messages().size(), messages + 1);
      EXPECT_EQ(log->Messages().back().type, InGameLogManager::MessageType::NegativeMoney);
      // Building the expected text with the log's own Format ties the test to the type and amount,
      // not to the wording.
      EXPECT_EQ(log->Messages().back().text, InGameLogManager::Format(InGameLogManager::MessageType::NegativeMoney, c.logged));
    } else {
      EXPECT_EQ(log->Messages().size(), messages);
    }
  }
  EXPECT_EQ(listener->kills, 0) << "the player's death is no NPC kill";
}

TEST_F(PlayerDeath, ATransformerPaysNothingAndTheSequenceClearsPoliceHostility) {
  hero->IsTransformer = true;
  PlayerInfoManager::SetMoney(5000);
  auto& factions = CC::FactionsManager::Instance();
  factions.ChangePlayerRelations(CC::Faction::Police, CC::Relations::Hostile);
  // The same death costs an ordinary player 1000. The relation is read before any frame has run,
  // so the hostility must be cleared as the sequence starts, while the money is read only after
  // the cause has arrived.
  Kill(DamageType::Bullet, cop);
  EXPECT_EQ(factions.GetPlayerRelations(CC::Faction::Police), CC::Relations::Neutral);
  RunUntilCauses(1);
  EXPECT_EQ(PlayerInfoManager::Money(), 5000);
  EXPECT_TRUE(log->Messages().empty());
}

TEST_F(PlayerDeath, TheFadesStepPerFrameTheMessageRunsOnRealTimeAndTheCauseWaitsForGameTime) {
  deaths->BlackScreenLevel = 0.95f;
  std::vector<float> died;
  deaths->PlayerDiedEvent.Add([&](float t) { died.push_back(t); });
  Kill(DamageType::Collision, nullptr);
  // No frame has run yet: the event, the death panel and the hiding of the controls all belong to
  // the call that kills.
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(menu->GetCurrentPanel(), dead);
  EXPECT_FALSE(controls->gameObject()->activeSelf());
  // The first step is taken at once, then one per frame up to the level.
  int steps = 1;
  // The bound of 100 turns a fade that stalls into a failed check instead of an endless loop.
  while (Alpha() < 0.95f && steps < 100) {
    h.Frame();
    ++steps;
  }
  // 0.95 / 0.1 is 9.5, rounded up to ten steps: one inside Kill and nine in the frames counted
  // above.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(0.95f / 0.1f)));
  h.Frame();
  EXPECT_FALSE(hero->IsDead()) << "brought back behind the black screen";

  // With game time stopped, the message and the fade-out must still finish, and only the wait
  // before the cause may hang.
  eng::Time::SetTimeScale(0);
  std::string longest;
  // The text is typed and then erased again, so the longest value seen is kept. The loop ends when
  // the erase clears deadEventTriggered.
  for (int i = 0; i < 200 && deaths->deadEventTriggered; ++i) {
    h.Frame();
    if (Message().size() > longest.size()) longest = Message();
  }
  EXPECT_EQ(longest, "你死了") << "typed in whole characters while paused";
  EXPECT_FALSE(deaths->deadEventTriggered) << "erased while paused";
  int fadeOut = 0;
  // 0.95 / 0.2 is 4.75, so five steps in all. Two of them fall into the last frame of the loop
  // above, which leaves three to count here.
  while (Alpha() > 0 && fadeOut < 100) {
    h.Frame();
    ++fadeOut;
  }
  // The erase's last wait ends in the frame's routine pass: the first fade-out step follows at once and the
  // second at the end of that same frame.
  EXPECT_EQ(fadeOut, static_cast<int>(std::ceil(0.95f / 0.2f)) - 2) << "from the same alpha, half the steps";
  h.Frame();
  EXPECT_EQ(menu->GetCurrentPanel(), controls);
  h.Frames(200);
  EXPECT_TRUE(listener->causes.empty()) << "the last wait is game time";
  eng::Time::SetTimeScale(1);
  // At 0.02 s a frame, 95 frames are 1.9 s and the ten after them make 2.1 s, which brackets a
  // wait of about two seconds of game time.
  h.Frames(95);
  EXPECT_TRUE(listener->causes.empty());
  h.Frames(10);
  ASSERT_EQ(listener->causes.size(), 1u);
  EXPECT_EQ(listener->causes[0], Cause::Falling);
}

TEST_F(PlayerDeath, ASecondDeathWhileTheMessageRunsGetsItsOwnSequenceAfterTheFirst) {
  PlayerInfoManager::SetMoney(0);
  int resurrections = 0;
  deaths->PlayerResurrectEvent.Add([&](float) { ++resurrections; });
  Kill(DamageType::Water, nullptr);
  // Stops as soon as some text shows. By then the hero is alive again while the first sequence
  // still runs, the state in which a second death has to be queued.
  for (int i = 0; i < 100 && Message().empty(); ++i) h.Frame();
  ASSERT_FALSE(Message().empty()) << "typing";
  ASSERT_FALSE(hero->IsDead());
  Kill(DamageType::Bullet, gangster);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(deaths->PendingDeaths(), 1u);
  RunUntilCauses(1);
  ASSERT_EQ(listener->causes.size(), 1u);
  EXPECT_EQ(listener->causes[0], Cause::Drowing) << "the first death keeps its own cause";
  // The first cause and the opening of the second sequence fall into the same frame; nothing has
  // run since the cause was heard.
  EXPECT_EQ(menu->GetCurrentPanel(), dead) << "the second sequence has begun";
  RunUntilCauses(2);
  ASSERT_EQ(listener->causes.size(), 2u);
  EXPECT_EQ(listener->causes[1], Cause::Shooting);
  EXPECT_EQ(resurrections, 2);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_LT((hero->transform()->position() - eng::Vector3(50, 0, 0)).magnitude(), 1.5f) << "the hospital";
  // The second death came while the dead panel was up. Restoring the panel found at that moment
  // would leave the dead panel open for good.
  EXPECT_EQ(menu->GetCurrentPanel(), controls) << "the panel from before the first death";
}

TEST_F(PlayerDeath, BadFadeValuesAndMissingPlacesAreLoggedAndTheSequenceStillEnds) {
  // Steps of 0 would never reach the level, and a level of 3 lies above the largest alpha of 1.
  // Both must be logged, and the sequence must still reach its cause.
  deaths->FadeSpeed = 0;
  deaths->BlackScreenLevel = 3;
  deaths->Ports.clear();
  Kill(DamageType::Water, nullptr);
  RunUntilCauses(1);
  ASSERT_EQ(listener->causes.size(), 1u);
  EXPECT_TRUE(h.log().Contains("FadeSpeed"));
  EXPECT_TRUE(h.log().Contains("BlackScreenLevel"));
  EXPECT_FLOAT_EQ(deaths->BlackScreenLevel, 1);
  EXPECT_LT((hero->transform()->position() - eng::Vector3(50, 0, 0)).magnitude(), 1.5f) << "no port: the hospital";

  // The hospital is the last fallback, so without it the hero has to come back where it died, at
  // (3, 0, 3).
  deaths->HospitalRessurectPoint = nullptr;
  hero->transform()->SetPosition({3, 0, 3});
  Kill(DamageType::Collision, nullptr);
  // This hit lands on a hero that is already dead, with no frame in between.
  Kill(DamageType::Collision, nullptr);
  RunUntilCauses(2);
  EXPECT_LT((hero->transform()->position() - eng::Vector3(3, 0, 3)).magnitude(), 1.5f) << "left in place";
  EXPECT_EQ(h.log().Count("no port"), 1);
  EXPECT_EQ(h.log().Count("no resurrection place"), 1);
}

}  // namespace
