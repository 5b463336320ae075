// The upgrade panel: paging the gun tabs, buying guns and raising their power, speed and income.

#include <algorithm>
#include <limits>
#include <string>

#include "combat/gun.h"
#include "core/algorithm.h"
#include "core/data.h"
#include "game/feedback.h"
#include "game/float_text.h"
#include "game/gameplay_manager.h"
#include "game/gun_stats.h"
#include "game/tab_button.h"
#include "game/widget_access.h"
#include "platform/audio.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

// Shows a sliding window of the gun table in the tab strip and sells guns and stat levels against
// the progress record. UpdateUpgrade is the hub: it stores the selected index, pages the tabs,
// marks the selected one, then fills tabs, prices and rows. A purchase takes the money, raises the
// level in the record, and derives the gun's stat from that level. The selected tab is known by
// being first in the strip with its touches off, so an old selection must be released before
// UpdateUpgrade marks a new one.
constexpr int kNotOwnedBackground = 1;
constexpr int kSelectedBackground = 7;
constexpr int kOwnedBackground = 10;
constexpr float kFirstTabX = -352.0f;
// Tab t sits at -352 + 176 × t, so tab 2 is at 0 and tab 4 at 352.
constexpr float kTabStep = 176.0f;

// The index is not checked here, so callers must keep it within 0 to the row count minus 1.
const GunData& Row(int32_t newIndex) {
    return Data::GunDatas()[static_cast<size_t>(newIndex)];
}

std::shared_ptr<Sprite> Background(World& newWorld, int newIndex) {
    const SpriteSheet& sheet = newWorld.GetResources().LoadSheet("Sprites/Backgrounds");
    return static_cast<size_t>(newIndex) < sheet.size() ? sheet[static_cast<size_t>(newIndex)] : nullptr;
}

std::string LevelText(int32_t newLevel) {
    return "Level " + Algorithm::AbbreviationOfNumber(BigInteger(newLevel));
}

void SetLabel(const Handle<Button>& newButton, const BigInteger& newPrice) {
    if (Text* label = ButtonLabel(newButton)) label->text = Algorithm::AbbreviationOfNumber(newPrice);
}

// An id that is not in the order gives 0, the lowest rank, from which the Arrange methods start
// comparing.
int32_t PositionOf(const std::vector<int32_t>& newOrder, int32_t newId) {
    auto found = std::find(newOrder.begin(), newOrder.end(), newId);
    return found == newOrder.end() ? 0 : static_cast<int32_t>(found - newOrder.begin());
}

// Whether entry newIndex can still go up: a level at the 32-bit limit cannot, so buying it would take the
// price for nothing.
bool CanRaise(const IntList& newList, int32_t newIndex) {
    return newList[newIndex] < std::numeric_limits<int32_t>::max();
}

// Raises entry newIndex of a level list by one and returns the new level.
int32_t RaiseLevel(IntList& newList, int32_t newIndex) {
    const int32_t level = NextLevel(newList[newIndex]);
    newList.Set(newIndex, level);
    return level;
}

}  // namespace

// Returns null when the template cannot be made or carries no Gun. The position on the ring is set
// later by ArrangeGun.
Gun* GameplayManager::CreateGun(int32_t newIndex) {
    GameObject* made = GetWorld().Instantiate("Guns/" + Row(newIndex).name);
    if (!made) return nullptr;
    made->SetParent(axis.Get(), true);
    return made->GetComponent<Gun>();
}

void GameplayManager::UpdateUpgrade(int32_t newId) {
    id = newId;
    int selectedTab = -1;
    PageTabs(newId, selectedTab);
    if (selectedTab >= 0 && static_cast<size_t>(selectedTab) < tabButtons.size() && tabButtons[selectedTab]) {
        GameObject& tab = tabButtons[selectedTab]->Object();
        tab.SetAsFirstSibling();
        // The cleared flag stops further touches on the tab and also tells FillTabs which owned
        // tab gets the selected background, so it must be set before that call.
        if (auto* image = tab.GetComponent<Image>()) image->raycastTarget = false;
    }
    // Hidden first because FillTabs shows it again only if the next gun for sale falls on a
    // visible tab.
    if (buyButton) buyButton->Object().SetActive(false);
    FillTabs();
    if (guns.empty()) return;
    PlayerData& record = SaveSystem::PlayerData;
    powerPrice = UpgradePriceAt(Row(id), (*record.powerLevels)[id]);
    speedPrice = UpgradePriceAt(Row(id), (*record.speedLevels)[id]);
    incomePrice = UpgradePriceAt(Row(id), (*record.incomeLevels)[id]);
    FillRows();
}

