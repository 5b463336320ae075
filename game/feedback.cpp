// The game's answers to the player that change no rule: flying coins, flashes, banners, flourishes, the
// first-time hint, the in-game notice and the selected gun's name and marker.
#include "game/feedback.h"

#include <algorithm>

#include "behaviours/bump.h"
#include "behaviours/flash.h"
#include "behaviours/fly_to.h"
#include "combat/gun.h"
#include "core/algorithm.h"
#include "core/data.h"
#include "game/gameplay_manager.h"
#include "game/tab_button.h"
#include "game/widget_access.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

// Characters of a notice line: the panel's lines are about this wide at their font size.
constexpr std::size_t kNoticeLineChars = 50;
// Canvas units the hand stands above the coin it points at.
constexpr float kHintAbove = 70.0f;
// Height of a coin's flight arc, in canvas units.
constexpr float kCoinArc = 260.0f;
// Where the boss banner stands, in canvas units from the centre.
constexpr Vec3 kBannerPosition = {0.0f, 330.0f, 0.0f};
// The selection marker lies this far below the gun's pivot, around the foot of its stand.
constexpr float kMarkerDrop = 0.4f;

// Splits a notice into at most newLines lines at spaces; the last line takes the rest.
std::vector<std::string> WrapLines(const std::string& newText, std::size_t newLines) {
    std::vector<std::string> lines;
    std::string rest = newText;
    while (!rest.empty() && lines.size() + 1 < newLines && rest.size() > kNoticeLineChars) {
        std::size_t cut = rest.rfind(' ', kNoticeLineChars);
        if (cut == std::string::npos || cut == 0) cut = kNoticeLineChars;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(std::min(cut + 1, rest.size()));
    }
    if (!rest.empty()) lines.push_back(rest);
    return lines;
}

bool Contains(const std::vector<std::string>& newList, const std::string& newItem) {
    return std::find(newList.begin(), newList.end(), newItem) != newList.end();
}

}  // namespace

void Feedback::Start() {
    settingsFile = SettingsFile::Beside(SaveSystem::FilePath());
    std::string message;
    settings = settingsFile.Load(message);
    if (!message.empty()) Log::Error(message);
    SetActive(hint, false);
    SetActive(noticePanel, false);
    SetActive(selectionMarker, false);
}

void Feedback::Update() {
    StepHint();
    StepNotices();
    StepSelection();
    StepTabIcons();
}

void Feedback::Purchased(const ObjectHandle& newRow) {
    if (!newRow) return;
    if (auto* flash = newRow->GetComponent<Flash>()) flash->Play();
}

void Feedback::BossLevelStarted() {
    Spawn("UIs/BossBanner", kBannerPosition);
}

void Feedback::BossFailed(GameObject* newFailText, int32_t newLevel) {
    if (failAudio) failAudio->Play();
    if (!newFailText) return;
    if (GameObject* detail = newFailText->Find("Detail")) {
        if (auto* text = detail->GetComponent<Text>())
            text->text = "Back to level " + std::to_string(newLevel);
    }
}

void Feedback::LevelCompleted(const ObjectHandle& newLevelButton, bool newBoss) {
    if (!newLevelButton) return;
    GameObject* made = GetWorld().Instantiate(newBoss ? "UIs/BossFlourish" : "UIs/LevelFlourish");
    if (!made) return;
    // Beside the button in its own group, drawn under it, so the flourish frames it wherever it stands.
    made->SetParent(newLevelButton->Parent(), false);
    made->SetLocalPosition(newLevelButton->LocalPosition());
    made->SetSiblingIndex(newLevelButton->SiblingIndex());
}

void Feedback::CoinDropped(const ObjectHandle& newCoin) {
    if (settings.collectHintShown) return;
    coins.push_back(newCoin);
    hintWanted = true;
}

void Feedback::CoinClaimed(Vec3 newScreenPoint) {
    if (!moneyCounter || !overlay) return;
    GameObject* target = moneyCounter->Find("Coin");
    GameObject* made = Spawn("UIs/FlyingCoin", Vec3::Zero());
    if (!made) return;
    auto* flight = made->GetComponent<FlyTo>();
    if (!flight) return;
    const float scale = overlay->LocalScale().x;
    flight->from = {newScreenPoint.x, newScreenPoint.y, 0.0f};
    made->SetPosition(flight->from);  // drawn there already in the frame of the claim
    flight->to = target ? target->Position() : moneyCounter->Position();
    flight->arc = kCoinArc * scale;
    flight->onArrive = [bump = Handle<Bump>(moneyCounter->GetComponent<Bump>())] {
        if (bump) bump->Play();
    };
}

void Feedback::FloorTapped() {
    if (!HintShowing()) return;
    hintWanted = false;
    settings.collectHintShown = true;
    coins.clear();
    coinsFront = 0;
    SetActive(hint, false);
    if (std::string error = settingsFile.Save(settings); !error.empty())
        Log::Error("the settings could not be written: " + error);
}

