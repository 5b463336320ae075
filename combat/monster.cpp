/*
 * Runs a monster from setting its health to its removal. Start derives health from the player
 * data; ApplyDamage then either kills through Die or tips the body and asks for a health refresh
 * at the end of the frame. Update eases the lean back to upright and, after death, counts down to
 * Disappear, which advances the spawn count and calls for a successor. That shared count ties the
 * steps together: health, level completion and the level bar are worked out from it.
 */
#include "combat/monster.h"

#include <cmath>
#include <limits>

#include "behaviours/move.h"
#include "behaviours/rotate.h"
#include "combat/money.h"
#include "core/algorithm.h"
#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "game/widget_access.h"
#include "platform/sprite_renderer.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kRelaxSpeed = 1.414f;
constexpr float kThrowDistance = 1.5f;
constexpr float kThrowVelocity = 3.0f;
const Vec3 kChest = {0.0f, 1.0f, 0.0f};

bool IsBossLevel() {
    return SaveSystem::PlayerData.level % 10 == 0;
}

// A unit vector from three draws in [-1, 1], drawn in the order x, y, z.
Vec3 RandomDirection(Random& newRandom) {
    const float a = newRandom.Range(-1.0f, 1.0f);
    const float b = newRandom.Range(-1.0f, 1.0f);
    const float c = newRandom.Range(-1.0f, 1.0f);
    return Vec3{a, b, c}.Normalized();
}

void FaceCamera(World& newWorld, GameObject& newObject) {
    if (const Camera* camera = newWorld.MainCamera()) {
        newObject.LookAlong(camera->Object().Position() - newObject.Position());
    }
}

}  // namespace

void Monster::Start() {
    const PlayerData& record = SaveSystem::PlayerData;
    // At count 1 a normal monster has 10/10 of the basic health, at count 10 it has 19/10; a boss
    // at count 1 has ten times the basic boss health. The sum is made in 64 bits, so a count at
    // the 32-bit limit doesn't overflow.
    const BigInteger ordinal(static_cast<int64_t>(record.spawnQuantity) + 9);
    if (!IsBossLevel())
        fullHealth = record.basicHealth * ordinal / BigInteger(10);
    else
        fullHealth = record.basicBossHealth * ordinal;
    currentHealth = fullHealth;

    const float turn = GetWorld().GetRandom().Range(0.0f, -90.0f);
    Object().SetRotation(Quat::Euler(0.0f, turn, 0.0f));
    rotate = Object().GetComponent<Rotate>();
    if (rotate) rotate->targets.push_back(Object().EulerAngles());  // the rest pose

    if (const GameplayManager* controller = GameplayManager::Instance.Get()) {
        SetFill(controller->healthBar, 1.0f);
        SetText(controller->healthText, Algorithm::AbbreviationOfNumber(fullHealth));
    }
}

void Monster::ApplyDamage(const BigInteger& newDamage, const Vec3& newDirection) {
    if (currentHealth <= BigInteger(0)) return;
    const Vec3 flat = Algorithm::RemoveY(newDirection).Normalized();
    currentHealth -= newDamage;
    if (currentHealth <= BigInteger(0)) {
        Die(flat);
        return;
    }
    // The full health is not copied for each hit: at high levels it has thousands of digits.
    const float ratio = IsBossLevel() ? Algorithm::Divide(newDamage, fullHealth / BigInteger(5))
                                      : Algorithm::Divide(newDamage, fullHealth);
    // On a boss, a hit worth 5% of full health gives 0.25. Zero is kept out because Lean divides
    // by the tangent, which is 0 there.
    if (ratio > 0.0f && ratio < 1.0f) {
        Lean(ratio, flat, newDirection);
    } else if (ratio == 1.0f) {
        TurnUpOnto(flat);  // knocked flat along the shot, then back up; no blood
    }
    healthChanged = true;
    GetWorld().RequestEndOfFrame(*this);
}

void Monster::EndOfFrame() {
    // A killing hit has shown "Dead" already.
    if (!healthChanged || currentHealth <= BigInteger(0)) return;
    healthChanged = false;
    RefreshHealthDisplay();
}

void Monster::Lean(float newRatio, const Vec3& newFlat, const Vec3& newDirection) {
    // Tilts an upright target by ratio times 90 degrees: 0.5 gives t = 1, equal parts up and flat,
    // so 45 degrees. Starting from the current upTarget lets quick hits add up.
    const float t = std::tan(newRatio * kHalfPi);
    upTarget = (upTarget / t + newFlat).Normalized();
    TurnUpOnto(upTarget);
    const Vec3 spot = kChest - newDirection * 0.5f + RandomDirection(GetWorld().GetRandom()) * 0.25f;
    // The root makes the splash area follow the ratio: 0.25 halves width and height, leaving a
    // quarter of the area.
    SplashBlood(spot, std::sqrt(newRatio), true);
}

void Monster::TurnUpOnto(const Vec3& newUp) {
    if (!rotate || rotate->targets.empty()) return;
    const Quat turn = Quat::FromToRotation(Object().Up(), newUp) * Object().Rotation();
    // Slot 0 holds the pose for the hit; the rest pose that Start appended stays behind it.
    rotate->targets[0] = turn.EulerAngles();
    rotate->Begin();
}

