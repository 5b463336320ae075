/*
 * Checks when a world runs the hooks of its behaviours, what inactive, disabled and destroyed
 * objects still take part in, and how scaled time adds up. The tests build objects through the
 * fixture, let probes append their hook calls to one journal, advance the world in fixed steps and
 * compare the journal with an exact sequence. Where only updates matter, Starts are settled first
 * and the journal is cleared just before the step under test. Objects destroyed in a frame are
 * watched through handles, since plain references to them stop being valid when the frame ends.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

// Writes every hook call into a shared journal as "<name>.<hook>".
class Probe : public Behaviour {
public:
    // Not owned. While it is null the hooks still count updates and run the callback, but leave no
    // entry.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    int value = 0;
    // Stays -1 until Start has run, so a test can tell "not started" from any value it assigned
    // itself.
    int valueAtStart = -1;
    int updates = 0;
    std::function<void()> onUpdate;

    void Awake() override { Note("Awake"); }
    void Start() override {
        valueAtStart = value;
        Note("Start");
    }
    void Update() override {
        ++updates;
        Note("Update");
        // Runs last, so a callback already sees the raised count, and whatever it journals comes
        // after this probe's own entry.
        if (onUpdate) onUpdate();
    }

private:
    void Note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + "." + hook);
    }
};

class LifecycleTest : public WorldFixture {
protected:
    Probe& MakeProbe(const std::string& newLabel, GameObject* newParent = nullptr) {
        Probe& probe = Make(newLabel, newParent).AddComponent<Probe>();
        probe.journal = &journal;
        probe.label = newLabel;
        return probe;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CreatorsChangesRightAfterInstantiateAreSeenByStart) {
    world.GetResources().AddTemplate("Test/Probe", [](World& w) -> GameObject& {
        GameObject& root = w.CreateObject("Probe");
        // The builder's 1, the creator's 7 and the unset -1 all differ, so valueAtStart shows
        // exactly when Start read the value.
        root.AddComponent<Probe>().value = 1;
        return root;
    });
    GameObject* made = world.Instantiate("Test/Probe");
    ASSERT_NE(made, nullptr);
    Probe* probe = made->GetComponent<Probe>();
    probe->value = 7;  // the creator's change, after Instantiate returned
    EXPECT_EQ(probe->valueAtStart, -1) << "Start must not run inside Instantiate";
    Step(0.1f);
    EXPECT_EQ(probe->valueAtStart, 7);
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(LifecycleTest, AwakeOfATemplateRunsAfterItsWholeTreeIsBuilt) {
    int childrenSeenByAwake = -1;
    struct Counter : Behaviour {
        // Assigned after AddComponent has returned. An Awake run inside AddComponent would write
        // through null, so the test needs Awake held back until the builder is done.
        int* seen = nullptr;
        void Awake() override { *seen = Object().ChildCount(); }
    };
    world.GetResources().AddTemplate("Test/Tree", [&](World& w) -> GameObject& {
        GameObject& root = w.CreateObject("Root");
        root.AddComponent<Counter>().seen = &childrenSeenByAwake;
        // Both children come after the component, so an Awake that ran too early could not count
        // 2.
        w.CreateObject("A", &root);
        w.CreateObject("B", &root);
        return root;
    });
    world.Instantiate("Test/Tree");
    EXPECT_EQ(childrenSeenByAwake, 2);
    EXPECT_EQ(world.Instantiate("Test/Missing"), nullptr);
    // One line in total also shows that the successful Instantiate above logged nothing.
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("Test/Missing"), std::string::npos);
}

TEST_F(LifecycleTest, StartPrecedesUpdateAndObjectsMadeDuringUpdateStartNextFrame) {
    Probe& first = MakeProbe("first");
    first.onUpdate = [&] {
        // Without the guard each later update would make another "late", and the second frame's
        // journal would not match.
        if (first.updates == 1) MakeProbe("late");
    };
    Step(0.1f);
    // (Awake ran inside AddComponent, before the journal was attached.)
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Start", "first.Update"}));
    journal.clear();
    Step(0.1f);
    // All pending Starts run before the frame's first Update, so late.Start comes ahead of
    // first.Update although "first" is older.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "first.Update", "late.Update"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderWhateverTheHierarchy) {
    Probe& parentLast = MakeProbe("a");
    MakeProbe("b");
    MakeProbe("c", &parentLast.Object());
    // The tree now reads b, a, c when walked from the roots, while creation order is a, b, c. The
    // two orders must differ for the test to tell them apart.
    parentLast.Object().SetAsLastSibling();
    Settle();
    journal.clear();
    Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledBehavioursGetNoStepsAndKeepState) {
    Probe& parentProbe = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parentProbe.Object());
    Step(0.1f, 2);
    ASSERT_EQ(child.updates, 2);

    parentProbe.Object().SetActive(false);  // the child is inactive through its ancestor
    Step(0.1f, 3);
    EXPECT_EQ(child.updates, 2);
    EXPECT_EQ(parentProbe.updates, 2);
    EXPECT_FALSE(child.Object().ActiveInHierarchy());
    // The child's own flag is untouched, so switching the parent back on is enough to make the
    // child active again.
    EXPECT_TRUE(child.Object().ActiveSelf());

    parentProbe.Object().SetActive(true);
    child.enabled = false;
    Step(0.1f);
    // The parent goes from 2 to 3 in this step while the disabled child stays at 2, although both
    // objects are active.
    EXPECT_EQ(parentProbe.updates, 3);
    EXPECT_EQ(child.updates, 2);
    child.enabled = true;
    Step(0.1f);
    EXPECT_EQ(child.updates, 3);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakesAndStartsOnlyOnceActivated) {
    GameObject& object = Make("sleeper");
    // Must come before AddComponent: on an active object Awake would run at once, before the
    // journal is attached, and its timing could not be checked.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>();
    probe.journal = &journal;
    probe.label = "sleeper";
    Step(0.1f, 2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    // Awake runs inside SetActive itself, while Start waits for the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.Awake"}));
    Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.Awake", "sleeper.Start", "sleeper.Update"}));
}

TEST_F(LifecycleTest, DestroyedObjectIsAbsentAtOnceAndFreedAtFrameEnd) {
    Probe& killer = MakeProbe("killer");
    Probe& victim = MakeProbe("victim");
    GameObject& child = Make("victimChild", &victim.Object());
    const ObjectHandle victimHandle = victim.Object().GetHandle();
    const ObjectHandle childHandle = child.GetHandle();
    const Handle<Probe> probeHandle = &victim;
    Settle();
    ASSERT_EQ(world.ObjectCount(), 3);

    bool absentInSameFrame = false;
    killer.onUpdate = [&] {
        // The count must still be 0 when the step begins, so Settle above may start the killer but
        // not update it. Otherwise the victim would never be destroyed.
        if (killer.updates != 1) return;
        victimHandle->Destroy();
        // Evaluated while the killer's Update is still running: destroying the victim also ends
        // its child and its component for handles and for lookups by name, before any memory is
        // freed.
        absentInSameFrame = !victimHandle && !childHandle && !probeHandle &&
                            world.Find("victim") == nullptr && world.Find("victimChild") == nullptr;
    };
    journal.clear();
    Step(0.1f);
    EXPECT_TRUE(absentInSameFrame);
    // Created after the killer, the victim would have been updated later in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"killer.Update"}));
    // Three objects less the victim and its child leave the killer.
    EXPECT_EQ(world.ObjectCount(), 1);
    EXPECT_EQ(world.Roots().size(), 1u);

    // Freed slots are reused; the old handles must not see the newcomers.
    const ObjectHandle newcomer = Make("newcomer").GetHandle();
    const ObjectHandle second = Make("second").GetHandle();
    // The order in which freed slots are handed out is left open, so either newcomer may hold the
    // child's index. As the old handle stays false, the index alone cannot decide whether a handle
    // is live.
    EXPECT_TRUE(newcomer.Index() == childHandle.Index() || second.Index() == childHandle.Index());
    EXPECT_TRUE(newcomer && second);
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle);
}

// The frame's end drops destroyed behaviours from the update list only from the first place one held, so
// every place must stay right through many frames of objects made and destroyed anywhere in the list.
TEST_F(LifecycleTest, UpdatesFollowCreationOrderThroughManyDestroys) {
    // A fixed seed gives the same sequence on each run, so the frame named in a failure can be
    // reached again.
    std::mt19937 random(5);
    std::vector<ObjectHandle> live;  // in creation order
    int made = 0;
    const auto add = [&](GameObject* newParent = nullptr) {
        const std::string name = "p" + std::to_string(made++);
        GameObject& object = Make(name, newParent);
        // Every third carries another behaviour first: the object's oldest is the one that counts.
        if (made % 3 == 0) {
            // The counter was already raised for the name, so p2, p5 and p8 are the first to carry
            // two probes, here "p2a" and then "p2".
            Probe& first = object.AddComponent<Probe>();
            first.journal = &journal;
            first.label = name + "a";
        }
        Probe& probe = object.AddComponent<Probe>();
        probe.journal = &journal;
        probe.label = name;
        live.push_back(object.GetHandle());
        return &object;
    };
    for (int i = 0; i < 30; ++i) add();
    Step(0.1f);
    for (int frame = 0; frame < 200; ++frame) {
        // Rolls 0 to 4 each pick a case below; a 5 does nothing beyond the plain add that every
        // frame makes.
        const int roll = static_cast<int>(random() % 6);
        if (roll == 0 && !live.empty()) {
            live.front()->Destroy();  // the oldest
        } else if (roll == 1 && !live.empty()) {
            live.back()->Destroy();  // the newest
        } else if (roll == 2 && live.size() > 2) {
            live[random() % live.size()]->Destroy();  // anywhere, with its children
        } else if (roll == 3) {
            GameObject* parent = add();
            add(parent);
        } else if (roll == 4) {
            // Destroyed with no behaviour, and given one before the frame ends: nothing else dies then.
            GameObject& doomed = Make("doomed");
            doomed.Destroy();
            doomed.AddComponent<Probe>();
        }
        add();
        // Also drops children that died with their parent. The erase keeps the order of the rest,
        // so the list stays in creation order.
        std::erase_if(live, [](const ObjectHandle& each) { return !each; });
        // Newcomers must have started before the journal is cleared, because only Updates are
        // expected below.
        Settle();
        journal.clear();
        Step(0.1f);
        std::vector<std::string> expected;
        for (const ObjectHandle& each : live) {
            // The two probes of one object update side by side, the one added first leading:
            // p2a.Update, then p2.Update.
            if (each->GetComponents<Probe>().size() == 2) expected.push_back(each->name + "a.Update");
            expected.push_back(each->name + ".Update");
        }
        ASSERT_EQ(journal, expected) << "frame " << frame;
    }
}

TEST_F(LifecycleTest, SetParentKeepsDestroyedObjectsOutOfTheTree) {
    GameObject& keeper = Make("keeper");
    GameObject& gone = Make("gone");
    GameObject& fresh = Make("fresh", nullptr, {1, 2, 3});
    gone.Destroy();
    gone.SetParent(&keeper);  // e.g. an instance its own Awake destroyed, placed by its creator
    EXPECT_EQ(keeper.ChildCount(), 0);
    EXPECT_EQ(world.Find("gone"), nullptr);
    fresh.SetParent(&gone);  // a parent destroyed earlier in the frame
    // The refused parent leaves the object a root, so it outlives the frame in which "gone" is
    // freed.
    EXPECT_EQ(fresh.Parent(), nullptr);
    Step(0.1f);  // frees `gone`: nothing may still point at it
    EXPECT_EQ(world.Find("fresh"), &fresh);
    EXPECT_EQ(fresh.Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(keeper.ChildCount(), 0);
}

TEST_F(LifecycleTest, TimeIsScaledAndCountsSinceStart) {
    Step(0.25f, 2);
    world.SetTimeScale(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(world.DeltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(world.UnscaledDeltaTime(), 0.25f);
    // Two steps at scale 1 give 0.5, and the third adds 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(world.Time(), 0.625f);
    world.SetTimeScale(0.0f);
    // At scale 0 the clock stays at 0.625, yet the step still counts as the fourth frame.
    Step(0.25f);
    EXPECT_FLOAT_EQ(world.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::SinceStart(), 0.625f);
    EXPECT_EQ(Time::FrameCount(), 4);
}

}  // namespace