void Feedback::CloseNotice() {
    notice.clear();
    noticeLeft = 0.0f;
    SetActive(noticePanel, false);
}

bool Feedback::HintShowing() const {
    return hint && hint->ActiveSelf();
}

void Feedback::StepHint() {
    while (coinsFront < coins.size() && !coins[coinsFront]) ++coinsFront;
    // The gone ones are dropped once they are half of the list, so a coin costs its erase once.
    if (coinsFront * 2 > coins.size()) {
        coins.erase(coins.begin(), coins.begin() + static_cast<std::ptrdiff_t>(coinsFront));
        coinsFront = 0;
    }
    if (!hint) return;
    const Camera* camera = GetWorld().MainCamera();
    if (settings.collectHintShown || !hintWanted || coinsFront == coins.size() || !camera) {
        SetActive(hint, false);
        return;
    }
    const Vec3 screen = camera->WorldToScreenPoint(coins[coinsFront]->Position());
    const float scale = overlay ? overlay->LocalScale().x : 1.0f;
    hint->SetPosition({screen.x, screen.y + kHintAbove * scale, 0.0f});
    SetActive(hint, true);
}

void Feedback::StepNotices() {
    if (!showNotices) return;
    const std::vector<std::string>& current = SaveSystem::Notices();
    for (const std::string& each : current) {
        if (Contains(noticesSeen, each)) continue;
        noticesSeen.push_back(each);
        noticesWaiting.push_back(each);
    }
    // A notice whose cause has passed (saving works again) leaves at once.
    std::erase_if(noticesWaiting, [&](const std::string& each) { return !Contains(current, each); });
    if (!notice.empty() && !Contains(current, notice)) CloseNotice();
    if (notice.empty() && !noticesWaiting.empty()) {
        ShowNotice(noticesWaiting.front());
        noticesWaiting.pop_front();
    }
    if (notice.empty()) return;
    // Real seconds: a notice leaves on time even while the game is paused.
    noticeLeft -= GetWorld().UnscaledDeltaTime();
    if (noticeLeft <= 0.0f) CloseNotice();
}

void Feedback::ShowNotice(const std::string& newNotice) {
    notice = newNotice;
    noticeLeft = noticeTime;
    const std::vector<std::string> lines = WrapLines(newNotice, noticeLines.size());
    for (std::size_t i = 0; i < noticeLines.size(); ++i)
        SetText(noticeLines[i], i < lines.size() ? lines[i] : "");
    SetActive(noticePanel, true);
}

void Feedback::StepSelection() {
    const GameplayManager* controller = GameplayManager::Instance.Get();
    // Both branches lvalues, so the owned guns are not copied every frame.
    const std::vector<Handle<Gun>> none;
    const std::vector<Handle<Gun>>& guns = controller ? controller->Guns() : none;
    const int32_t id = controller ? controller->SelectedId() : -1;
    const bool any = id >= 0 && static_cast<std::size_t>(id) < guns.size() && guns[id];
    if (gunName) gunName->Object().SetActive(any);
    if (!any) {
        SetActive(selectionMarker, false);
        if (shownGun != -1) SetText(gunName, "");
        shownGun = -1;
        return;
    }
    if (id != shownGun) {
        SetText(gunName, Algorithm::StringToText(Data::GunDatas()[static_cast<std::size_t>(id)].name));
        shownGun = id;
    }
    if (!selectionMarker) return;
    // The ring turns while guns are bought, so the marker follows its gun every frame.
    selectionMarker->SetPosition(guns[id]->Object().Position() + Vec3::Up() * -kMarkerDrop);
    SetActive(selectionMarker, true);
}

void Feedback::StepTabIcons() {
    // A tab's icon is drawn over it but is not its child: it sinks with its tab by hand.
    const GameplayManager* controller = GameplayManager::Instance.Get();
    if (!controller) return;
    const auto& tabs = controller->TabButtons();
    const auto& icons = controller->GunIcons();
    for (std::size_t t = 0; t < tabs.size() && t < icons.size(); ++t) {
        const Button* button = tabs[t] ? tabs[t]->Object().GetComponent<Button>() : nullptr;
        Image* icon = icons[t].Get();
        if (!button || !icon) continue;
        const bool pressed = button->IsPressed();
        icon->color = pressed ? button->pressedTint : ColorRGBA::White();
        const float scale = pressed ? button->pressedScale : 1.0f;
        icon->Object().SetLocalScale({scale, scale, 1.0f});
    }
}

GameObject* Feedback::Spawn(const char* newTemplate, Vec3 newPosition) {
    if (!overlay) return nullptr;
    GameObject* made = GetWorld().Instantiate(newTemplate);
    if (!made) return nullptr;
    made->SetParent(overlay.Get(), false);
    made->SetLocalPosition(newPosition);
    return made;
}