void Monster::SplashBlood(const Vec3& newPosition, float newSizeFactor, bool newResize) {
    World& world = GetWorld();
    GameObject* blood = world.Instantiate("Effects/Blood");
    if (!blood) return;
    blood->SetPosition(newPosition);
    FaceCamera(world, *blood);
    if (!newResize) return;
    if (auto* sprite = blood->GetComponentInChildren<SpriteRenderer>(true)) {
        sprite->size.x *= newSizeFactor;
        sprite->size.y *= newSizeFactor;
    }
}

void Monster::RefreshHealthDisplay() {
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (!controller) return;
    SetFill(controller->healthBar, Algorithm::Divide(currentHealth, fullHealth));
    SetText(controller->healthText, Algorithm::AbbreviationOfNumber(currentHealth));
}

void Monster::Die(const Vec3& newFlat) {
    PlayerData& record = SaveSystem::PlayerData;
    // The count still stands for this monster, as Disappear raises it later: the tenth of a normal
    // level or the first of a boss level completes it.
    if (record.spawnQuantity == (IsBossLevel() ? 1 : 10)) record.levelComplete = true;
    healthChanged = false;

    if (auto* mover = Object().GetComponent<Move>(); mover && !mover->targets.empty()) {
        mover->targets[0] = newFlat * kThrowDistance;
        mover->velocity = kThrowVelocity;
        mover->Begin();
    }
    if (rotate && !rotate->targets.empty()) {
        rotate->targets[0] =
            (Quat::FromToRotation(Object().Up(), newFlat) * Object().Rotation()).EulerAngles();
        // With the rest pose gone from the list, the body isn't turned back upright.
        if (rotate->targets.size() > 1) rotate->targets.erase(rotate->targets.begin() + 1);
        rotate->Begin();
    }
    if (const GameplayManager* controller = GameplayManager::Instance.Get()) {
        SetFill(controller->healthBar, 0.0f);
        SetText(controller->healthText, "Dead");
    }
    DropMoney();
    SplashBlood(kChest + RandomDirection(GetWorld().GetRandom()) * 0.25f, 1.0f, false);
}

void Monster::DropMoney() {
    World& world = GetWorld();
    Random& random = world.GetRandom();
    const int count = IsBossLevel() ? 10 : (SaveSystem::PlayerData.level < 5 ? 1 : 3);
    const GameplayManager* controller = GameplayManager::Instance.Get();
    // Multiplying before dividing loses less to rounding: 1000 health gives 300, so 100 for each
    // of three pickups, or 30 for each of a boss's ten.
    const BigInteger share = fullHealth * BigInteger(3) / BigInteger(10) / BigInteger(count);
    for (int i = 0; i < count; ++i) {
        GameObject* pickup = world.Instantiate("GameObjects/Money");
        if (!pickup) return;
        const Vec3 direction = RandomDirection(random);
        const float distance = random.Range(0.0f, 0.5f);
        pickup->SetPosition(Vec3::Up() * 1.5f + direction * distance);
        // Separate draws fix the order x, y, z; C++ leaves the order in which function arguments
        // are evaluated open.
        const float x = random.Range(0.0f, 360.0f);
        const float y = random.Range(0.0f, 360.0f);
        const float z = random.Range(0.0f, 360.0f);
        pickup->SetRotation(Quat::Euler(x, y, z));
        if (auto* money = pickup->GetComponent<Money>()) money->value = share;
        if (controller && controller->feedback) controller->feedback->CoinDropped(pickup->GetHandle());
    }
}

void Monster::Update() {
    const float dt = DeltaTime();
    // The timer test keeps Disappear from running twice.
    if (currentHealth <= BigInteger(0) && disappearTime > 0.0f) {
        disappearTime -= dt;
        if (disappearTime <= 0.0f) Disappear();
    }
    // upTarget heads straight for up at kRelaxSpeed units a second; a frame of 0 s (or an upright target)
    // leaves it where it is.
    const float distance = (upTarget - Vec3::Up()).Magnitude();
    // A fully flat target is 1.414 from up, so a 0.1 s frame moves it a tenth of the way.
    float k = Mathf::Clamp01(dt / (distance / kRelaxSpeed));
    if (std::isnan(k)) k = 0.0f;
    upTarget = (upTarget + (Vec3::Up() - upTarget) * k).Normalized();
}

void Monster::Disappear() {
    PlayerData& record = SaveSystem::PlayerData;
    // Stops at the 32-bit limit, as levels do: a wrap would make the next monster's health negative.
    if (record.spawnQuantity < std::numeric_limits<int32_t>::max()) record.spawnQuantity += 1;
    GameplayManager* controller = GameplayManager::Instance.Get();
    if (controller) {
        // The count has to be raised before this, since the new monster's health is worked out
        // from it.
        controller->SpawnMonster();
        const bool boss = IsBossLevel();
        if (!boss && record.spawnQuantity <= 10) {
            // After the third kill the count is 4 and the bar shows 0.3.
            SetFill(controller->levelBar, static_cast<float>(record.spawnQuantity - 1) / 10.0f);
        } else if (record.spawnQuantity == (boss ? 2 : 11)) {
            // Reached at exactly 11, or 2 on a boss level, so kills at higher counts don't
            // announce the level again.
            controller->ShowLevelComplete();
            if (controller->feedback) controller->feedback->LevelCompleted(controller->levelButton, boss);
        }
    }
    Object().Destroy();
}
