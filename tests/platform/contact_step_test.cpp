// The contact step against the plain definition it must keep: every pair of counted colliders (at least one a
// trigger, two objects) that overlaps now and did not in the last step reports, in the colliders' order, to
// both objects. Random scenes of spheres, boxes and a plane, moved and switched between frames, must give the
// same reports, in the same order, as that definition worked out pair by pair.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

std::vector<std::string>* reports = nullptr;

// Reacts to every contact.
class AnyLog : public Behaviour {
public:
    void OnTriggerEnter(Collider& newOther) override {
        reports->push_back(Object().name + "<" + newOther.Object().name);
    }
};

// Reacts only to objects that carry a sphere, as a money pickup does, and says so.
class SphereLog : public Behaviour {
public:
    static constexpr ContactsFrom kContactsFrom = ContactsFrom::SphereCarriers;
    void OnTriggerEnter(Collider& newOther) override {
        if (HasSphereCollider(newOther.Object()))
            reports->push_back(Object().name + "(" + newOther.Object().name);
    }
};

// Reacts to nothing.
class Silent : public Behaviour {};

// A pair by its colliders and their objects: a destroyed object's memory and components go to new ones.
struct Touching {
    const Collider* a;
    const Collider* b;
    ObjectHandle aObject;
    ObjectHandle bObject;
};

class ContactStepTest : public WorldFixture {
protected:
    ContactStepTest() { reports = &seen; }
    ~ContactStepTest() override { reports = nullptr; }

    // The reports of one step by the definition, from the colliders as they stand.
    std::vector<std::string> Expected() {
        std::vector<const Collider*> counted;
        for (const Collider* each : world.Colliders()) {
            if (each->enabled && each->Object().IsAlive() && each->Object().ActiveInHierarchy())
                counted.push_back(each);
        }
        std::vector<Touching> now;
        std::vector<std::string> expected;
        for (size_t i = 0; i < counted.size(); ++i) {
            for (size_t j = i + 1; j < counted.size(); ++j) {
                const Collider* a = counted[i];
                const Collider* b = counted[j];
                if ((!a->isTrigger && !b->isTrigger) || &a->Object() == &b->Object()) continue;
                if (!Overlaps(*a, *b)) continue;
                const Touching pair{a, b, a->Object().GetHandle(), b->Object().GetHandle()};
                now.push_back(pair);
                bool before = false;
                for (const Touching& old : last) {
                    before = before || (old.a == a && old.b == b && old.aObject == pair.aObject &&
                                        old.bObject == pair.bObject);
                }
                if (before) continue;
                ExpectReports(a->Object(), b->Object(), expected);
                ExpectReports(b->Object(), a->Object(), expected);
            }
        }
        last = now;
        return expected;
    }

    static void ExpectReports(const GameObject& newSelf, const GameObject& newOther,
                              std::vector<std::string>& newExpected) {
        for (const auto& component : newSelf.Components()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
            if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
            if (dynamic_cast<const AnyLog*>(behaviour))
                newExpected.push_back(newSelf.name + "<" + newOther.name);
            if (dynamic_cast<const SphereLog*>(behaviour) && HasSphereCollider(newOther))
                newExpected.push_back(newSelf.name + "(" + newOther.name);
        }
    }

    // A pickup's box: a root's 0.35 trigger cube about its origin.
    GameObject& MakeTriggerBox(const std::string& newName, Vec3 newPosition) {
        GameObject& object = Make(newName, nullptr, newPosition);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {0.35f, 0.35f, 0.35f};
        box.isTrigger = true;
        return object;
    }

    std::vector<std::string> seen;
    std::vector<Touching> last;
};

