/*
 * Pays out a pickup by one of two triggers, its own countdown or a touch by an object with a
 * sphere collider. Both end in Claim, which adds the value to the player data first, then shows
 * whatever label, sound and feedback can be reached, and destroys the object last.
 */
#include "combat/money.h"

#include "behaviours/local_move.h"
#include "core/algorithm.h"
#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {
constexpr float kLabelRise = 64.0f;
}  // namespace

void Money::Update() {
    // Once the countdown has run out this returns early, so it claims at most once.
    if (!(time > 0.0f)) return;
    time -= DeltaTime();
    if (time <= 0.0f) Claim();
}

void Money::OnTriggerEnter(Collider& newOther) {
    if (HasSphereCollider(newOther.Object())) Claim();
}

void Money::Claim() {
    // Two contacts in one frame must not pay twice: a claimed pickup is already destroyed.
    if (!Object().IsAlive()) return;
    SaveSystem::PlayerData.money += value;
    World& world = GetWorld();
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (GameObject* label = world.Instantiate("UIs/MoneyText")) {
        label->SetParent(controller ? controller->worldInterface.Get() : nullptr, true);
        if (const Camera* camera = world.MainCamera()) {
            label->SetPosition(camera->WorldToScreenPoint(Object().Position() + Vec3::Up() * 0.5f));
        }
        label->SetLocalScale(Vec3::One());
        if (auto* text = label->GetComponentInChildren<Text>(true)) {
            text->text = "+" + Algorithm::AbbreviationOfNumber(value);
        }
        // The target is worked out from the label's local position, so parenting and placing have
        // to come first.
        if (auto* mover = label->GetComponent<LocalMove>()) {
            mover->targets.push_back(label->LocalPosition() + Vec3::Up() * kLabelRise);
        }
    }
    if (controller && controller->moneyAudio) controller->moneyAudio->Play();
    if (const Camera* camera = world.MainCamera(); camera && controller && controller->feedback)
        controller->feedback->CoinClaimed(camera->WorldToScreenPoint(Object().Position()));
    Object().Destroy();
}
