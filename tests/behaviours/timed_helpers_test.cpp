#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "behaviours/destroy_after_time.h"
#include "behaviours/disappear.h"
#include "behaviours/fading.h"
#include "behaviours/forever_rotate.h"
#include "behaviours/hide_after_time.h"
#include "behaviours/move_after_time.h"
#include "support/world_fixture.h"

namespace {

class TimedTest : public WorldFixture {};

struct CountdownCase {
    float time;
    float speed;  // HideAfterTime's Begin argument; unused by MoveAfterTime
    float dt;
    int endFrame;  // the frame in which the countdown ends; 0: never within 20 frames
};

class MoveAfterTimeTest : public TimedTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(MoveAfterTimeTest, JumpsOntoTargetWhenTheCountdownEnds) {
    const CountdownCase& c = GetParam();
    GameObject& collector = Make("Collector", nullptr, {0, 0, -5});
    MoveAfterTime& back = collector.AddComponent<MoveAfterTime>();
    back.target = {0, 0, -5};
    back.time = c.time;
    Step(c.dt);
    collector.SetPosition({2, 0, 3});  // a touch moved it
    back.Begin();
    for (int frame = 1; frame <= 20; ++frame) {
        Step(c.dt);
        EXPECT_EQ(collector.Position() == back.target, frame == c.endFrame) << "frame " << frame;
        // Once only: moved away again, it stays away.
        if (frame == c.endFrame) collector.SetPosition({2, 0, 3});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveAfterTimeTest,
                         ::testing::Values(CountdownCase{0.5f, 1, 0.2f, 3}, CountdownCase{0.5f, 1, 0.25f, 2},
                                           CountdownCase{0.5f, 1, 0.5f, 1}, CountdownCase{0.0f, 1, 0.1f, 0},
                                           CountdownCase{-1.0f, 1, 0.1f, 0}));

TEST_F(TimedTest, MoveAfterTimeRestartsOnANewBegin) {
    GameObject& collector = Make("Collector");
    MoveAfterTime& back = collector.AddComponent<MoveAfterTime>();
    back.target = {0, 0, -5};
    back.time = 0.5f;
    back.Begin();
    Step(0.25f);
    back.Begin();  // a second touch during the countdown
    Step(0.25f);
    EXPECT_EQ(collector.Position(), Vec3::Zero());
    Step(0.25f);
    EXPECT_EQ(collector.Position(), back.target);
}

class HideAfterTimeTest : public TimedTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(HideAfterTimeTest, HidesWhenTimeOverSpeedHasRunDown) {
    const CountdownCase& c = GetParam();
    GameObject& flash = Make("ShotEffect");
    HideAfterTime& hide = flash.AddComponent<HideAfterTime>();
    hide.time = c.time;
    if (c.speed != 0.0f || c.time != 0.0f) hide.Begin(c.speed);
    for (int frame = 1; frame <= 20; ++frame) {
        Step(c.dt);
        EXPECT_EQ(flash.ActiveSelf(), c.endFrame == 0 || frame < c.endFrame) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HideAfterTimeTest,
    ::testing::Values(CountdownCase{0.3f, 2, 0.1f, 2},  // 0.15 s: gone after 0.2 s, not 0.1
                      CountdownCase{0.3f, 2, 0.15f, 1}, CountdownCase{0.5f, 1, 0.125f, 4},
                      CountdownCase{0.3f, 0, 0.1f, 0},    // speed 0: infinite
                      CountdownCase{0.0f, 0, 0.1f, 1}));  // never begun: first frame

TEST_F(TimedTest, HideAfterTimeReactivatedWithoutBeginHidesAgainAtOnce) {
    GameObject& flash = Make("ShotEffect");
    HideAfterTime& hide = flash.AddComponent<HideAfterTime>();
    hide.time = 0.2f;
    hide.Begin(1.0f);
    Step(0.25f);
    ASSERT_FALSE(flash.ActiveSelf());
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(hide.CurrentTime(), -0.05f) << "no steps while hidden";
    flash.SetActive(true);
    Step(0.01f);
    EXPECT_FALSE(flash.ActiveSelf());
}

// Shows a flash with a countdown in its step, as a gun does when it fires.
class FlashOnce : public Behaviour {
public:
    HideAfterTime* flash = nullptr;
    float speed = 1.0f;
    bool fired = false;
    void Update() override {
        if (fired || flash == nullptr) return;
        fired = true;
        flash->Object().SetActive(true);
        flash->Begin(speed);
    }
};

TEST_F(TimedTest, HideAfterTimeShownDuringAFrameIsDrawnOnceHoweverShortItsCountdown) {
    // A countdown of 0.3 / 20 = 0.015 s, shorter than the frame of 1/60 s. The flash is made after the gun,
    // so its step runs after the gun's in the same frame (as a gun's child effect does).
    FlashOnce& gun = Make("Gun").AddComponent<FlashOnce>();
    GameObject& effect = Make("ShotEffect");
    HideAfterTime& hide = effect.AddComponent<HideAfterTime>();
    hide.time = 0.3f;
    Step(1.0f / 60.0f);  // hides itself: never begun
    ASSERT_FALSE(effect.ActiveSelf());
    gun.flash = &hide;
    gun.speed = 20.0f;
    Step(1.0f / 60.0f);
    EXPECT_TRUE(effect.ActiveSelf()) << "shown in this frame, so drawn after it";
    EXPECT_LT(hide.CurrentTime(), 0.0f) << "the countdown itself runs as set";
    Step(1.0f / 60.0f);
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(TimedTest, DestroyAfterTimeTestsBeforeItSubtracts) {
    DestroyAfterTime& timer = Make("Effect").AddComponent<DestroyAfterTime>();
    timer.time = 0.05f;
    const ObjectHandle object = timer.Object().GetHandle();
    const float expected[] = {0.03f, 0.01f, -0.01f};
    for (float left : expected) {
        Step(0.02f);
        ASSERT_TRUE(object);
        EXPECT_NEAR(timer.time, left, 1e-6f);
    }
    Step(0.02f);
    EXPECT_FALSE(object);

    const ObjectHandle instant = Make("Instant").AddComponent<DestroyAfterTime>().Object().GetHandle();
    Step(0.02f);
    EXPECT_FALSE(instant);
}

TEST_F(TimedTest, CountdownsStandStillAtTimeScaleZero) {
    DestroyAfterTime& timer = Make("Effect").AddComponent<DestroyAfterTime>();
    timer.time = 0.05f;
    world.SetTimeScale(0.0f);
    Step(0.5f, 10);
    EXPECT_TRUE(timer.Object().IsAlive());
    EXPECT_FLOAT_EQ(timer.time, 0.05f);
}

// Fading and Disappear share the fade rule: subtract, colour, then test.
template <class T>
class FadeTest : public TimedTest {};

using FadeKinds = ::testing::Types<std::pair<Fading, Text>, std::pair<Disappear, SpriteRenderer>>;
TYPED_TEST_SUITE(FadeTest, FadeKinds);

TYPED_TEST(FadeTest, AlphaFallsLinearlyThenTheObjectIsDestroyed) {
    using Fader = typename TypeParam::first_type;
    using Target = typename TypeParam::second_type;
    GameObject& label = this->Make("Label");
    Target& surface = label.AddComponent<Target>();
    surface.color = {0.1f, 0.2f, 0.3f, 1.0f};  // the template's own colour, shown before the first frame
    Fader& fade = label.AddComponent<Fader>();
    fade.baseColor = {1.0f, 0.5f, 0.25f, 0.5f};  // alpha 0.5 changes nothing
    fade.time = 3.0f;
    const ObjectHandle object = label.GetHandle();
    fade.time = 1.0f;  // the creator's change right after creation sets the fade length
    for (float alpha : {0.75f, 0.5f, 0.25f}) {
        this->Step(0.25f);
        ASSERT_TRUE(object);
        EXPECT_EQ(surface.color, (ColorRGBA{1.0f, 0.5f, 0.25f, alpha}));
    }
    this->Step(0.25f);
    EXPECT_FALSE(object);
}

TEST_F(TimedTest, FadingWithTimeZeroIsDestroyedInItsFirstFrame) {
    GameObject& label = Make("Label");
    label.AddComponent<Text>();
    label.AddComponent<Fading>().time = 0.0f;
    const ObjectHandle object = label.GetHandle();
    Step(0.1f);
    EXPECT_FALSE(object);
}

TEST_F(TimedTest, ForeverRotateTurnsAboutItsOwnAxes) {
    GameObject& fan = Make("Fan");
    fan.SetRotation(Quat::Euler(90, 0, 0));  // own y axis is world +z
    fan.AddComponent<ForeverRotate>().angularVelocity = {0, 90, 0};
    Step(0.25f, 4);
    EXPECT_TRUE(Near(fan.Rotation(), Quat::Euler(90, 0, 0) * Quat::Euler(0, 90, 0), 1e-5f));
    EXPECT_TRUE(Near(fan.Up(), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(fan.Forward(), {1, 0, 0}, 1e-5f));
    const Quat before = fan.Rotation();
    world.SetTimeScale(0.0f);
    Step(0.25f, 4);
    EXPECT_EQ(fan.Rotation(), before);
}

// Spinners of many speeds, updated in turn: a few kinds again and again, then more kinds than the turns
// they share are kept for. Each ends bit for bit where it would spinning alone.
TEST_F(TimedTest, SpinnersOfManySpeedsTurnAsEachWouldAlone) {
    const auto spun = [](const Vec3& newVelocity) {
        Quat rotation = Quat::Euler(10, 20, 30);
        for (int i = 0; i < 30; ++i) rotation = (rotation * Quat::Euler(newVelocity * 0.05f)).Normalized();
        return rotation;
    };
    std::vector<std::pair<GameObject*, Vec3>> spinners;
    for (int kind : {0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}) {
        GameObject& each = Make("Spinner");
        each.SetRotation(Quat::Euler(10, 20, 30));
        const Vec3 velocity{kind % 3 == 0 ? 540.0f : 0.0f, 40.0f * static_cast<float>(kind),
                            kind % 2 == 0 ? -160.0f : 0.0f};
        each.AddComponent<ForeverRotate>().angularVelocity = velocity;
        spinners.emplace_back(&each, velocity);
    }
    Step(0.05f, 30);
    for (const auto& [spinner, velocity] : spinners) {
        EXPECT_EQ(spinner->Rotation(), spun(velocity)) << velocity.y;
    }
}

}  // namespace
