// The building volume puts a player who gets in back on open ground outside, and leaves others alone.
#include <gtest/gtest.h>

#include "Game/Character/DontGoTrowBuilding.h"
#include "eng/core/Layers.h"
#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/test/Harness.h"

namespace {

using namespace eng;

// Moves a tagged or untagged body into a house whose inside is a trigger volume, and checks where
// it is a few physics steps later. SetUp builds the ground, the solid house and the volume. Body
// starts above the roof and then jumps inside, so the volume sees an entry.
class BuildingVolume : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes random choices repeat from run to run.
    Random::InitState(7);
    GameObject& ground = h.Create("Ground");
    ground.SetLayer(LayerMask::NameToLayer("Terrain"));
    ground.AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    // Half its height below zero puts the top of the ground at y 0.
    ground.transform()->SetPosition({0, -0.5f, 0});
    GameObject& house = h.Create("House");
    house.SetLayer(LayerMask::NameToLayer("SimpleStaticObject"));
    // The walls stand at x and z of 15 either way, the bound the player test checks against.
    house.AddComponent<BoxCollider>()->SetSize({30, 20, 30});
    house.transform()->SetPosition({0, 10, 0});
    GameObject& volume = h.Create("Inside");
    volume.SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* box = volume.AddComponent<BoxCollider>();
    // Half a unit smaller than the house on each side, so touching a wall from outside does not
    // count as being in.
    box->SetSize({29, 19, 29});
    box->SetIsTrigger(true);
    volume.transform()->SetPosition({0, 10, 0});
    volume.AddComponent<Game::Character::DontGoTrowBuilding>();
    h.FixedSteps(1);
  }
  GameObject& Body(const char* tag) {
    GameObject& b = h.Create("Body");
    if (*tag) b.SetTag(tag);
    b.AddComponent<CapsuleCollider>();
    // Kinematic: the solid house must not push it out before the volume reacts.
    b.AddComponent<Rigidbody>()->SetIsKinematic(true);
    b.transform()->SetPosition({0, 30, 0});
    // This step registers the body outside the volume before it moves in.
    h.FixedSteps(1);
    b.transform()->SetPosition({2, 8, 3});  // into the house
    return b;
  }
  test::Harness h;
};

TEST_F(BuildingVolume, APlayerIsPutOnTheGroundOutside) {
  GameObject& player = Body("Player");
  h.FixedSteps(3);
  Vector3 p = player.transform()->position();
  EXPECT_NEAR(p.y, 1.0f, 0.05f);
  // Being past the wall on one axis is enough to be outside.
  EXPECT_TRUE(std::abs(p.x) > 15 || std::abs(p.z) > 15) << p.x << " " << p.z;
}

TEST_F(BuildingVolume, OthersStayWhereTheyAre) {
  GameObject& other = Body("");
  h.FixedSteps(3);
  EXPECT_NEAR(other.transform()->position().x, 2, 1e-3f);
  EXPECT_NEAR(other.transform()->position().y, 8, 1e-3f);
}

}  // namespace
