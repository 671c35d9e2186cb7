// Physics settings in template files and on copies: materials, centre of mass, wheel suspension and
// friction, joint limits and motors all survive the file and Instantiate.
#include "PhysicsFixture.h"
#include "eng/physics/Joints.h"
#include "eng/physics/WheelCollider.h"

namespace physics_test {

namespace {

// Loads a JSON turret with four children into the engine's template scene and compares the physics
// values read from it with those in the file. ExpectTurretSettings holds the expected values, and
// the first test runs it on the template, on a copy and on a copy of that copy. Another test steps
// the simulation to show that a copied hinge really works. The last one loads a file of bad values
// and checks the log, the defaults left in place and what a live body makes of them. The JSON and
// the expected numbers repeat each other, so they have to change together.
const char* kTurret = R"({"objects": [
  {"id": 1, "name": "Turret", "transform": {"p": [0, 1, 0]}, "components": [
    {"type": "BoxCollider", "fields": {"size": [1, 0.5, 1], "material": {"dynamicFriction": 0.1,
      "staticFriction": 0.2, "bounciness": 0.8, "frictionCombine": "Minimum", "bounceCombine": "Maximum"}}},
    {"type": "Rigidbody", "fields": {"mass": 5, "useGravity": false, "centerOfMass": [0, -0.25, 0],
      "inertiaTensor": [1, 2, 3], "sleepThreshold": 0.01}},
    {"type": "HingeJoint", "fields": {"axis": [0, 1, 0], "useLimits": true,
      "limits": {"min": -60, "max": 60, "bounciness": 0.1}, "useMotor": true,
      "motor": {"targetVelocity": 90, "force": 1000}, "breakForce": 50000}}]},
  {"id": 2, "name": "Arm", "parent": 1, "transform": {"p": [1, 0, 0]}, "components": [
    {"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 0.6, "direction": 0}},
    {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
    {"type": "CharacterJoint", "fields": {"connectedBody": {"ref": 1, "component": "Rigidbody"},
      "axis": [1, 0, 0], "swingAxis": [0, 0, 1], "lowTwistLimit": {"limit": -10}, "highTwistLimit": {"limit": 15},
      "swing1Limit": {"limit": 25, "bounciness": 0.2}, "swing2Limit": {"limit": 35}}}]},
  {"id": 3, "name": "Tether", "parent": 1, "transform": {"p": [0, 0, 2]}, "components": [
    {"type": "SphereCollider", "fields": {"radius": 0.1}},
    {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
    {"type": "SpringJoint", "fields": {"connectedBody": {"ref": 1, "component": "Rigidbody"}, "spring": 80,
      "damper": 3, "minDistance": 0.5, "maxDistance": 1.5, "autoConfigureConnectedAnchor": false,
      "connectedAnchor": [0, 1, 1]}}]},
  {"id": 4, "name": "Wheel", "parent": 1, "transform": {"p": [0, -0.5, 0]}, "components": [
    {"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.2,
      "suspensionSpring": {"spring": 20000, "damper": 2500, "targetPosition": 0.4}, "wheelDampingRate": 1.5,
      "forwardFriction": {"extremumSlip": 0.3, "extremumValue": 1.2, "asymptoteSlip": 0.9,
        "asymptoteValue": 0.6, "stiffness": 1.4},
      "sidewaysFriction": {"stiffness": 0.7}}}]},
  {"id": 5, "name": "Ramp", "parent": 1, "components": [
    {"type": "MeshCollider", "fields": {"convex": true,
      "sharedMesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]], "triangles": [0, 1, 2, 0, 2, 3]}}}]}
]})";

// Every setting the file gives, on the original or on a copy.
void ExpectTurretSettings(GameObject& root) {
  // Children are found by the names in the JSON and used straight away, so a child renamed there
  // must be renamed here too.
  Transform* t = root.transform();
  auto* box = root.GetComponent<BoxCollider>();
  const PhysicMaterial& m = box->sharedMaterial();
  EXPECT_FLOAT_EQ(m.dynamicFriction, 0.1f);
  EXPECT_FLOAT_EQ(m.staticFriction, 0.2f);
  EXPECT_FLOAT_EQ(m.bounciness, 0.8f);
  // Minimum differs from Average, the default that the bad-settings test expects, so a mode lost
  // on the way would show here.
  EXPECT_EQ(m.frictionCombine, PhysicMaterialCombine::Minimum);
  EXPECT_EQ(m.bounceCombine, PhysicMaterialCombine::Maximum);

  auto* rb = root.GetComponent<Rigidbody>();
  // Exact comparison works because -0.25 and small whole numbers have exact float forms; values
  // such as 0.1 go through EXPECT_FLOAT_EQ instead.
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, -0.25f, 0));
  EXPECT_EQ(rb->inertiaTensor(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(rb->sleepThreshold(), 0.01f);

  auto* hinge = root.GetComponent<HingeJoint>();
  EXPECT_TRUE(hinge->useLimits());
  EXPECT_FLOAT_EQ(hinge->limits().min, -60);
  EXPECT_FLOAT_EQ(hinge->limits().max, 60);
  EXPECT_FLOAT_EQ(hinge->limits().bounciness, 0.1f);
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_FLOAT_EQ(hinge->motor().targetVelocity, 90);
  EXPECT_FLOAT_EQ(hinge->motor().force, 1000);
  // The motor record in the file leaves freeSpin out, so it must stay off.
  EXPECT_FALSE(hinge->motor().freeSpin);
  EXPECT_FLOAT_EQ(hinge->breakForce, 50000);
  EXPECT_EQ(hinge->breakTorque, Mathf::Infinity);  // left out: unbreakable

  auto* arm = t->Find("Arm")->gameObject()->GetComponent<CharacterJoint>();
  // The file names this body by object id. On a copy, rb is the copy's own Rigidbody, so a joint
  // still tied to the template's body fails here.
  EXPECT_EQ(arm->connectedBody(), rb);
  EXPECT_EQ(arm->swingAxis, Vector3(0, 0, 1));
  EXPECT_FLOAT_EQ(arm->lowTwistLimit.limit, -10);
  EXPECT_FLOAT_EQ(arm->highTwistLimit.limit, 15);
  EXPECT_FLOAT_EQ(arm->swing1Limit.limit, 25);
  EXPECT_FLOAT_EQ(arm->swing1Limit.bounciness, 0.2f);
  EXPECT_FLOAT_EQ(arm->swing2Limit.limit, 35);

  auto* tether = t->Find("Tether")->gameObject()->GetComponent<SpringJoint>();
  EXPECT_EQ(tether->connectedBody(), rb);
  EXPECT_FLOAT_EQ(tether->spring, 80);
  EXPECT_FLOAT_EQ(tether->damper, 3);
  EXPECT_FLOAT_EQ(tether->minDistance, 0.5f);
  EXPECT_FLOAT_EQ(tether->maxDistance, 1.5f);
  EXPECT_FALSE(tether->autoConfigureConnectedAnchor);
  EXPECT_EQ(tether->connectedAnchor, Vector3(0, 1, 1));

  auto* wheel = t->Find("Wheel")->gameObject()->GetComponent<WheelCollider>();
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.spring, 20000);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.damper, 2500);
  EXPECT_FLOAT_EQ(wheel->suspensionSpring.targetPosition, 0.4f);
  EXPECT_FLOAT_EQ(wheel->wheelDampingRate, 1.5f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumSlip, 0.3f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.extremumValue, 1.2f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.asymptoteSlip, 0.9f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.asymptoteValue, 0.6f);
  EXPECT_FLOAT_EQ(wheel->forwardFriction.stiffness, 1.4f);
  // A record given in part keeps the other values.
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 0.7f);
  // The expected value is read from a fresh WheelCollider instead of being written as a number, so
  // the check still holds if the default is retuned.
  EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, WheelCollider().sidewaysFriction.extremumSlip);