// Gives each tab a table row so that the selection sits in the middle where it can. With five
// tabs, gun 1 shows rows 0 to 4 with tab 1 selected, gun 5 shows rows 3 to 7 with tab 2 selected,
// and gun 8 shows rows 5 to 9 with tab 3 selected. With no gun owned the selected tab is -1, so
// none is marked.
void GameplayManager::PageTabs(int32_t newId, int& newSelectedTab) {
    const bool owned = !guns.empty();
    for (size_t t = 0; t < tabButtons.size(); ++t) {
        if (!tabButtons[t]) continue;
        const auto tab = static_cast<int32_t>(t);
        if (newId <= 1)
            tabButtons[t]->id = tab;
        else if (newId <= 7)
            tabButtons[t]->id = newId - 2 + tab;
        else
            tabButtons[t]->id = tab + 5;
    }
    if (newId <= 1)
        newSelectedTab = owned ? newId : -1;
    else if (newId <= 7)
        newSelectedTab = 2;
    else
        newSelectedTab = newId - 5;
}

void GameplayManager::FillTabs() {
    World& world = GetWorld();
    const auto owned = static_cast<int32_t>(guns.size());
    const auto rows = static_cast<int32_t>(Data::GunDatas().size());
    for (size_t t = 0; t < tabButtons.size(); ++t) {
        if (!tabButtons[t]) continue;
        TabButton& tab = *tabButtons[t];
        auto* button = tab.Object().GetComponent<Button>();
        auto* image = tab.Object().GetComponent<Image>();
        if (tab.id < owned) {
            if (button) button->interactable = true;
            if (image)
                image->sprite =
                    Background(world, image->raycastTarget ? kOwnedBackground : kSelectedBackground);
        } else {
            if (button) button->interactable = false;
            if (image) image->sprite = Background(world, kNotOwnedBackground);
        }
        if (t < gunIcons.size() && gunIcons[t] && tab.id >= 0 && tab.id < rows) {
            gunIcons[t]->sprite = world.GetResources().LoadSprite("Sprites/" + Row(tab.id).name);
        }
        // Tab ids are distinct, so at most one tab matches. With 3 guns owned and rows 0 to 4
        // showing, tab 3 matches and the button goes to x = -352 + 528 = 176.
        if (tab.id == owned && owned < rows && buyButton) {
            GameObject& buy = buyButton->Object();
            const float x = kFirstTabX + kTabStep * static_cast<float>(t);
            buy.SetLocalPosition(Vec3{x, buy.LocalPosition().y, 0.0f});
            SetLabel(buyButton, Row(owned).price);
            buy.SetActive(true);
        }
    }
}

void GameplayManager::FillRows() {
    const PlayerData& record = SaveSystem::PlayerData;
    // An entry can be empty if its gun could not be made; the level and price are still shown from
    // the record, and the stat text keeps its old value.
    const Gun* gun = guns[static_cast<size_t>(id)].Get();
    SetText(powerPart, LevelText((*record.powerLevels)[id]));
    if (gun) SetText(powerText, "Power " + Algorithm::AbbreviationOfNumber(gun->power));
    SetLabel(powerButton, powerPrice);
    SetText(speedPart, LevelText((*record.speedLevels)[id]));
    if (gun) SetText(speedText, "Speed " + FloatText(gun->speed));
    SetLabel(speedButton, speedPrice);
    SetText(incomePart, LevelText((*record.incomeLevels)[id]));
    if (gun) SetText(incomeText, "Income " + Algorithm::AbbreviationOfNumber(gun->income));
    SetLabel(incomeButton, incomePrice);
}

// The release must come first: after UpdateUpgrade the first child is the new tab, so the wrong
// one would be released and the old one would stay deaf to touches.
void TabButton::OnClick() {
    GameplayManager* controller = GameplayManager::Instance.Get();
    if (!controller) return;
    controller->ReleaseSelectedTab();
    controller->UpdateUpgrade(id);
}

void GameplayManager::ReleaseSelectedTab() {
    if (!tabPart || tabPart->ChildCount() == 0) return;
    GameObject& selected = tabPart->GetChild(0);
    if (auto* image = selected.GetComponent<Image>()) image->raycastTarget = true;
    // Only the order in the strip changes; tabButtons keeps its own order, so the tab numbers used
    // for paging stay the same.
    selected.SetAsLastSibling();
}

