/*
 * Builds a JSON snapshot of the game for one frame: clock, saved record, and what the screen
 * shows. StateJson gathers it from the world, the static save record and the current
 * GameplayManager; small helpers turn missing widgets into empty text, false, zero or null, so a
 * half-built scene can still be described. Floats pass through FloatJson to stay short, and big
 * amounts go out as decimal strings. The ordered JSON type keeps keys in the order they are added,
 * so that order is part of the output.
 */
#include "app/common/state_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/common/input_script.h"
#include "app/common/press_targets.h"
#include "app/common/record_json.h"
#include "combat/gun.h"
#include "combat/money.h"
#include "combat/monster.h"
#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "game/tab_button.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

using Json = nlohmann::ordered_json;

namespace {

// A missing label and an empty one give the same result, so the output cannot tell them apart.
std::string TextOf(const Handle<Text>& newLabel) {
    return newLabel ? newLabel->text : std::string();
}

// The first label on a button or under it, hidden ones included (the buy button is labelled while hidden).
std::string LabelOf(const Handle<Button>& newButton) {
    if (!newButton) return {};
    const Text* label = newButton->Object().GetComponentInChildren<Text>(true);
    return label ? label->text : std::string();
}

// Tests the whole hierarchy, so an object under a hidden parent counts as not shown.
bool Shown(const GameObject* newObject) {
    return newObject != nullptr && newObject->ActiveInHierarchy();
}

bool Interactable(const Handle<Button>& newButton) {
    return newButton && newButton->interactable;
}

// A missing image reads as 0, the same as an empty bar.
double FillOf(const Handle<Image>& newImage) {
    return newImage ? FloatJson(newImage->fillAmount) : 0.0;
}

Json Texts(const GameplayManager& newController) {
    return Json{{"money", TextOf(newController.GetMoneyText())},
                {"level", TextOf(newController.levelText)},
                {"scene", TextOf(newController.sceneText)},
                {"time", TextOf(newController.timeText)},
                {"monster", TextOf(newController.GetMonsterText())},
                {"health", TextOf(newController.healthText)},
                {"powerLevel", TextOf(newController.GetPowerPart())},
                {"power", TextOf(newController.GetPowerText())},
                {"powerButton", LabelOf(newController.GetPowerButton())},
                {"speedLevel", TextOf(newController.GetSpeedPart())},
                {"speed", TextOf(newController.GetSpeedText())},
                {"speedButton", LabelOf(newController.GetSpeedButton())},
                {"incomeLevel", TextOf(newController.GetIncomePart())},
                {"income", TextOf(newController.GetIncomeText())},
                {"incomeButton", LabelOf(newController.GetIncomeButton())},
                {"buyButton", LabelOf(newController.GetBuyButton())}};
}

Json ShownWidgets(const GameplayManager& newController) {
    const Image* levelBar = newController.levelBar.Get();
    const GameObject* buy = newController.GetBuyButton() ? &newController.GetBuyButton()->Object() : nullptr;
    const GameObject* player = newController.playerInterface.Get();
    // The bar is judged by its parent object, not by the image itself; without a parent it counts
    // as not shown.
    return Json{{"levelBar", Shown(levelBar ? levelBar->Object().Parent() : nullptr)},
                {"levelButton", Shown(newController.levelButton.Get())},
                {"buyButton", Shown(buy)},
                {"lockBackground", Shown(player ? player->Find("LockBackground") : nullptr)}};
}

// Where a world point shows in the window (pixels, origin top left), or null without a camera.
Json WindowPoint(const World& newWorld, const Vec3& newWorldPoint) {
    const Camera* camera = newWorld.MainCamera();
    if (camera == nullptr) return Json();
    const Vec3 screen = camera->WorldToScreenPoint(newWorldPoint);
    // The camera counts y from the bottom, so it is flipped: on a screen 800 high, a y of 200
    // becomes 600. Tap events use the same top-left origin, so these numbers can serve as tap
    // positions.
    return Json::array({FloatJson(screen.x), FloatJson(newWorld.ScreenHeight() - screen.y)});
}

Json Guns(const GameplayManager& newController) {
    Json guns = Json::array();
    for (const auto& handle : newController.Guns()) {
        const Gun* gun = handle.Get();
        // Dead handles are skipped, so a position in this array need not match the controller's
        // list; use "id" to tell guns apart.
        if (gun == nullptr) continue;
        guns.push_back(Json{{"id", gun->id},
                            {"power", gun->power.ToString()},
                            {"speed", FloatJson(gun->speed)},
                            {"income", gun->income.ToString()},
                            {"realPower", gun->RealPower().ToString()},
                            {"realSpeed", FloatJson(gun->RealSpeed())},
                            {"realIncome", gun->RealIncome().ToString()},
                            {"screen", WindowPoint(gun->GetWorld(), gun->Object().Position())}});
    }
    return guns;
}

Json Tabs(const GameplayManager& newController) {
    Json tabs = Json::array();
    for (const auto& handle : newController.TabButtons()) {
        const TabButton* tab = handle.Get();
        // Skipping shifts later entries, so entry N here is the widget "TabN" only while no handle
        // before it is empty.
        if (tab == nullptr) continue;
        const Button* button = tab->Object().GetComponent<Button>();
        const Image* image = tab->Object().GetComponent<Image>();
        // The selected tab is the one whose image ignores touches.
        tabs.push_back(Json{{"gun", tab->id},
                            {"interactable", button != nullptr && button->interactable},
                            {"selected", image != nullptr && !image->raycastTarget}});
    }
    return tabs;
}

int CountPickups(const World& newWorld) {
    int count = 0;
    for (const GameObject* root : newWorld.Roots()) {
        root->Walk(true, [&](const GameObject& each) {
            // Counts objects, not Money components, and leaves out those no longer alive.
            if (each.IsAlive() && each.GetComponent<Money>() != nullptr) ++count;
            return true;
        });
    }
    return count;
}

// The record in the order of its fields (the save file's member order).
Json Record() {
    // RecordToJson returns its keys sorted by name, so they are added again below in record order.
    // The key list has to follow that function: a field missing from the list is silently left
    // out, and a key the record does not have makes at() throw.
    const nlohmann::json record = RecordToJson(SaveSystem::PlayerData);
    Json ordered = Json::object();
    for (const char* key : {"money", "basicHealth", "basicBossHealth", "powerLevels", "speedLevels",
                            "incomeLevels", "level", "spawnQuantity", "noAds", "audioOn", "levelComplete"}) {
        // Goes through text because the plain and the ordered JSON are different types. Nothing is
        // lost, as the record holds only strings, integers, booleans, null and arrays of integers.
        ordered[key] = Json::parse(record.at(key).dump());
    }
    return ordered;
}

Json Rects() {
    Json rects = Json::object();
    for (const auto& name : PressNames()) {
        const auto rect = PressRect(name);
        // Every press name gets a key, with null where there is no widget, so the set of keys
        // stays the same from frame to frame.
        rects[name] = rect ? Json::array({FloatJson(rect->x), FloatJson(rect->y), FloatJson(rect->width),
                                          FloatJson(rect->height)})
                           : Json();
    }
    return rects;
}

}  // namespace

