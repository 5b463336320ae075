#include "app/simulate/view.h"

#include <cstring>

#include "app/common/press_targets.h"
#include "combat/gun.h"
#include "combat/money.h"
#include "game/gameplay_manager.h"
#include "game/tab_button.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

// A coin this low, or this long on the floor, lies within the collector's reach of the ground under it.
constexpr float kRestingHeight = 1.0f;
constexpr float kRestingAge = 1.0f;

WidgetView ViewOf(const Button* newButton) {
    WidgetView view;
    if (newButton == nullptr) return view;
    view.shown = newButton->Object().ActiveInHierarchy();
    view.interactable = newButton->interactable;
    return view;
}

std::vector<GunView> GunsOf(const GameplayManager& newController) {
    const PlayerData& record = SaveSystem::PlayerData;
    std::vector<GunView> guns;
    const auto& owned = newController.Guns();
    for (size_t i = 0; i < owned.size(); ++i) {
        const Gun* gun = owned[i].Get();
        if (gun == nullptr) continue;
        const int index = static_cast<int>(i);
        GunView view;
        view.powerLevel =
            record.powerLevels && index < record.powerLevels->Count() ? (*record.powerLevels)[index] : 1;
        view.speedLevel =
            record.speedLevels && index < record.speedLevels->Count() ? (*record.speedLevels)[index] : 1;
        view.incomeLevel =
            record.incomeLevels && index < record.incomeLevels->Count() ? (*record.incomeLevels)[index] : 1;
        view.power = gun->power;
        view.speed = gun->speed;
        view.income = gun->income;
        guns.push_back(std::move(view));
    }
    return guns;
}

void AddPickups(const World& newWorld, GameView& newView) {
    const Camera* camera = newWorld.MainCamera();
    // Late in a run a kill is minutes apart: most looks find no pickup at all, and need not walk the scene.
    if (camera == nullptr || newWorld.SphereListenerCount() == 0) return;
    const float height = newWorld.ScreenHeight();
    for (const GameObject* root : newWorld.Roots()) {
        root->Walk(false, [&](const GameObject& each) {
            // A pickup's Money answers sphere contacts, so its object says so in its contact role: the
            // hundreds of objects without that are passed over without a component search.
            if ((each.ContactRole() & kListensToSpheres) == 0) return true;
            const Money* money = each.IsAlive() ? each.GetComponent<Money>() : nullptr;
            if (money == nullptr) return true;
            const Vec3 position = each.Position();
            if (position.y > kRestingHeight && money->TimeLeft() > Money::kLifeTime - kRestingAge)
                return true;
            const Vec3 screen = camera->WorldToScreenPoint(position);
            // Behind the camera, off the screen or under a widget: a finger there would miss or press a
            // button.
            if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > newWorld.ScreenWidth() ||
                screen.y > height || newWorld.WidgetAt({screen.x, screen.y}) != nullptr)
                return true;
            newView.pickups.push_back({screen.x, height - screen.y});
            return true;
        });
    }
}

}  // namespace

bool SameGun(const GunView& newA, const GunView& newB) {
    return newA.powerLevel == newB.powerLevel && newA.speedLevel == newB.speedLevel &&
           newA.incomeLevel == newB.incomeLevel &&
           std::memcmp(&newA.speed, &newB.speed, sizeof newA.speed) == 0 && newA.power == newB.power &&
           newA.income == newB.income;
}

GameView ReadGameView(const World& newWorld) {
    GameView view;
    view.time = newWorld.PreciseTime();
    const PlayerData& record = SaveSystem::PlayerData;
    view.level = record.level;
    view.levelComplete = record.levelComplete;
    view.money = record.money;
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (controller == nullptr) return view;
    view.guns = GunsOf(*controller);
    view.selected = controller->SelectedId();
    view.levelButton = ViewOf(PressTarget("LevelButton"));
    view.buyButton = ViewOf(controller->GetBuyButton().Get());
    view.powerButton = ViewOf(controller->GetPowerButton().Get());
    view.speedButton = ViewOf(controller->GetSpeedButton().Get());
    view.incomeButton = ViewOf(controller->GetIncomeButton().Get());
    const auto& tabs = controller->TabButtons();
    for (size_t t = 0; t < view.tabs.size() && t < tabs.size(); ++t) {
        const TabButton* tab = tabs[t].Get();
        if (tab == nullptr) continue;
        view.tabs[t].gun = tab->id;
        view.tabs[t].widget = ViewOf(tab->Object().GetComponent<Button>());
        const Image* image = tab->Object().GetComponent<Image>();
        // The selected tab is the one whose image ignores touches.
        view.tabs[t].selected = image != nullptr && !image->raycastTarget;
    }
    AddPickups(newWorld, view);
    return view;
}