void GameplayManager::BuyButton() {
    const auto n = static_cast<int32_t>(guns.size());
    if (n >= static_cast<int32_t>(Data::GunDatas().size())) return;  // no gun left to sell
    PlayerData& record = SaveSystem::PlayerData;
    const GunData& row = Row(n);
    // Two fingers can press two shop buttons in one frame, before the flags are refreshed: never spend
    // money the player does not have.
    if (record.money < row.price) return;
    record.money -= row.price;
    // The three lists grow together, because a record owns only as many guns as its shortest list.
    // The new entries land at index n, matching the gun's table row.
    record.powerLevels->Add(1);
    record.speedLevels->Add(1);
    record.incomeLevels->Add(1);
    Gun* gun = CreateGun(n);
    if (gun) {
        // At level 1 the formulas give the plain table values: speed × 4 × 0.25, power × 2 / 2 and
        // income × 1.
        gun->UpgradeSpeed(GunSpeedAt(row, 1));
        gun->UpgradePower(GunPowerAt(row, 1));
        gun->UpgradeIncome(GunIncomeAt(row, 1));
    }
    // Added even when null, so entry i stays the gun of row i. It must precede InsertRanks, which
    // reads guns[n] and limits its sorting to the number of guns.
    guns.push_back(gun);
    InsertRanks(n);
    ArrangeGun();
    // Before the first purchase no tab was selected, so there is nothing to release; the panel's
    // lock is lifted instead.
    if (guns.size() >= 2) {
        ReleaseSelectedTab();
    } else if (playerInterface) {
        if (GameObject* lock = playerInterface->Find("LockBackground")) lock->SetActive(false);
    }
    UpdateUpgrade(n);
    PlayUpgradeSound();
    // The new gun's tab is the selected one, the first of the strip.
    if (feedback && tabPart && tabPart->ChildCount() > 0)
        feedback->Purchased(tabPart->GetChild(0).GetHandle());
}

// Refreshes only its own row, since neither the selection nor the tabs change. For a gun with
// table price 100, going from level 1 to 2 costs 70, and the next price becomes 100 × 2 × 7 / 10 =
// 140.
void GameplayManager::PowerButton() {
    if (guns.empty()) return;
    PlayerData& record = SaveSystem::PlayerData;
    if (record.money < powerPrice || !CanRaise(*record.powerLevels, id)) return;
    record.money -= powerPrice;
    const int32_t level = RaiseLevel(*record.powerLevels, id);
    powerPrice = UpgradePriceAt(Row(id), level);
    if (Gun* gun = guns[static_cast<size_t>(id)].Get()) gun->UpgradePower(GunPowerAt(Row(id), level));
    // Must follow UpgradePower, because the sort compares the guns' current power. Moving up is
    // enough, as a raise does not lower the stat.
    ArrangePower(PositionOf(powerIds, id));
    SetText(powerPart, LevelText(level));
    if (Gun* gun = guns[static_cast<size_t>(id)].Get()) {
        SetText(powerText, "Power " + Algorithm::AbbreviationOfNumber(gun->power));
    }
    SetLabel(powerButton, powerPrice);
    PlayUpgradeSound();
    if (feedback && powerPart) feedback->Purchased(powerPart.Object());
}

// Follows the same steps as PowerButton but has no rank order to repair. Each level adds a quarter
// of the table speed: a table speed of 2 gives 3 at level 3.
void GameplayManager::SpeedButton() {
    if (guns.empty()) return;
    PlayerData& record = SaveSystem::PlayerData;
    if (record.money < speedPrice || !CanRaise(*record.speedLevels, id)) return;
    record.money -= speedPrice;
    const int32_t level = RaiseLevel(*record.speedLevels, id);
    speedPrice = UpgradePriceAt(Row(id), level);
    Gun* gun = guns[static_cast<size_t>(id)].Get();
    if (gun) gun->UpgradeSpeed(GunSpeedAt(Row(id), level));
    SetText(speedPart, LevelText(level));
    if (gun) SetText(speedText, "Speed " + FloatText(gun->speed));
    SetLabel(speedButton, speedPrice);
    PlayUpgradeSound();
    if (feedback && speedPart) feedback->Purchased(speedPart.Object());
}

void GameplayManager::IncomeButton() {
    if (guns.empty()) return;
    PlayerData& record = SaveSystem::PlayerData;
    if (record.money < incomePrice || !CanRaise(*record.incomeLevels, id)) return;
    record.money -= incomePrice;
    const int32_t level = RaiseLevel(*record.incomeLevels, id);
    incomePrice = UpgradePriceAt(Row(id), level);
    Gun* gun = guns[static_cast<size_t>(id)].Get();
    if (gun) gun->UpgradeIncome(GunIncomeAt(Row(id), level));
    // The income order is separate from the power order, so only this one needs sorting again,
    // after the gun has its new income.
    ArrangeIncome(PositionOf(incomeIds, id));
    SetText(incomePart, LevelText(level));
    if (gun) SetText(incomeText, "Income " + Algorithm::AbbreviationOfNumber(gun->income));
    SetLabel(incomeButton, incomePrice);
    PlayUpgradeSound();
    if (feedback && incomePart) feedback->Purchased(incomePart.Object());
}

void GameplayManager::PlayUpgradeSound() {
    if (upgradeAudio) upgradeAudio->Play();
}
