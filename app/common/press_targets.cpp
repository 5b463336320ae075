/*
 * Finds the button behind a press name by going through the running GameplayManager, and from it
 * the button's rect in the window. Nothing is cached: each call looks the widget up again, so the
 * answer follows the current controller. A missing link on the way gives nullptr, which PressRect
 * turns into an empty optional.
 */
#include "app/common/press_targets.h"

#include <string>

#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "game/tab_button.h"
#include "platform/game_object.h"
#include "platform/widgets.h"

Button* PressTarget(std::string_view newName) {
    GameplayManager* controller = GameplayManager::Instance.Get();
    if (controller == nullptr) return nullptr;
    if (newName == "BuyButton") return controller->GetBuyButton().Get();
    if (newName == "PowerButton") return controller->GetPowerButton().Get();
    if (newName == "SpeedButton") return controller->GetSpeedButton().Get();
    if (newName == "IncomeButton") return controller->GetIncomeButton().Get();
    // The controller holds this one as a plain object, and the audio one below as an image, so the
    // Button has to be fetched from the object.
    if (newName == "LevelButton") {
        GameObject* level = controller->levelButton.Get();
        return level ? level->GetComponent<Button>() : nullptr;
    }
    if (newName == "AudioButton") {
        Image* audio = controller->GetAudioButton().Get();
        return audio ? audio->Object().GetComponent<Button>() : nullptr;
    }
    if (newName == "NoticeClose") {
        const Feedback* feedback = controller->feedback.Get();
        GameObject* close =
            feedback && feedback->noticePanel ? feedback->noticePanel->Find("Close") : nullptr;
        return close ? close->GetComponent<Button>() : nullptr;
    }
    // Exactly one digit is accepted, so "Tab12" is unknown; "Tab7" passes here but gives nullptr
    // when the list has seven entries or fewer.
    if (newName.size() == 4 && newName.substr(0, 3) == "Tab" && newName[3] >= '0' && newName[3] <= '9') {
        const auto& tabs = controller->TabButtons();
        const size_t index = static_cast<size_t>(newName[3] - '0');
        if (index >= tabs.size() || !tabs[index]) return nullptr;
        return tabs[index]->Object().GetComponent<Button>();
    }
    return nullptr;
}

// An empty result means either no such button or a button without a RectTransform.
std::optional<Rect> PressRect(std::string_view newName) {
    Button* button = PressTarget(newName);
    if (button == nullptr) return std::nullopt;
    const RectTransform* rect = button->Object().GetComponent<RectTransform>();
    if (rect == nullptr) return std::nullopt;
    return rect->WindowRect();
}
