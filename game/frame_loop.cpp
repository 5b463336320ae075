// The per-frame routine: collector, boss countdown, money display, save, sky.

#include "behaviours/local_resize.h"
#include "behaviours/move_after_time.h"
#include "core/algorithm.h"
#include "core/data.h"
#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "game/widget_access.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

// Runs one frame by reading touch input and the shared progress record and writing the results to
// the scene and its widgets. The countdown can fail the boss and lower the level, so it runs
// before the save, which then sees the new level. Shop flags are refreshed once per frame, which
// is why the purchase handlers compare money and price again.
void GameplayManager::Update() {
    MoveCollector();
    StepBossCountdown();
    UpdateMoney();
    SaveSystem::Save();
    TurnSky();
}

void GameplayManager::MoveCollector() {
    World& world = GetWorld();
    const Input& input = world.GetInput();
    if (input.TouchCount() < 1 || input.GetTouch(0).phase != TouchPhase::Began) return;
    const Camera* camera = world.MainCamera();
    if (!camera || !collector) return;
    const Vec2 point = input.GetTouch(0).position;
    RaycastHit hit;
    if (!world.GetPhysics().Raycast(world, camera->ScreenPointToRay(Vec3{point.x, point.y, 0.0f}), hit))
        return;
    collector->Object().SetPosition(hit.point);
    collector->Begin();
    if (feedback) feedback->FloorTapped();
}

void GameplayManager::UpdateMoney() {
    const BigInteger& money = SaveSystem::PlayerData.money;
    SetText(moneyText, Algorithm::AbbreviationOfNumber(money));
    const std::vector<GunData>& table = Data::GunDatas();
    // The count of owned guns is also the table row of the next one for sale: with 3 owned, rows 0
    // to 2 are taken and row 3 sets the price.
    if (guns.size() < table.size()) SetInteractable(buyButton, money >= table[guns.size()].price);
    if (buyButton) {
        // The pulse follows the flag as it now stands, also when all guns are owned and it was left alone.
        const bool pulse = buyButton->interactable;
        if (auto* resize = buyButton->Object().GetComponent<LocalResize>()) resize->enabled = pulse;
        // A pulse stopped midway would leave the button at an odd size.
        if (!pulse) buyButton->Object().SetLocalScale(Vec3::One());
    }
    // UpdateUpgrade works out these prices only when a gun is owned.
    if (!guns.empty()) {
        SetInteractable(powerButton, money >= powerPrice);
        SetInteractable(speedButton, money >= speedPrice);
        SetInteractable(incomeButton, money >= incomePrice);
    }
}

void GameplayManager::TurnSky() {
    World& world = GetWorld();
    if (auto sky = world.Skybox()) sky->SetFloat("_Rotation", world.Time());
}
