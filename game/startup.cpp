// Start-up of the controller: rebuilds the whole scene from the progress record, and the sound toggle.

#include <algorithm>
#include <string>

#include "behaviours/move_after_time.h"
#include "combat/gun.h"
#include "core/data.h"
#include "game/feedback.h"
#include "game/gameplay_manager.h"
#include "game/gun_stats.h"
#include "game/tab_button.h"
#include "game/widget_access.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/sdk.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

// Empty until Start runs, then set to the controller that started last.
Handle<GameplayManager> GameplayManager::Instance;

namespace {

// Both numbers index the same sheet, "Sprites/Icons", so it must hold at least 17 sprites for
// either icon to be found.
constexpr int kSoundOnIcon = 5;
constexpr int kSoundOffIcon = 16;

// A scene object the controller needs; a missing one is logged once and left empty.
GameObject* FindUnder(const ObjectHandle& newRoot, const std::string& newPath) {
    // An empty root counts as not found, so a scene without the player interface logs one error
    // for the interface and then one for each path looked up under it.
    GameObject* found = newRoot ? newRoot->Find(newPath) : nullptr;
    if (!found) Log::Error("The scene has no object \"" + newPath + "\" under the player interface");
    return found;
}

GameObject* FindInScene(World& newWorld, const std::string& newPath) {
    GameObject* found = newWorld.Find(newPath);
    if (!found) Log::Error("The scene has no object \"" + newPath + "\"");
    return found;
}

// Passes a null object through, so lookups can be nested without checks. Unlike a missing object,
// an object that lacks the component is not logged; the handle is just left empty.
template <class T>
T* ComponentOf(GameObject* newObject) {
    return newObject ? newObject->GetComponent<T>() : nullptr;
}

}  // namespace

void GameplayManager::Start() {
    Instance = this;
    // The record must be loaded before the steps below, which take the guns, their levels, the
    // sound setting and the level state from it.
    SaveSystem::Load();
    const PlayerData& record = SaveSystem::PlayerData;
    // Selects the last owned gun: three owned guns give id 2. With none owned the maximum keeps id
    // at 0 instead of -1.
    id = std::max(OwnedGunCount(record) - 1, 0);

    World& world = GetWorld();
    axis = ObjectHandle(FindInScene(world, "Axis"));
    collector = ComponentOf<MoveAfterTime>(FindInScene(world, "Collector"));
    CreateOwnedGuns();
    ArrangeGun();

    worldInterface = ObjectHandle(FindInScene(world, "WorldInterface"));
    playerInterface = ObjectHandle(FindInScene(world, "PlayerInterface"));
    feedback = playerInterface ? playerInterface->GetComponent<Feedback>() : nullptr;
    audioButton = ComponentOf<Image>(FindUnder(playerInterface, "MenuPart/AudioButton"));
    // Needs audioButton from the line above; with an empty handle the volume would be set but the
    // icon silently skipped.
    ApplyAudioSetting();
    FindWidgets();
    // Comes after FindWidgets, which collects the tab buttons whose ids UpdateUpgrade rewrites.
    UpdateUpgrade(id);
    SetActive(ObjectHandle(FindUnder(playerInterface, "LockBackground")), guns.empty());
    moneyAudio = ComponentOf<AudioSource>(FindInScene(world, "Audios/Money"));
    upgradeAudio = ComponentOf<AudioSource>(FindInScene(world, "Audios/Upgrade"));
    BuildGame();
    // A level stored as complete would otherwise never offer the way on (the button is shown only when the
    // kill count reaches exactly 11, or 2 on a boss level).
    if (SaveSystem::PlayerData.levelComplete) ShowLevelComplete();
    Analytics::Init();
}

void GameplayManager::CreateOwnedGuns() {
    const PlayerData& record = SaveSystem::PlayerData;
    const int32_t owned = OwnedGunCount(record);
    for (int32_t i = 0; i < owned; ++i) {
        // The gun table and the three level lists share the index i, so the owned count must not
        // exceed the length of any of them.
        const GunData& row = Data::GunDatas()[static_cast<size_t>(i)];
        Gun* gun = CreateGun(i);
        if (gun) {
            gun->UpgradeSpeed(GunSpeedAt(row, (*record.speedLevels)[i]));
            gun->UpgradePower(GunPowerAt(row, (*record.powerLevels)[i]));
            gun->UpgradeIncome(GunIncomeAt(row, (*record.incomeLevels)[i]));
        }
        // A gun that could not be created is stored as an empty entry, so later guns keep their
        // place in the list. It also means guns.empty() in Start stands for "no gun owned", not
        // "no gun built".
        guns.push_back(gun);
        InsertRanks(i);
    }
}