TEST_F(ContactStepTest, RandomScenesReportAsThePairByPairDefinition) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*> objects;
    std::vector<Collider*> colliders;
    Make("Ground", nullptr, {0, -2.5f, 0}).AddComponent<GroundCollider>().isTrigger = true;
    for (int i = 0; i < 60; ++i) {
        // Some objects hang under a turned, scaled parent, so world shapes go through the hierarchy.
        GameObject* parent = (i % 7 == 3) ? objects[static_cast<size_t>(i - 1)] : nullptr;
        GameObject& object =
            Make("O" + std::to_string(i), parent, {place(random), place(random), place(random)});
        object.SetLocalRotation(
            Quat::Euler(unit(random) * 360.0f, unit(random) * 360.0f, unit(random) * 360.0f));
        if (i % 5 == 0) object.SetLocalScale({1.5f, 0.5f, 1.0f});
        const int shapes = i % 9 == 0 ? 2 : 1;
        for (int k = 0; k < shapes; ++k) {
            Collider* collider = nullptr;
            if (unit(random) < 0.4f) {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.radius = 0.2f + unit(random) * 0.6f;
                collider = &sphere;
            } else {
                auto& box = object.AddComponent<BoxCollider>();
                box.size = {0.2f + unit(random), 0.2f + unit(random), 0.2f + unit(random)};
                collider = &box;
            }
            collider->isTrigger = unit(random) < 0.6f;
            collider->center = {unit(random) * 0.2f, 0.0f, 0.0f};
            colliders.push_back(collider);
        }
        const float role = unit(random);
        if (role < 0.25f) {
            object.AddComponent<AnyLog>();
        } else if (role < 0.6f) {
            object.AddComponent<SphereLog>();
        } else if (role < 0.8f) {
            object.AddComponent<Silent>();
        }
        objects.push_back(&object);
    }
    int total = 0;
    for (int frame = 0; frame < 300; ++frame) {
        seen.clear();
        Step(0.1f);
        const std::vector<std::string> expected = Expected();
        ASSERT_EQ(seen, expected) << "frame " << frame;
        total += static_cast<int>(expected.size());
        // Between frames: some objects move a little, some jump, some switch on or off.
        for (GameObject* object : objects) {
            const float roll = unit(random);
            if (roll < 0.3f) {
                object->SetLocalPosition(object->LocalPosition() +
                                         Vec3{place(random), place(random), place(random)} * 0.1f);
            } else if (roll < 0.35f) {
                object->SetLocalPosition({place(random), place(random), place(random)});
            } else if (roll < 0.38f) {
                object->SetActive(!object->ActiveSelf());
            } else if (roll < 0.42f) {
                object->Rotate({0.0f, 40.0f, 10.0f});
            }
        }
        for (Collider* collider : colliders) {
            if (unit(random) < 0.02f) collider->enabled = !collider->enabled;
        }
    }
    EXPECT_GT(total, 150) << "the scenes should make many contacts";
}

// The World's count of sphere listeners lets a search for pickups stop before it starts, so it must never
// fall short of the live objects that listen.
TEST_F(ContactStepTest, SphereListenersAreCountedWhileTheirObjectsLive) {
    GameObject& coin = Make("Coin");
    coin.AddComponent<SphereLog>();
    coin.AddComponent<SphereLog>();  // one object, counted once
    Make("Inner", &coin).AddComponent<SphereLog>();
    Make("Other").AddComponent<AnyLog>();
    Make("Plain").AddComponent<Silent>();
    EXPECT_EQ(world.SphereListenerCount(), 2);
    Step(0.1f);
    EXPECT_EQ(world.SphereListenerCount(), 2);

    coin.Destroy();  // its child goes with it, at once
    EXPECT_EQ(world.SphereListenerCount(), 0);
    GameObject& late = Make("Late");
    late.Destroy();
    late.AddComponent<SphereLog>();  // added to a destroyed object: it never listens
    Step(0.1f);
    EXPECT_EQ(world.SphereListenerCount(), 0);
    Make("Next").AddComponent<SphereLog>();
    EXPECT_EQ(world.SphereListenerCount(), 1);
}

// Lying pickups: boxes about the origin of root objects that turn every frame, among spheres that wander
// through them; now and then a box moves, grows, changes size or gets a parent, so bounds kept from an
// earlier frame would go stale.
TEST_F(ContactStepTest, TurningBoxesAboutTheirOriginReportAsThePairByPairDefinition) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*> boxes;
    std::vector<GameObject*> spheres;
    for (int i = 0; i < 40; ++i) {
        GameObject& object = Make("B" + std::to_string(i), nullptr, {place(random), 0.12f, place(random)});
        object.SetLocalRotation(Quat::Euler(unit(random) * 360.0f, unit(random) * 360.0f, 0.0f));
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {0.35f, 0.35f, 0.35f};
        box.isTrigger = true;
        object.AddComponent<SphereLog>();
        boxes.push_back(&object);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& object = Make("S" + std::to_string(i), nullptr, {place(random), 0.0f, place(random)});
        object.AddComponent<SphereCollider>().radius = 0.3f;
        object.AddComponent<AnyLog>();
        spheres.push_back(&object);
    }
    int total = 0;
    for (int frame = 0; frame < 400; ++frame) {
        seen.clear();
        Step(0.1f);
        const std::vector<std::string> expected = Expected();
        ASSERT_EQ(seen, expected) << "frame " << frame;
        total += static_cast<int>(expected.size());
        for (GameObject* box : boxes) {
            box->SetLocalRotation((box->LocalRotation() * Quat::Euler(0.0f, 4.0f, 0.0f)).Normalized());
            const float roll = unit(random);
            if (roll < 0.1f) {
                box->SetLocalPosition({place(random), 0.12f, place(random)});
            } else if (roll < 0.12f) {
                box->SetLocalScale(box->LocalScale() * 1.5f);
            } else if (roll < 0.14f) {
                box->GetComponent<BoxCollider>()->size = {unit(random) + 0.1f, 0.35f, 0.35f};
            } else if (roll < 0.15f) {
                box->SetParent(box->Parent() == nullptr ? spheres[0] : nullptr, true);
            }
        }
        for (GameObject* sphere : spheres) {
            sphere->SetLocalPosition(sphere->LocalPosition() +
                                     Vec3{place(random), 0.0f, place(random)} * 0.1f);
        }
    }
    EXPECT_GT(total, 100) << "the spheres should meet many boxes";
}

