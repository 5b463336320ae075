/*
 * Checks the object tree of a world: lookup by name and path, the order in which components are
 * collected, and how positions, rotations and scales behave when an object changes parent or
 * turns. The tests build small trees through the fixture's Make and compare results with values
 * worked out by hand, with a tolerance where floats are involved.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

class Tag : public Component {
public:
    explicit Tag(int newId = 0) : id(newId) {}
    int id;
};

class HierarchyTest : public WorldFixture {};

TEST_F(HierarchyTest, FindByNameOrPathSkipsInactiveAndDestroyed) {
    GameObject& audios = Make("Audios");
    GameObject& money = Make("Money", &audios);
    Make("Money");  // a root of the same name, made later
    EXPECT_EQ(world.Find("Audios/Money"), &money);
    EXPECT_EQ(world.Find("/Audios/Money"), &money);
    EXPECT_EQ(world.Find("Money"), &money) << "first in hierarchy order";
    // The leading slash limits the search to roots, so the child under Audios is passed over
    // although it comes first in hierarchy order.
    EXPECT_EQ(world.Find("/Money"), world.Roots()[1]);
    EXPECT_EQ(world.Find("Nope/Money"), nullptr);
    // Only the parent is switched off, yet money drops out of the search too, and the plain name
    // now falls through to the later root.
    audios.SetActive(false);
    EXPECT_EQ(world.Find("Audios/Money"), nullptr);
    EXPECT_EQ(world.Find("Money"), world.Roots()[1]);
}

TEST_F(HierarchyTest, ChildByRelativePathIncludesInactive) {
    GameObject& ui = Make("PlayerInterface");
    GameObject& menu = Make("MenuPart", &ui);
    GameObject& bar = Make("LevelBar", &menu);
    GameObject& text = Make("Text", &bar);
    GameObject& lock = Make("LockBackground", &ui);
    lock.SetActive(false);
    EXPECT_EQ(ui.Find("MenuPart/LevelBar/Text"), &text);
    EXPECT_EQ(ui.Find("LockBackground"), &lock);
    EXPECT_EQ(ui.Find("MenuPart/Missing"), nullptr);
    EXPECT_EQ(text.Path(), "PlayerInterface/MenuPart/LevelBar/Text");
}

TEST_F(HierarchyTest, ComponentsInHierarchyOrderDepthFirstParentsFirst) {
    GameObject& root = Make("root");
    root.AddComponent<Tag>(0);
    GameObject& a = Make("a", &root);
    a.AddComponent<Tag>(1);
    Make("a1", &a).AddComponent<Tag>(2);
    GameObject& b = Make("b", &root);
    b.AddComponent<Tag>(3);
    b.AddComponent<Tag>(4);
    GameObject& hidden = Make("hidden", &root);
    hidden.AddComponent<Tag>(5);
    hidden.SetActive(false);

    auto ids = [](const std::vector<Tag*>& tags) {
        std::vector<int> result;
        for (const Tag* each : tags) result.push_back(each->id);
        return result;
    };
    EXPECT_EQ(ids(root.GetComponentsInChildren<Tag>()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ids(root.GetComponentsInChildren<Tag>(true)), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Moving b to the front carries its tags 3 and 4 ahead of the subtree of a, whose sibling
    // index goes from 0 to 1.
    b.SetAsFirstSibling();
    EXPECT_EQ(ids(root.GetComponentsInChildren<Tag>()), (std::vector<int>{0, 3, 4, 1, 2}));
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(root.GetChild(0).name, "b");
    EXPECT_EQ(hidden.GetComponentInChildren<Tag>(), nullptr);
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacement) {
    GameObject& parent = Make("parent", nullptr, {1, 2, 3});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    GameObject& child = Make("child", nullptr, {5, 0, 0});
    child.SetRotation(Quat::Euler(10, 20, 30));

    child.SetParent(&parent);
    EXPECT_TRUE(Near(child.Position(), {5, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(child.Rotation(), Quat::Euler(10, 20, 30), 1e-5f));
    EXPECT_TRUE(Near(child.LossyScale(), Vec3::One(), 1e-6f));
    // World scale 1 under a parent of scale 2 needs a local scale of 1 / 2 = 0.5.
    EXPECT_TRUE(Near(child.LocalScale(), {0.5f, 0.5f, 0.5f}, 1e-6f));

    // Without keeping, the local values stay and the world ones follow the new parent.
    GameObject& other = Make("other");
    other.SetLocalPosition({1, 0, 0});
    other.SetParent(&parent, false);
    // Traced: (1,0,0) scaled is (2,0,0), turned it is (0,0,-2), and adding the parent's (1,2,3)
    // gives (1,2,1).
    EXPECT_TRUE(Near(other.Position(), {1, 2, 1}, 1e-5f));  // (1,0,0) scaled 2, turned 90 about y
    EXPECT_TRUE(Near(parent.InverseTransformPoint(other.Position()), {1, 0, 0}, 1e-5f));

    // A parent cannot become its own descendant's child.
    parent.SetParent(&child);
    // The refused call leaves the parent a root; accepting it would close a loop that no walk up
    // or down the tree could leave.
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(HierarchyTest, LookAlongAndRotateInOwnSpace) {
    GameObject& gun = Make("gun", nullptr, {0, 1.5f, 1.25f});
    gun.LookAt({0, 1, 0});
    // The direction is target minus position: (0,1,0) - (0,1.5,1.25) = (0,-0.5,-1.25).
    EXPECT_TRUE(Near(gun.Forward(), Vec3{0, -0.5f, -1.25f}.Normalized(), 1e-5f));

    GameObject& spinner = Make("spinner");
    spinner.SetRotation(Quat::Euler(90, 0, 0));  // forward points down, own y axis is world +z
    spinner.Rotate({0, 90, 0});                  // a turn about its own y axis
    // A turn about the world's y axis would have carried up from +z to +x; staying at +z shows
    // that the object's own axis was used.
    EXPECT_TRUE(Near(spinner.Up(), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(spinner.Forward(), {1, 0, 0}, 1e-5f));

    const Quat before = spinner.Rotation();
    spinner.LookAlong(Vec3::Zero());
    EXPECT_TRUE(Near(spinner.Rotation(), before)) << "a zero direction keeps the rotation";
}

}  // namespace