// Infinities and NaN are returned unchanged, since no count of digits would make NaN compare equal
// to itself; the JSON library writes them as null.
double FloatJson(float newValue) {
    // The fewest significant digits that read back as the same float: what to_chars' shortest form gives,
    // made with snprintf because the web build's C++ library has no floating-point to_chars.
    if (!std::isfinite(newValue)) return static_cast<double>(newValue);
    char text[32];
    // Nine significant digits are enough to bring back any float, so the loop always ends with a
    // matching text. For 0.1f one digit already does: "0.1" reads back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(newValue));
        if (std::strtof(text, nullptr) == newValue) break;
    }
    // Read as a double from the short text, so 0.1f is written as 0.1; a direct cast would give
    // 0.10000000149011612.
    return std::strtod(text, nullptr);
}

nlohmann::ordered_json StateJson(const World& newWorld, long long newFrame) {
    Json state{{"frame", newFrame},
               {"time", newWorld.PreciseTime()},
               {"timeScale", FloatJson(newWorld.TimeScale())},
               {"record", Record()}};
    const GameplayManager* controller = GameplayManager::Instance.Get();
    // Without a controller the keys set in this block are absent rather than null, so a reader
    // must check for them.
    if (controller != nullptr) {
        state["texts"] = Texts(*controller);
        state["shown"] = ShownWidgets(*controller);
        state["interactable"] = Json{{"buyButton", Interactable(controller->GetBuyButton())},
                                     {"powerButton", Interactable(controller->GetPowerButton())},
                                     {"speedButton", Interactable(controller->GetSpeedButton())},
                                     {"incomeButton", Interactable(controller->GetIncomeButton())}};
        state["fill"] =
            Json{{"levelBar", FillOf(controller->levelBar)}, {"healthBar", FillOf(controller->healthBar)}};
        const Monster* monster = controller->monster.Get();
        // Null here means that the controller is running but has no monster at the moment.
        state["monster"] = monster ? Json{{"currentHealth", monster->currentHealth.ToString()},
                                          {"fullHealth", monster->FullHealth().ToString()},
                                          {"screen", WindowPoint(newWorld, monster->Object().Position())}}
                                   : Json();
        state["guns"] = Guns(*controller);
        state["powerIds"] = controller->powerIds;
        state["incomeIds"] = controller->incomeIds;
        state["selected"] = controller->SelectedId();
        state["tabs"] = Tabs(*controller);
    }
    // From here to the notices the keys are written with or without a controller; without one,
    // each rect is null.
    state["pickups"] = CountPickups(newWorld);
    state["objects"] = newWorld.ObjectCount();
    state["rects"] = Rects();
    state["notices"] = SaveSystem::Notices();
    // The "feedback" key is left out when there is no controller or it has no feedback object.
    const Feedback* feedback = controller ? controller->feedback.Get() : nullptr;
    if (feedback != nullptr) {
        state["feedback"] = Json{{"hint", feedback->HintShowing()},
                                 {"notice", feedback->NoticeShowing()},
                                 {"gunName", feedback->gunName ? feedback->gunName->text : ""}};
    }
    return state;
}
