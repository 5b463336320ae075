#include "combat/gun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "behaviours/fading.h"
#include "behaviours/hide_after_time.h"
#include "behaviours/local_move.h"
#include "behaviours/move.h"
#include "combat/laser_effect.h"
#include "combat/monster.h"
#include "core/algorithm.h"
#include "game/gameplay_manager.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/mesh_renderer.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

constexpr int32_t kGrenadeLauncherId = 8;
constexpr float kMaxPitch = 3.0f;
constexpr float kExplosionPitch = 1.296454f;
constexpr float kLaserSparkPeriod = 0.05f;
constexpr float kLabelRise = 64.0f;
constexpr int32_t kCapScale = 100000;

// The integer part of a non-negative float as a big integer, exact at any size: the speed cap's factor
// grows past the 32-bit range once a speed level is in the hundreds of millions.
BigInteger TruncatedToBig(float newValue) {
    if (!(newValue >= 1.0f)) return BigInteger(0);
    if (newValue < 2147483648.0f) return BigInteger(static_cast<int32_t>(newValue));
    int exponent = 0;
    const float mantissa = std::frexp(newValue, &exponent);  // newValue = mantissa * 2^exponent
    BigInteger::Value whole = static_cast<int64_t>(std::ldexp(mantissa, 24));
    whole <<= static_cast<unsigned>(exponent - 24);
    return BigInteger(whole);
}

int32_t PositionOf(const std::vector<int32_t>& newOrder, int32_t newId) {
    auto found = std::find(newOrder.begin(), newOrder.end(), newId);
    return found == newOrder.end() ? -1 : static_cast<int32_t>(found - newOrder.begin());
}

// (rank + 1) / count: 1 for the top of an order, 1 / count for its bottom.
float RankFactor(int32_t newRank, int newCount) {
    if (newCount <= 0) return 0.0f;
    return static_cast<float>(newRank + 1) / static_cast<float>(newCount);
}

}  // namespace

void Gun::Awake() {
    animator = Object().GetComponent<Animator>();
    shootEffect = Object().GetComponentInChildren<HideAfterTime>(true);
    audioSource = Object().GetComponent<AudioSource>();
}

void Gun::UpgradeSpeed(float newSpeed) {
    speed = newSpeed;
    realSpeed = std::min(newSpeed, kSpeedCap);
    // A speed of zero or less (or not a number) would give an endless or negative period: such a gun rests.
    prepareTime = realSpeed > 0.0f ? 1.0f / realSpeed : 0.0f;
    if (animator) animator->speed = realSpeed;
    UpgradePower(power);
    UpgradeIncome(income);
}

void Gun::UpgradePower(const BigInteger& newPower) {
    power = newPower;
    realPower = RealAmount(newPower);
}

void Gun::UpgradeIncome(const BigInteger& newIncome) {
    income = newIncome;
    realIncome = RealAmount(newIncome);
}

BigInteger Gun::RealAmount(const BigInteger& newAmount) const {
    // Speed beyond the cap becomes extra damage and income: amount × speed / realSpeed, read to 5 decimals.
    if (!(realSpeed > 0.0f)) return newAmount;
    const float factor = (speed / realSpeed) * static_cast<float>(kCapScale);
    return newAmount * TruncatedToBig(factor) / BigInteger(kCapScale);
}

void Gun::Update() {
    if (!(prepareTime > 0.0f)) return;
    currentPrepareTime -= DeltaTime();
    while (currentPrepareTime <= 0.0f) {
        const float next = currentPrepareTime + prepareTime;
        // A frame so long that one period no longer changes the float would never end the loop.
        if (next == currentPrepareTime)
            currentPrepareTime = prepareTime;
        else
            currentPrepareTime = next;
        Shoot();
    }
}