  auto* ramp = t->Find("Ramp")->gameObject()->GetComponent<MeshCollider>();
  // A failed ASSERT leaves only this helper, before the null mesh is used; the calling test
  // carries on with its next block.
  ASSERT_NE(ramp->sharedMesh(), nullptr);
  EXPECT_EQ(ramp->sharedMesh()->vertices.size(), 4u);
  // Two triangles, 0-1-2 and 0-2-3, share the four vertices. The list is compared in order, so a
  // changed winding fails as well.
  EXPECT_EQ(ramp->sharedMesh()->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

}  // namespace

TEST_F(PhysicsTest, TemplateFilesAndCopiesKeepEveryPhysicsSetting) {
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), Json::parse(kTurret), "turret");
  // The file holds five objects, but four of them name object 1 as parent, so only the turret
  // comes back as a root.
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(h.log().ErrorCount(), 0);
  {
    // The helper reports the same lines on each run, so the trace tells which object failed. The
    // braces end one trace before the next begins.
    SCOPED_TRACE("template");
    ExpectTurretSettings(*roots[0]);
  }
  GameObject* copy = Instantiate(roots[0], Vector3(0, 1, 0), Quaternion::identity());
  {
    SCOPED_TRACE("copy");
    ExpectTurretSettings(*copy);
  }
  // A copy of a copy too: the settings are the copy's own.
  GameObject* second = Instantiate(copy, Vector3(10, 1, 0), Quaternion::identity());
  {
    SCOPED_TRACE("copy of a copy");
    ExpectTurretSettings(*second);
  }
  // The second copy's arm must hang on the second copy's body, not on the first copy's or the
  // template's.
  EXPECT_EQ(second->transform()->Find("Arm")->gameObject()->GetComponent<CharacterJoint>()->connectedBody(),
            second->GetComponent<Rigidbody>());
}