// Boxes that lie still and turn are set aside by the contact step until something they are bounded by
// changes; every such change, made while they lie far from any seeker or near one, must bring them back.
// Frames without any seeker, and with an unbounded one (a listening plane), are among them.
TEST_F(ContactStepTest, LyingBoxesReportAsThePairByPairDefinitionWhateverChangesThem) {
    std::mt19937 random(23);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<GameObject*> boxes;
    int made = 0;
    const auto makeBox = [&] {
        GameObject& object =
            MakeTriggerBox("B" + std::to_string(made++), {place(random), 0.12f, place(random)});
        object.SetLocalRotation(Quat::Euler(unit(random) * 360.0f, unit(random) * 360.0f, 0.0f));
        object.AddComponent<SphereLog>();
        return &object;
    };
    for (int i = 0; i < 40; ++i) boxes.push_back(makeBox());
    std::vector<GameObject*> spheres;
    for (int i = 0; i < 3; ++i) {
        GameObject& object = Make("S" + std::to_string(i), nullptr, {place(random), 0.0f, place(random)});
        object.AddComponent<SphereCollider>().radius = 0.3f;
        object.AddComponent<AnyLog>();
        spheres.push_back(&object);
    }
    GameObject& floor = Make("Floor", nullptr, {0.0f, 0.0f, 0.0f});
    floor.AddComponent<GroundCollider>().isTrigger = true;
    floor.AddComponent<AnyLog>();
    floor.SetActive(false);

    BoxCollider* box = nullptr;
    const std::vector<std::function<void(GameObject&)>> changes = {
        [&](GameObject& o) {
            o.SetLocalPosition({place(random), 0.12f, place(random)});
        },
        [&](GameObject& o) {
            o.SetPosition(o.Position() + Vec3{0.3f, 0.0f, 0.0f});
        },
        [&](GameObject& o) { o.SetLocalScale(o.LocalScale() * (unit(random) < 0.5f ? 3.0f : 0.5f)); },
        [&](GameObject&) {
            box->size = {unit(random) * 2.0f + 0.1f, 0.35f, 0.35f};
        },
        [&](GameObject&) {
            box->center = box->center == Vec3::Zero() ? Vec3{0.6f, 0.0f, 0.0f} : Vec3::Zero();
        },
        [&](GameObject& o) { o.SetLocalRotation(Quat::Euler(0.0f, unit(random) * 360.0f, 0.0f)); },
        [&](GameObject& o) {
            o.Rotate({0.0f, 30.0f, 0.0f});
        },
        [&](GameObject& o) { o.SetActive(!o.ActiveSelf()); },
        [&](GameObject&) { box->enabled = !box->enabled; },
        [&](GameObject& o) {
            o.SetParent(o.Parent() == nullptr ? spheres[0] : nullptr, unit(random) < 0.5f);
        },
        [&](GameObject& o) {
            o.Destroy();
            boxes.push_back(makeBox());
        },
    };
    int total = 0;
    for (int frame = 0; frame < 600; ++frame) {
        seen.clear();
        Step(0.1f);
        const std::vector<std::string> expected = Expected();
        ASSERT_EQ(seen, expected) << "frame " << frame;
        total += static_cast<int>(expected.size());
        const std::vector<GameObject*> now = boxes;
        for (GameObject* each : now) {
            each->SetLocalRotation((each->LocalRotation() * Quat::Euler(0.0f, 4.0f, 0.0f)).Normalized());
            if (unit(random) >= 0.04f) continue;
            box = each->GetComponent<BoxCollider>();
            changes[static_cast<size_t>(unit(random) * static_cast<float>(changes.size())) % changes.size()](
                *each);
        }
        // Before the frame frees them: their memory then goes to new objects.
        std::erase_if(boxes, [](GameObject* o) { return !o->IsAlive(); });
        // Stretches with no seeker at all, and with a plane that meets everything.
        const bool seekers = frame % 100 < 70;
        for (GameObject* sphere : spheres) {
            sphere->SetActive(seekers);
            sphere->SetLocalPosition(sphere->LocalPosition() +
                                     Vec3{place(random), 0.0f, place(random)} * 0.1f);
        }
        floor.SetActive(frame % 100 >= 85);
    }
    EXPECT_GT(total, 200) << "the spheres and the floor should meet many boxes";
}