// Runs once per controller: the tab and icon lists are appended to without being cleared, so a
// second call would enter each widget twice.
void GameplayManager::FindWidgets() {
    auto text = [&](const std::string& path) { return ComponentOf<Text>(FindUnder(playerInterface, path)); };
    auto image = [&](const std::string& path) {
        return ComponentOf<Image>(FindUnder(playerInterface, path));
    };

    GameObject* moneyImage = FindUnder(playerInterface, "MenuPart/MoneyImage");
    moneyText = moneyImage ? moneyImage->GetComponentInChildren<Text>() : nullptr;
    levelBar = image("MenuPart/LevelBar/FillImage");
    levelText = text("MenuPart/LevelBar/Text");
    sceneText = text("MenuPart/SceneText");
    timeText = text("MenuPart/TimeText");
    monsterText = text("MenuPart/MonsterText");
    levelButton = ObjectHandle(FindUnder(playerInterface, "MenuPart/LevelButton"));
    healthBar = image("MenuPart/HealthBar/FillImage");
    healthText = text("MenuPart/HealthBar/Text");
    buyButton = ComponentOf<Button>(FindUnder(playerInterface, "BuyButton"));

    tabPart = ObjectHandle(FindUnder(playerInterface, "UpgradePart/TabPart"));
    if (tabPart) {
        for (TabButton* tab : tabPart->GetComponentsInChildren<TabButton>()) tabButtons.push_back(tab);
    }
    struct Row {
        const char* path;
        Handle<Text>* part;
        Handle<Text>* stat;
        Handle<Button>* button;
    };
    // Each row pairs a path with the addresses of three members, and the loop fills them through
    // those pointers. For "UpgradeBackground/PowerPart", powerPart gets the Text on that object
    // itself, powerText the one on its child "Text", and powerButton the Button on its child
    // "Button".
    const Row rows[] = {{"UpgradeBackground/PowerPart", &powerPart, &powerText, &powerButton},
                        {"UpgradeBackground/SpeedPart", &speedPart, &speedText, &speedButton},
                        {"UpgradeBackground/IncomePart", &incomePart, &incomeText, &incomeButton}};
    for (const Row& row : rows) {
        // Searches from the tab part rather than the player interface, so FindUnder's message
        // would not fit. If the tab part is missing, all three rows are logged as missing too.
        GameObject* part = tabPart ? tabPart->Find(row.path) : nullptr;
        if (!part) Log::Error(std::string("The scene has no object \"") + row.path + "\" under the tab part");
        *row.part = ComponentOf<Text>(part);
        *row.stat = ComponentOf<Text>(part ? part->Find("Text") : nullptr);
        *row.button = ComponentOf<Button>(part ? part->Find("Button") : nullptr);
    }
    if (GameObject* icons = FindUnder(playerInterface, "UpgradePart/GunIcons")) {
        for (Image* icon : icons->GetComponentsInChildren<Image>()) gunIcons.push_back(icon);
    }
}

// Flips the flag in the record first, because ApplyAudioSetting reads it from there.
void GameplayManager::AudioButton() {
    SaveSystem::PlayerData.audioOn = !SaveSystem::PlayerData.audioOn;
    ApplyAudioSetting();
}

void GameplayManager::ApplyAudioSetting() {
    const bool on = SaveSystem::PlayerData.audioOn;
    // Set before the icon is looked at, so muting works even without a button or a suitable
    // sprite.
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
    // The sheet is looked up each time, as its sprites may be replaced between calls.
    const SpriteSheet& icons = GetWorld().GetResources().LoadSheet("Sprites/Icons");
    const size_t index = on ? kSoundOnIcon : kSoundOffIcon;
    // A sheet that is too short leaves the sprite as it was: with 10 sprites, index 5 is shown but
    // index 16 is skipped.
    if (audioButton && index < icons.size()) audioButton->sprite = icons[index];
}
