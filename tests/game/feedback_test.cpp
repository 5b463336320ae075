// The answers to the player that change no rule: the selected gun's name and ring, the first-time collect
// hint and its settings file, the notice panel, the purchase flash and the coin flight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "behaviours/bump.h"
#include "behaviours/flash.h"
#include "combat/gun.h"
#include "combat/money.h"
#include "game/feedback.h"
#include "game/fixture.h"
#include "game/tab_button.h"
#include "platform/widgets.h"
#include "progress/save_system.h"

namespace {

class FeedbackTest : public GameFixture {
protected:
    // Controller() dereferences GameplayManager::Instance, so this is for use after Play, which
    // checks that the instance exists.
    Feedback& Answers() const { return *Controller().feedback; }
    std::string SettingsPath() const { return directory + "/Settings.json"; }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Call it before Play when start-up has to see the text.
    void WriteSettings(const std::string& newText) const { std::ofstream(SettingsPath()) << newText; }
    // A coin dropped the way a dying monster drops it.
    Money& DropCoin() {
        GameObject* coin = world.Instantiate("GameObjects/Money");
        coin->SetPosition({0.3f, 0.2f, -0.4f});
        Answers().CoinDropped(coin->GetHandle());
        return *coin->GetComponent<Money>();
    }
    // A finger on the middle of the screen, which looks at the arena floor.
    void TapFloor() {
        // Each half of the tap gets its own frame: the first lets the game see the finger go down,
        // the second lets it see the release, so finger 0 is free for the next tap.
        world.GetInput().BeginTouch(0, {world.ScreenWidth() * 0.5f, world.ScreenHeight() * 0.45f});
        world.Frame(kFrame);
        world.GetInput().EndTouch(0);
        world.Frame(kFrame);
    }
};

TEST_F(FeedbackTest, NamesTheSelectedGunAndRingsIt) {
    Play(WithGuns(3));
    world.Frame(kFrame);
    GameObject* marker = world.Find("SelectionMarker");
    ASSERT_NE(marker, nullptr);
    // Counting down from 2 makes each case a real change of gun, so the ring has to move every
    // time. The label shows display text: the table's "SubmachineGun" appears as two words.
    const struct {
        int32_t id;
        const char* name;
    } cases[] = {{2, "Shotgun"}, {1, "Submachine Gun"}, {0, "Pistol"}};
    for (const auto& c : cases) {
        Controller().ReleaseSelectedTab();
        Controller().UpdateUpgrade(c.id);
        world.Frame(kFrame);
        EXPECT_EQ(TextAt("UpgradePart/GunName"), c.name);
        const Vec3 gun = Controller().Guns()[c.id]->Object().Position();
        EXPECT_TRUE(marker->ActiveInHierarchy()) << c.name;
        // Only x and z must match the gun; the height differs on purpose and is checked
        // separately.
        EXPECT_NEAR(marker->Position().x, gun.x, 1e-4f) << c.name;
        EXPECT_NEAR(marker->Position().z, gun.z, 1e-4f) << c.name;
        EXPECT_LT(marker->Position().y, gun.y) << c.name << ": the ring sits at the foot of the gun";
    }
}

TEST_F(FeedbackTest, AHeldTabSinksWithItsIcon) {
    Play(WithGuns(3));
    GameObject& tab = Controller().TabButtons()[0]->Object();
    Image& icon = *Controller().GunIcons()[0];
    // Touching the centre of the rectangle taken from the laid-out tab keeps the test independent
    // of the screen size and the layout.
    const Rect rect = tab.GetComponent<RectTransform>()->WindowRect();
    world.GetInput().BeginTouch(0, {rect.x + rect.width / 2, rect.y + rect.height / 2});
    world.Frame(kFrame);
    // Stops here if the touch missed the tab, because the icon checks that follow would then say
    // nothing about a held button.
    ASSERT_TRUE(tab.GetComponent<Button>()->IsPressed());
    EXPECT_LT(icon.Object().LocalScale().x, 1.0f);
    EXPECT_LT(icon.color.r, 1.0f);
    world.GetInput().EndTouch(0);
    world.Frame(kFrame);
    EXPECT_EQ(Controller().SelectedId(), 0) << "the touch selected the gun";
    EXPECT_FALSE(tab.GetComponent<Button>()->IsPressed());
    // Scale and colour must return to exactly 1, not close to it, so repeated presses cannot leave
    // the icon a little smaller or darker each time.
    EXPECT_EQ(icon.Object().LocalScale().x, 1.0f);
    EXPECT_EQ(icon.color.r, 1.0f);
}

TEST_F(FeedbackTest, NoGunNoNameAndNoRing) {
    Play(PlayerData());
    world.Frame(kFrame);
    EXPECT_EQ(TextAt("UpgradePart/GunName"), "");
    // The lookup by path still reaches the label while it is switched off, which is why its text
    // and its state can both be read.
    EXPECT_FALSE(UnderInterface("UpgradePart/GunName")->ActiveSelf());
    EXPECT_FALSE(world.Find("SelectionMarker"));  // inactive objects are not found
}

TEST_F(FeedbackTest, CollectHintShowsAfterAKillUntilTheFloorIsTapped) {
    Play(WithGuns(1));
    world.Frame(kFrame);
    EXPECT_FALSE(Answers().HintShowing());
    DropCoin();
    world.Frame(kFrame);
    ASSERT_TRUE(Answers().HintShowing());
    EXPECT_EQ(TextAt("Hint/Text"), "Tap to collect");
    EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "nothing is written before the hint did its job";

    TapFloor();
    EXPECT_FALSE(Answers().HintShowing());
    EXPECT_TRUE(Answers().Settings().collectHintShown);
    std::string message;
    // A second SettingsFile reads the folder again, which proves that the flag reached the disk
    // and not just the copy in memory.
    EXPECT_TRUE(SettingsFile(SettingsPath()).Load(message).collectHintShown) << message;
    // Saving must leave no temporary file behind. The search accepts any ending after
    // "Settings.json.tmp", so a name with a varying suffix is caught too.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        EXPECT_EQ(entry.path().filename().string().find("Settings.json.tmp"), std::string::npos)
            << entry.path();
    DropCoin();
    world.Frame(kFrame);
    EXPECT_FALSE(Answers().HintShowing()) << "shown once";
}

TEST_F(FeedbackTest, HintWaitsWhileNoCoinLies) {
    Play(WithGuns(1));
    Money& coin = DropCoin();
    world.Frame(kFrame);
    ASSERT_TRUE(Answers().HintShowing());
    // Claiming the only coin must hide the hint without marking it as shown, so the next coin can
    // bring it back.
    coin.Claim();
    world.Frame(kFrame);
    EXPECT_FALSE(Answers().HintShowing()) << "nothing left to point at";
    TapFloor();  // a tap with no hint on screen teaches nothing
    EXPECT_FALSE(Answers().Settings().collectHintShown);
    DropCoin();
    world.Frame(kFrame);
    EXPECT_TRUE(Answers().HintShowing());
}

TEST_F(FeedbackTest, RemembersTheHintAcrossStarts) {
    // The unknown key must be skipped without a log line, so a settings file with extra keys still
    // keeps the flag it holds.
    WriteSettings("{\"collectHintShown\": true, \"aKeyOfALaterVersion\": 3}\n");
    Play(WithGuns(1));
    DropCoin();
    world.Frame(kFrame);
    EXPECT_FALSE(Answers().HintShowing());
    EXPECT_TRUE(LogLines().empty());
}

// The parameter is the raw text of the settings file, and each value runs with its own fixture and
// folder.
class DamagedSettingsTest : public FeedbackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedSettingsTest, AreIgnoredWithAMessageAndNeverTouchTheSave) {
    // Two guns at level 4 differ from a new record, so a save that was reset or replaced would
    // show in the power levels.
    const PlayerData record = WithGuns(2, 4);
    WriteSettings(GetParam());
    Play(record);
    // Exactly one message is expected, and the assertion also guards the access to element 0 on
    // the next line.
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("Settings.json"), std::string::npos) << LogLines()[0];
    DropCoin();
    world.Frame(kFrame);
    EXPECT_TRUE(Answers().HintShowing()) << "the defaults hold";
    EXPECT_EQ(Saved().powerLevels, record.powerLevels);
    EXPECT_TRUE(SaveSystem::Notices().empty()) << "the save was read as it is";
    TapFloor();  // and the next write replaces the damaged file with a sound one
    std::string message;
    EXPECT_TRUE(SettingsFile(SettingsPath()).Load(message).collectHintShown);
    EXPECT_EQ(message, "");
}

