#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/fixture.h"
#include "core/algorithm.h"
#include "platform/sprite_renderer.h"

namespace {

class MonsterTest : public CombatFixture {
protected:
    // A monster of level newLevel and ordinal newSpawnQuantity, from the given base health.
    Monster& Spawn(int32_t newLevel, int32_t newSpawnQuantity, int64_t newBasicHealth,
                   int64_t newBossHealth = 0) {
        PlayerData& record = SaveSystem::PlayerData;
        record.level = newLevel;
        record.spawnQuantity = newSpawnQuantity;
        record.basicHealth = BigInteger(newBasicHealth);
        record.basicBossHealth = BigInteger(newBossHealth);
        return SpawnMonster();
    }

    std::vector<GameObject*> Roots(const std::string& newName) const {
        std::vector<GameObject*> found;
        for (GameObject* root : world.Roots()) {
            if (root->IsAlive() && root->name == newName) found.push_back(root);
        }
        return found;
    }

    const Vec3 kShot = Vec3{0.0f, -0.5f, -1.25f}.Normalized();
};

struct HealthCase {
    int32_t level;
    int32_t spawnQuantity;
    int64_t basicHealth;
    int64_t basicBossHealth;
    int64_t fullHealth;
};

class MonsterHealthTest : public MonsterTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(MonsterHealthTest, FullHealthFollowsTheLevelAndTheOrdinal) {
    const HealthCase& c = GetParam();
    Monster& monster = Spawn(c.level, c.spawnQuantity, c.basicHealth, c.basicBossHealth);
    EXPECT_EQ(monster.FullHealth(), BigInteger(c.fullHealth));
    EXPECT_EQ(monster.currentHealth, BigInteger(c.fullHealth));
    EXPECT_FLOAT_EQ(controller->healthBar->fillAmount, 1.0f);
    EXPECT_EQ(controller->healthText->text, Algorithm::AbbreviationOfNumber(BigInteger(c.fullHealth)));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterHealthTest,
                         ::testing::Values(HealthCase{1, 1, 100, 0, 100}, HealthCase{1, 10, 100, 0, 190},
                                           HealthCase{3, 2, 15, 0, 16}, HealthCase{10, 1, 5, 100, 1000},
                                           HealthCase{10, 2, 5, 100, 1100}));

TEST_F(MonsterTest, StartsTurnedBetweenZeroAndMinusNinetyDegreesAndStoresItsRestPose) {
    Monster& monster = Spawn(1, 1, 100);
    auto* rotate = monster.Object().GetComponent<Rotate>();
    ASSERT_EQ(rotate->targets.size(), 2u);
    const float y = monster.Object().EulerAngles().y;
    EXPECT_TRUE(y >= 270.0f - 1e-3f || y <= 1e-3f) << y;
    EXPECT_TRUE(Near(Quat::Euler(rotate->targets[1]), monster.Object().Rotation()));
}

TEST_F(MonsterTest, TinyHitMovesNothingButRefreshesTheHealthDisplay) {
    Monster& monster = Spawn(1, 1, 100000);
    monster.ApplyDamage(1, kShot);
    EXPECT_EQ(monster.currentHealth, BigInteger(99999));
    EXPECT_FALSE(monster.Object().GetComponent<Rotate>()->Started());
    EXPECT_TRUE(Roots("Blood").empty());
    EXPECT_EQ(controller->healthText->text, "99.9K");
    EXPECT_NEAR(controller->healthBar->fillAmount, 0.999f, 1e-6f);
}

TEST_F(MonsterTest, HitLeansTheMonsterAwayAndBleedsByTheRatio) {
    Monster& monster = Spawn(1, 1, 100);
    monster.ApplyDamage(50, kShot);  // ratio 0.5: a lean of 45 degrees toward the shot
    const Vec3 flat = Algorithm::RemoveY(kShot).Normalized();
    EXPECT_TRUE(Near(monster.UpTarget(), (Vec3::Up() + flat).Normalized(), 1e-5f));
    auto* rotate = monster.Object().GetComponent<Rotate>();
    EXPECT_TRUE(rotate->Started());
    const Vec3 leanedUp = Quat::Euler(rotate->targets[0]) * Vec3::Up();
    EXPECT_TRUE(Near(leanedUp, monster.UpTarget(), 1e-4f));
    const auto blood = Roots("Blood");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_NEAR(blood[0]->GetComponent<SpriteRenderer>()->size.x, 2.0f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Vec3::Distance(blood[0]->Position(), Vec3::Up() - kShot * 0.5f), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(controller->healthBar->fillAmount, 0.5f);
    EXPECT_EQ(controller->healthText->text, "50");
}

TEST_F(MonsterTest, BossHitOfAFifthKnocksItFlatWithoutBlood) {
    Monster& monster = Spawn(10, 1, 5, 100);  // full health 1000, divisor 200
    monster.ApplyDamage(200, kShot);
    EXPECT_EQ(monster.currentHealth, BigInteger(800));
    EXPECT_TRUE(Near(monster.UpTarget(), Vec3::Up()));
    EXPECT_TRUE(Roots("Blood").empty());
    auto* rotate = monster.Object().GetComponent<Rotate>();
    EXPECT_TRUE(rotate->Started());
    const Vec3 lyingUp = Quat::Euler(rotate->targets[0]) * Vec3::Up();
    EXPECT_TRUE(Near(lyingUp, Algorithm::RemoveY(kShot).Normalized(), 1e-4f));
    EXPECT_FLOAT_EQ(controller->healthBar->fillAmount, 0.8f);  // over the full health, not the fifth
}

TEST_F(MonsterTest, ZeroDamageIsHarmless) {
    Monster& monster = Spawn(1, 1, 100);
    monster.ApplyDamage(0, kShot);
    EXPECT_EQ(monster.currentHealth, BigInteger(100));
    EXPECT_FALSE(monster.Object().GetComponent<Rotate>()->Started());
}

TEST_F(MonsterTest, DeadMonsterIgnoresHits) {
    Monster& monster = Spawn(1, 1, 100);
    monster.ApplyDamage(100, kShot);
    controller->healthText->text = "marker";
    const int pickups = static_cast<int>(Roots("Money").size());
    monster.ApplyDamage(100, kShot);
    EXPECT_EQ(monster.currentHealth, BigInteger(0));
    EXPECT_EQ(controller->healthText->text, "marker");
    EXPECT_EQ(static_cast<int>(Roots("Money").size()), pickups);
}

TEST_F(MonsterTest, DeathThrowsItAlongTheFlatShotAndLaysItDown) {
    Monster& monster = Spawn(1, 1, 100);
    const Vec3 shot = Vec3{0.6f, -3.0f, 0.8f};
    monster.ApplyDamage(1000, shot);
    auto* move = monster.Object().GetComponent<Move>();
    EXPECT_TRUE(Near(move->targets[0], Vec3{0.9f, 0.0f, 1.2f}));
    EXPECT_FLOAT_EQ(move->velocity, 3.0f);
    EXPECT_TRUE(move->Started());
    auto* rotate = monster.Object().GetComponent<Rotate>();
    EXPECT_EQ(rotate->targets.size(), 1u);  // the rest pose is gone: it stays down
    EXPECT_TRUE(Near(Quat::Euler(rotate->targets[0]) * Vec3::Up(), Vec3{0.6f, 0.0f, 0.8f}, 1e-4f));
    EXPECT_FLOAT_EQ(controller->healthBar->fillAmount, 0.0f);
    EXPECT_EQ(controller->healthText->text, "Dead");
    EXPECT_EQ(Roots("Blood").size(), 1u);
}

struct DropCase {
    int32_t level;
    int64_t basicHealth;
    int64_t basicBossHealth;
    size_t count;
    int64_t value;
};

class MonsterDropTest : public MonsterTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MonsterDropTest, DropsItsShareOfThreeTenthsOfItsHealth) {
    const DropCase& c = GetParam();
    Monster& monster = Spawn(c.level, 1, c.basicHealth, c.basicBossHealth);
    monster.ApplyDamage(monster.FullHealth(), kShot);
    const auto pickups = Roots("Money");
    ASSERT_EQ(pickups.size(), c.count);
    for (GameObject* pickup : pickups) {
        EXPECT_EQ(pickup->GetComponent<Money>()->value, BigInteger(c.value));
        EXPECT_LE(Vec3::Distance(pickup->Position(), Vec3{0.0f, 1.5f, 0.0f}), 0.5f + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterDropTest,
                         ::testing::Values(DropCase{4, 1000, 0, 1, 300}, DropCase{5, 1000, 0, 3, 100},
                                           DropCase{7, 1000, 0, 3, 100}, DropCase{7, 999, 0, 3, 99},
                                           DropCase{10, 5, 100, 10, 30}, DropCase{1, 3, 0, 1, 0}));

struct DisappearCase {
    const char* name;
    int32_t level;
    int32_t spawnQuantity;
    bool completeAtHit;
    bool completeDisplay;
    float fill;  // expected level-bar fill afterwards (when the bar stays)
};

class MonsterDisappearTest : public MonsterTest, public ::testing::WithParamInterface<DisappearCase> {};

TEST_P(MonsterDisappearTest, HalfASecondAfterDeathItCountsItselfAndMovesTheLevelOn) {
    const DisappearCase& c = GetParam();
    controller->levelBar->fillAmount = 0.42f;
    controller->sceneText->text = "Infected City";
    controller->timeText->text = "12.3 sec";
    Monster& monster = Spawn(c.level, c.spawnQuantity, 100, 100);
    const Handle<Monster> dying = &monster;
    monster.ApplyDamage(BigInteger(1000000), kShot);
    EXPECT_EQ(SaveSystem::PlayerData.levelComplete, c.completeAtHit);
    Step(0.25f);
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, c.spawnQuantity);
    EXPECT_TRUE(monster.Object().IsAlive());
    Step(0.25f);
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, c.spawnQuantity + 1);
    EXPECT_FALSE(controller->monster);
    EXPECT_FALSE(dying);
    EXPECT_EQ(levelButton->ActiveSelf(), c.completeDisplay);
    EXPECT_EQ(levelBarRoot->ActiveSelf(), !c.completeDisplay);
    if (c.completeDisplay) {
        EXPECT_EQ(controller->sceneText->text, "");
        EXPECT_EQ(controller->timeText->text, "");
    } else {
        EXPECT_EQ(controller->sceneText->text, "Infected City");
        EXPECT_FLOAT_EQ(controller->levelBar->fillAmount, c.fill);
    }
    // The next monster comes 0.1 s later, of the new ordinal.
    Step(0.1f, 2);
    EXPECT_FALSE(dying);
    ASSERT_TRUE(controller->monster);
    EXPECT_GT(controller->monster->currentHealth, BigInteger(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterDisappearTest,
                         ::testing::Values(DisappearCase{"First", 1, 1, false, false, 0.1f},
                                           DisappearCase{"Fifth", 2, 5, false, false, 0.5f},
                                           DisappearCase{"Ninth", 3, 9, false, false, 0.9f},
                                           DisappearCase{"Tenth", 3, 10, true, true, 0.0f},
                                           DisappearCase{"AfterComplete", 3, 11, false, false, 0.42f},
                                           DisappearCase{"Boss", 10, 1, true, true, 0.0f},
                                           DisappearCase{"AfterBoss", 10, 2, false, false, 0.42f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterTest, TheKillCountStopsAtThe32BitLimit) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    SaveSystem::PlayerData.levelComplete = true;
    Monster& monster = Spawn(3, top, 100);
    const Handle<Monster> dying = &monster;
    monster.ApplyDamage(BigInteger::FromDecimal("1" + std::string(30, '0')).value(), kShot);
    Step(0.25f, 2);
    EXPECT_FALSE(dying);
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, top);
    Step(0.1f, 2);
    ASSERT_TRUE(controller->monster);
    EXPECT_GT(controller->monster->currentHealth, BigInteger(0));
}

TEST_F(MonsterTest, KillAfterTheLevelIsCompleteKeepsTheFlag) {
    SaveSystem::PlayerData.levelComplete = true;
    Monster& monster = Spawn(3, 11, 100);
    monster.ApplyDamage(BigInteger(1000000), kShot);
    Step(0.25f, 2);
    EXPECT_TRUE(SaveSystem::PlayerData.levelComplete);
    EXPECT_EQ(SaveSystem::PlayerData.spawnQuantity, 12);
    EXPECT_FALSE(levelButton->ActiveSelf());  // no display change after the level-complete one
}

TEST_F(MonsterTest, UpTargetRelaxesToUprightAndStandsStillInFramesOfZero) {
    Monster& monster = Spawn(1, 1, 1000);
    monster.ApplyDamage(500, kShot);
    const Vec3 leaned = monster.UpTarget();
    ASSERT_FALSE(Near(leaned, Vec3::Up(), 0.1f));
    Step(0.0f, 3);
    EXPECT_TRUE(Near(monster.UpTarget(), leaned));
    Step(0.1f);
    EXPECT_LT(Vec3::Distance(monster.UpTarget(), Vec3::Up()), Vec3::Distance(leaned, Vec3::Up()) - 0.1f);
    Step(0.1f, 10);
    EXPECT_TRUE(Near(monster.UpTarget(), Vec3::Up()));
    Step(0.0f);
    EXPECT_TRUE(Near(monster.UpTarget(), Vec3::Up()));
}

}  // namespace