void Gun::Shoot() {
    GameplayManager* controller = GameplayManager::Instance.Get();
    Monster* target = controller ? controller->monster.Get() : nullptr;
    if (!target || target->currentHealth <= BigInteger(0)) {
        StopSound();
        return;
    }
    SaveSystem::PlayerData.money += realIncome;
    Fire();
    target->ApplyDamage(realPower, Object().Forward());
    PlayShotSound();
    ShowLabels();
}

void Gun::StopSound() {
    if (audioSource) audioSource->Stop();
    if (id == kGrenadeLauncherId) {
        if (AudioSource* explosion = ExplosionAudio()) explosion->Stop();
    }
}

void Gun::Fire() {
    const float effectShare = shootEffect ? shootEffect->time : 0.0f;
    switch (type) {
        case 0:
            FireProjectile();
            if (animator) animator->Play("Shoot", 0, 0.0f);
            if (shootEffect) {
                shootEffect->Object().SetActive(true);
                shootEffect->Begin(realSpeed);
            }
            break;
        case 1:
            FireLobbed();
            break;
        case 2:
            FireProjectile();
            if (animator) animator->Play("Shoot", 0, 0.0f);
            ShowEffect((1.0f - effectShare) / realSpeed);
            break;
        default:
            if (animator) animator->Play("Shoot", 0, 0.0f);
            ShowEffect((1.0f - effectShare) / realSpeed);
            break;
    }
}

void Gun::FireProjectile() {
    GameObject* shot = MissileObject(0);
    if (!shot) return;
    shot->SetPosition(Object().Position());
    shot->LookAlong(Object().Forward());
    if (auto* mover = shot->GetComponent<Move>()) mover->Begin();
}

void Gun::FireLobbed() {
    if (missiles.empty()) return;
    World& world = GetWorld();
    const int index = world.GetRandom().Range(0, static_cast<int>(missiles.size()));
    GameObject* shot = MissileObject(static_cast<size_t>(index));
    if (!shot) return;
    shot->SetPosition(Object().Position());
    if (const Camera* camera = world.MainCamera()) {
        shot->LookAlong(camera->Object().Position() - shot->Position());
    }
    if (auto* mover = shot->GetComponent<Move>(); mover && !mover->targets.empty()) {
        const float a = world.GetRandom().Range(-1.0f, 1.0f);
        const float b = world.GetRandom().Range(-1.0f, 1.0f);
        mover->targets[0] += Vec3{a, 0.0f, b}.Normalized() * 0.5f;
        mover->Begin();
    }
}

GameObject* Gun::MissileObject(size_t newIndex) const {
    if (newIndex >= missiles.size() || missiles[newIndex].path.empty()) return nullptr;
    return GetWorld().Instantiate(missiles[newIndex].path);
}

void Gun::ShowEffect(float newTime) {
    // Beam or body flash for the first part of the shot period, then the shot effect for the rest.
    Handle<SkinnedMeshRenderer> body;
    const uint32_t shot = ++effectShot;
    if (type == 2) {
        body = Object().GetComponentInChildren<SkinnedMeshRenderer>();
        if (body && body->materials.size() >= 2) body->materials[0] = body->materials[1];
    } else if (!missiles.empty() && missiles[0].object) {
        missiles[0].object->SetActive(true);
    }
    StartRoutine().Wait(newTime).Then([this, body, shot] {
        const bool latest = shot == effectShot;
        if (type == 2) {
            if (body && latest)
                body->SetMaterial(GetWorld().GetResources().LoadMaterial("Materials/EmissiveColor"));
        } else if (latest && !missiles.empty() && missiles[0].object) {
            missiles[0].object->SetActive(false);
        }
        if (!shootEffect) return;
        shootEffect->Object().SetActive(true);
        shootEffect->Begin(realSpeed);
        if (type != 2) {
            if (auto* laser = shootEffect->Object().GetComponent<LaserEffect>())
                laser->time = kLaserSparkPeriod / realSpeed;
        }
    });
}