// The cases fail at different depths: JSON cut off in the middle, valid JSON with an array at the
// top, a number where a boolean belongs, and bytes that are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsTest,
                         ::testing::Values("{\"collectHintShown\": tru", "[true]",
                                           "{\"collectHintShown\": 1}", "", "\xff\xfe{"));

TEST_F(FeedbackTest, PurchasesFlashTheirRowAndCoinsFlyToTheCounter) {
    PlayerData record = WithGuns(1);
    // Enough for both purchases below: the pistol's first speed upgrade costs 70 and the second
    // gun 5500, together 5570.
    record.money = BigInteger(1000000);
    Play(record);
    auto* flash = UnderInterface("UpgradePart/TabPart/UpgradeBackground/SpeedPart")->GetComponent<Flash>();
    ASSERT_NE(flash, nullptr);
    Controller().SpeedButton();
    EXPECT_GT(flash->TimeLeft(), 0.0f);
    Controller().BuyButton();
    // The new gun's tab is the first child of tabPart, so the lookup has to come after BuyButton.
    auto* tabFlash = Controller().tabPart->GetChild(0).GetComponent<Flash>();
    ASSERT_NE(tabFlash, nullptr);
    EXPECT_GT(tabFlash->TimeLeft(), 0.0f) << "the new gun's tab";

    // Taken after the purchases, so the difference measured below comes from the coin alone.
    const BigInteger before = SaveSystem::PlayerData.money;
    Money& coin = DropCoin();
    // Set by hand before the claim to make the expected payment known: the balance must grow by
    // exactly 7.
    coin.value = BigInteger(7);
    coin.Claim();
    EXPECT_EQ(SaveSystem::PlayerData.money, before + BigInteger(7)) << "paid at the claim, not on arrival";
    ASSERT_EQ(world.Find("FlyingCoin") != nullptr, true);
    auto* bump = UnderInterface("MenuPart/MoneyImage")->GetComponent<Bump>();
    ASSERT_NE(bump, nullptr);
    // The counter must stay still until the coin lands; a bump at the claim would come too early.
    EXPECT_FALSE(bump->IsPlaying());
    // Allows at most 60 frames, one second of game time, so a coin that does not land fails the
    // test instead of hanging it. The loop ends as soon as the coin is gone, while the bump is
    // still playing.
    for (int i = 0; i < 60 && world.Find("FlyingCoin"); ++i) world.Frame(kFrame);
    EXPECT_FALSE(world.Find("FlyingCoin")) << "the coin lands";
    EXPECT_TRUE(bump->IsPlaying()) << "the counter bumps as it lands";
}

}  // namespace