// The copied hinge turns under its motor and stops at its limit (a copy that lost them stays at 0).
TEST_F(PhysicsTest, ACopiedHingeTurnsToItsLimit) {
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), Json::parse(kTurret), "turret");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* copy = Instantiate(roots[0], Vector3(0, 1, 0), Quaternion::identity());
  auto* hinge = copy->GetComponent<HingeJoint>();
  // 25 steps of 0.02 s are half a second: at 90 degrees per second the hinge is near 45 degrees,
  // still short of its limit, so the motor speed can be read.
  h.FixedSteps(25);
  EXPECT_NEAR(hinge->velocity(), 90, 5);
  // Two seconds in all would bring an unlimited hinge to about 180 degrees, so a reading near 60
  // shows the limit at work.
  h.FixedSteps(75);
  EXPECT_NEAR(std::fabs(hinge->angle()), 60, 4);
}

TEST_F(PhysicsTest, BadSettingsInAFileAreReportedAndSkipped) {
  // The entries fail in different ways: a misspelt name, a word for a number, an unknown mode, a
  // list for a record, a number for a flag and an index past the only vertex. The misspelling is
  // intended, as the log check looks for it. The valid staticFriction sits among them to show that
  // one bad field does not stop the others.
  const char* file = R"({"objects": [{"name": "Odd", "components": [
    {"type": "BoxCollider", "fields": {"material": {"dynamicFricton": 0.9, "bounciness": "high",
      "frictionCombine": "Hardest", "staticFriction": 0.3}}},
    {"type": "Rigidbody", "fields": {"centerOfMass": null, "mass": -2, "drag": -1}},
    {"type": "HingeJoint", "fields": {"limits": [10, 20], "motor": {"freeSpin": 1}}},
    {"type": "MeshCollider", "fields": {"sharedMesh": {"vertices": [[0, 0, 0]], "triangles": [0, 0, 7]}}}]}]})";
  auto roots = h.engine().LoadObjectsInto(h.engine().templateScene(), Json::parse(file), "odd");
  // Bad fields do not cost the object itself: it is still created, with its components.
  ASSERT_EQ(roots.size(), 1u);
  // Each complaint must appear exactly once, so both a silent skip and a repeated message fail.
  EXPECT_EQ(h.log().Count("dynamicFricton"), 1);
  EXPECT_EQ(h.log().Count("'bounciness' must be a number"), 1);
  EXPECT_EQ(h.log().Count("Hardest"), 1);
  EXPECT_EQ(h.log().Count("expected an object of named settings"), 1);
  EXPECT_EQ(h.log().Count("'freeSpin' must be true or false"), 1);
  EXPECT_EQ(h.log().Count("triangle index 7"), 1);
  // What was good is read; the rest keeps its defaults.
  const PhysicMaterial& m = roots[0]->GetComponent<BoxCollider>()->sharedMaterial();
  EXPECT_FLOAT_EQ(m.staticFriction, 0.3f);
  EXPECT_FLOAT_EQ(m.dynamicFriction, PhysicMaterial().dynamicFriction);
  EXPECT_EQ(m.frictionCombine, PhysicMaterialCombine::Average);
  // The list [10, 20] is not taken as a min and max pair: max stays 0 instead of becoming 20.
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<HingeJoint>()->limits().max, 0);
  // One bad index rejects the whole mesh, leaving null and not a mesh with that triangle dropped.
  EXPECT_EQ(roots[0]->GetComponent<MeshCollider>()->sharedMesh(), nullptr);
  // A body woken with values no setter would take gets the setters' answer.
  auto* body = Instantiate(roots[0])->GetComponent<Rigidbody>();
  // The file's mass of -2 comes out as 0.001 and its drag of -1 as 0.
  EXPECT_FLOAT_EQ(body->mass(), 0.001f);
  EXPECT_FLOAT_EQ(body->drag(), 0);
  // The count covers the load and the copy together, so the two may give only one message between
  // them.
  EXPECT_EQ(h.log().Count("mass must be positive"), 1);
}

}  // namespace physics_test
