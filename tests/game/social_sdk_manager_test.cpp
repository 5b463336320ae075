/*
 * Checks how the manager component ties the social network SDK to the game. Adding the component
 * starts the SDK and reports a launch, and the SDK's hide and show events then stop and restart
 * game time.
 */
#include <gtest/gtest.h>

#include "game/social_sdk_manager.h"
#include "support/world_fixture.h"

namespace {

class SocialSdkManagerTest : public WorldFixture {};

TEST_F(SocialSdkManagerTest, CreationStartsTheSdkAndReportsOneLaunch) {
    Make("Social").AddComponent<SocialSdkManager>();
    EXPECT_TRUE(world.Social().IsInitialized());
    EXPECT_EQ(world.Social().Activations(), 1);
    EXPECT_TRUE(LogLines().empty());
    // A second manager finds the SDK ready and only reports the launch.
    Make("Social").AddComponent<SocialSdkManager>();
    EXPECT_EQ(world.Social().Activations(), 2);
}

TEST_F(SocialSdkManagerTest, FailedInitialisationWritesOneLogLineAndTheGameGoesOn) {
    // The failure has to be set before the component is added, because the SDK is started on
    // creation.
    world.Social().SetFailInit(true);
    Make("Social").AddComponent<SocialSdkManager>();
    EXPECT_EQ(world.Social().Activations(), 0);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("social network SDK"), std::string::npos);
    Step(0.5f);
    EXPECT_FLOAT_EQ(world.Time(), 0.5f);
}

TEST_F(SocialSdkManagerTest, HidingStopsGameTimeAndShowingRunsItAtScaleOne) {
    Make("Social").AddComponent<SocialSdkManager>();
    // A scale other than 1 shows that returning to the game sets the scale to 1 and does not
    // restore the earlier value.
    world.SetTimeScale(0.5f);
    world.Social().Hide();
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.0f);
    Step(1.0f, 3);
    EXPECT_FLOAT_EQ(world.Time(), 0.0f);
    world.Social().Show();
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(world.Time(), 1.0f);
}

TEST_F(SocialSdkManagerTest, HandlersOutliveTheirManagerSafely) {
    GameObject& holder = Make("Social");
    holder.AddComponent<SocialSdkManager>();
    holder.Destroy();
    // The manager is gone by the time Hide fires, so its handlers must cope without it.
    Step(0.1f);
    world.Social().Hide();
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);  // nobody is left to stop time
}

}  // namespace
