// Component lookups and registration remember answers per class; these cases ask the same questions in
// different orders and again, so a remembered answer that leaks from one class or target to another shows.
#include <gtest/gtest.h>

#include <vector>

#include "support/world_fixture.h"

namespace {

class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
// A collider class of the game's own: the contact step must still see it as the box it is.
class CrateCollider : public BoxCollider {};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class ComponentLookupTest : public WorldFixture {};

TEST_F(ComponentLookupTest, BaseDerivedAndMissingAnswersHoldWhenAskedAgain) {
    GameObject& both = Make("Both");
    Square& square = both.AddComponent<Square>();
    Round& round = both.AddComponent<Round>();
    GameObject& roundOnly = Make("RoundOnly");
    Round& lone = roundOnly.AddComponent<Round>();

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(both.GetComponent<Shape>(), &square);
        EXPECT_EQ(both.GetComponent<Round>(), &round);
        EXPECT_EQ(both.GetComponent<Square>(), &square);
        EXPECT_EQ(both.GetComponent<Component>(), &square);
        EXPECT_EQ(both.GetComponent<Camera>(), nullptr);
        EXPECT_EQ(both.GetComponents<Shape>(), (std::vector<Shape*>{&square, &round}));
        EXPECT_EQ(roundOnly.GetComponent<Square>(), nullptr);
        EXPECT_EQ(roundOnly.GetComponent<Shape>(), &lone);
        EXPECT_EQ(roundOnly.GetComponent<const Round>(), &lone);
    }
}

TEST_F(ComponentLookupTest, EveryObjectOfAClassIsRegisteredAndStepped) {
    std::vector<Counter*> counters;
    for (int i = 0; i < 3; ++i) {
        GameObject& object = Make("Object");
        object.AddComponent<SphereCollider>();
        object.AddComponent<CrateCollider>();
        counters.push_back(&object.AddComponent<Counter>());
    }
    EXPECT_EQ(world.Colliders().size(), 6u);
    Step(0.1f, 2);
    for (const Counter* each : counters) EXPECT_EQ(each->updates, 2);
}

TEST_F(ComponentLookupTest, DerivedColliderKeepsItsShape) {
    GameObject& crateObject = Make("Crate", nullptr, {0.0f, 0.0f, 0.0f});
    CrateCollider& crate = crateObject.AddComponent<CrateCollider>();
    crate.size = {2.0f, 2.0f, 2.0f};
    GameObject& ballObject = Make("Ball", nullptr, {1.4f, 0.0f, 0.0f});
    SphereCollider& ball = ballObject.AddComponent<SphereCollider>();
    ball.radius = 0.5f;
    EXPECT_EQ(Physics::ShapeOf(crate).kind, Physics::WorldShape::Kind::Box);
    EXPECT_TRUE(Overlaps(crate, ball));
    ballObject.SetPosition({1.6f, 0.0f, 0.0f});
    EXPECT_FALSE(Overlaps(crate, ball));
}

}  // namespace