void Gun::PlayShotSound() {
    if (!audioSource) return;
    const GameplayManager* controller = GameplayManager::Instance.Get();
    const int32_t rank = controller ? PositionOf(controller->powerIds, id) : -1;
    const int owned = SaveSystem::PlayerData.powerLevels ? SaveSystem::PlayerData.powerLevels->Count() : 0;
    if (type != 1) audioSource->pitch = std::min(audioLength * realSpeed, kMaxPitch);
    const float pitch = audioSource->pitch;
    // A pitch of 0 would divide by zero; such a sound plays at its rank's volume.
    const float lengthFactor = pitch > 0.0f ? std::min(std::sqrt(audioLength / pitch), 1.0f) : 1.0f;
    audioSource->volume = RankFactor(rank, owned) * lengthFactor;
    if (type >= 2) {
        if (AudioSource* effect = ShootEffectAudio()) {
            effect->pitch = audioSource->pitch;
            effect->volume = audioSource->volume;
        }
    }
    if (!audioSource->IsPlaying()) audioSource->Play();
    if (id == kGrenadeLauncherId) {
        if (AudioSource* explosion = ExplosionAudio()) {
            explosion->pitch = audioSource->pitch * kExplosionPitch;
            explosion->volume = audioSource->volume;
            if (!explosion->IsPlaying()) explosion->Play();
        }
    }
}

AudioSource* Gun::ExplosionAudio() const {
    GameObject* explosion = Object().Find("Explosion");
    return explosion ? explosion->GetComponent<AudioSource>() : nullptr;
}

AudioSource* Gun::ShootEffectAudio() const {
    return shootEffect ? shootEffect->Object().GetComponent<AudioSource>() : nullptr;
}

void Gun::ShowLabels() {
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (!controller) return;
    const PlayerData& record = SaveSystem::PlayerData;
    const Vec3 position = Object().Position();
    const Vec3 forward = Object().Forward();
    const Vec3 lift = Vec3::Up() * 0.5f;
    const int powerCount = record.powerLevels ? record.powerLevels->Count() : 0;
    const int incomeCount = record.incomeLevels ? record.incomeLevels->Count() : 0;
    ShowLabel("UIs/DamageText", position + forward * 0.5f + lift,
              RankFactor(PositionOf(controller->powerIds, id), powerCount),
              powerText.Of(power));
    ShowLabel("UIs/MoneyText", position - forward * 0.5f + lift,
              RankFactor(PositionOf(controller->incomeIds, id), incomeCount),
              "+" + incomeText.Of(income));
}

void Gun::ShowLabel(const char* newPath, const Vec3& newWorldPoint, float newScale, std::string newText) {
    World& world = GetWorld();
    const GameplayManager* controller = GameplayManager::Instance.Get();
    GameObject* label = world.Instantiate(newPath);
    if (!label) return;
    // The template's scale is in interface units: keep it as the local scale under the interface root, so
    // the label has the same size on every screen (parenting alone would keep its size in pixels).
    const Vec3 templateScale = label->LocalScale();
    GameObject* interfaceRoot = controller ? controller->worldInterface.Get() : nullptr;
    if (const Camera* camera = world.MainCamera()) {
        // Its place and scale are set here: only its turn needs keeping through the move.
        const Quat turn = label->Rotation();
        label->SetParent(interfaceRoot, false);
        label->SetRotation(turn);
        label->SetPosition(camera->WorldToScreenPoint(newWorldPoint));
    } else {
        label->SetParent(interfaceRoot, true);
    }
    label->SetLocalScale(templateScale * newScale);
    // The label's own text comes first in hierarchy order; only a label made otherwise needs the walk.
    Text* text = label->GetComponent<Text>();
    if (!text) text = label->GetComponentInChildren<Text>(true);
    if (text) text->text = std::move(newText);
    if (auto* mover = label->GetComponent<LocalMove>()) {
        mover->targets.push_back(label->LocalPosition() + Vec3::Up() * kLabelRise);
        mover->velocity *= realSpeed;
    }
    if (auto* fader = label->GetComponent<Fading>()) fader->time = prepareTime;
}