// A box that lies still is set aside by the contact step; each way its shape or its counting can change
// must hand it back. A listening box S and a plain box L, apart (0.65 between them) or touching; each case
// changes L so that the two begin to touch.
TEST_F(ContactStepTest, EachChangeToALyingBoxBringsItBack) {
    struct Case {
        const char* name;
        bool touching;  // L starts against S
        std::function<void(GameObject& lying, BoxCollider& box)> change;
    };
    const std::vector<Case> cases = {
        {"moved", false,
         [](GameObject& l, BoxCollider&) {
             l.SetLocalPosition({0.3f, 0.12f, 0.0f});
         }},
        {"placed", false,
         [](GameObject& l, BoxCollider&) {
             l.SetPosition({0.3f, 0.12f, 0.0f});
         }},
        {"scaled", false,
         [](GameObject& l, BoxCollider&) {
             l.SetLocalScale({5.0f, 1.0f, 1.0f});
         }},
        {"sized", false,
         [](GameObject&, BoxCollider& b) {
             b.size = {1.75f, 0.35f, 0.35f};
         }},
        {"off centre", false,
         [](GameObject&, BoxCollider& b) {
             b.center = {-0.7f, 0.0f, 0.0f};
         }},
        // Off unit length a turn stretches: (0, 2, 0, 0) carries x to -7 x.
        {"turned off unit", false,
         [](GameObject& l, BoxCollider&) {
             l.SetLocalRotation({0.0f, 2.0f, 0.0f, 0.0f});
         }},
        {"parented, its local place kept", false,
         [&](GameObject& l, BoxCollider&) {
             l.SetParent(&Make("P", nullptr, {-0.7f, 0.0f, 0.0f}), false);
         }},
        {"switched off and on", true,
         [&](GameObject&, BoxCollider& b) {
             b.enabled = false;
             Step(0.1f);
             b.enabled = true;
         }},
        {"deactivated and back", true,
         [&](GameObject& l, BoxCollider&) {
             l.SetActive(false);
             Step(0.1f);
             l.SetActive(true);
         }},
    };
    for (const Case& each : cases) {
        GameObject& listening = MakeTriggerBox("S", {0.0f, 0.12f, 0.0f});
        listening.AddComponent<AnyLog>();
        GameObject& lying = MakeTriggerBox("L", {each.touching ? 0.3f : 1.0f, 0.12f, 0.0f});
        Step(0.1f, 3);
        seen.clear();
        each.change(lying, *lying.GetComponent<BoxCollider>());
        Step(0.1f);
        EXPECT_EQ(seen, std::vector<std::string>{"S<L"}) << each.name;
        listening.Destroy();
        lying.Destroy();
        Step(0.1f);
    }
}

// A box lying apart that starts to listen is a seeker from then on: a box that then comes to it reports.
TEST_F(ContactStepTest, ALyingBoxThatStartsToListenReportsWhatComesToIt) {
    GameObject& lying = MakeTriggerBox("Lying", {0.0f, 0.12f, 0.0f});
    GameObject& coming = MakeTriggerBox("Coming", {5.0f, 0.12f, 0.0f});
    Make("Seeker", nullptr, {-5.0f, 0.0f, 0.0f}).AddComponent<SphereCollider>().radius = 0.3f;
    Step(0.1f, 3);
    lying.AddComponent<AnyLog>();
    Step(0.1f);
    EXPECT_EQ(seen, std::vector<std::string>{});
    coming.SetLocalPosition({0.1f, 0.12f, 0.0f});
    Step(0.1f);
    EXPECT_EQ(seen, std::vector<std::string>{"Lying<Coming"});
}

}  // namespace
