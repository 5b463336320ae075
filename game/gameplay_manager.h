#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_integer.h"
#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/object_handle.h"

class AudioSource;
class Button;
class Feedback;
class Gun;
class Image;
class Monster;
class MoveAfterTime;
class TabButton;
class Text;

/// The scene controller: builds the scene from the progress record at start-up, runs the level flow, the
/// per-frame routine, the shop and the gun ring. The one live controller is `Instance`.
///
/// The scene must hold the objects "Axis", "Collector" (with MoveAfterTime), "WorldInterface",
/// "PlayerInterface", and "Audios/Money" and "Audios/Upgrade" (with an AudioSource each). Under
/// "PlayerInterface" (paths of child names):
/// - MenuPart/AudioButton (Image), MenuPart/MoneyImage (a Text on it or an active descendant),
///   MenuPart/LevelBar (the whole bar) with FillImage (Image) and Text, MenuPart/HealthBar/FillImage (Image),
///   MenuPart/HealthBar/Text, MenuPart/SceneText, MenuPart/TimeText, MenuPart/MonsterText,
///   MenuPart/LevelButton;
/// - BuyButton (Button, a LocalResize pulse, a Text label on it or a descendant), LockBackground;
/// - UpgradePart/TabPart: the tabs (each a TabButton with a Button and an Image on the same object) and
///   UpgradeBackground/PowerPart, .../SpeedPart, .../IncomePart (Text each, with children "Text" (Text) and
///   "Button" (Button with a Text label));
/// - UpgradePart/GunIcons: one Image per tab on its descendants (none on GunIcons itself).
class GameplayManager : public Behaviour {
public:
    /// The live controller; set first thing at start-up, empty once its object is gone.
    static Handle<GameplayManager> Instance;

    /// Seconds a boss level gives to kill the boss.
    static constexpr float kBossTime = 30.0f;
    /// Seconds between a spawn request and the new monster.
    static constexpr float kSpawnDelay = 0.1f;

    // Fields other classes read and change.
    /// The current monster; empty until the first spawn and while none lives.
    Handle<Monster> monster;
    /// Fill of the level bar; its parent object is the whole bar.
    Handle<Image> levelBar;
    /// Fill of the monster's health bar.
    Handle<Image> healthBar;
    Handle<Text> levelText;
    Handle<Text> sceneText;
    Handle<Text> timeText;
    Handle<Text> healthText;
    /// Sound of a claimed money pickup.
    Handle<AudioSource> moneyAudio;
    /// Parent of floating labels and the fail text.
    ObjectHandle worldInterface;
    ObjectHandle playerInterface;
    /// The tab strip of the upgrade panel; its first child is the selected tab.
    ObjectHandle tabPart;
    /// Moves on to the next level; shown when the level is complete.
    ObjectHandle levelButton;
    /// The answers to the player that change no rule (on the player interface; may be absent).
    Handle<Feedback> feedback;
    /// Power order: indices into the gun list, weakest first.
    std::vector<int32_t> powerIds;
    /// Income order: indices into the gun list, lowest first.
    std::vector<int32_t> incomeIds;

    /// Start-up: rebuilds the scene from the progress record.
    void Start() override;
    /// The per-frame routine: touch, boss countdown, money display, save, sky.
    void Update() override;

    /// Shows the money and enables the shop buttons the player can afford.
    void UpdateMoney();
    /// Shows gun newId in the upgrade panel: pages the tabs, places the buy button, prices and labels.
    void UpdateUpgrade(int32_t newId);
    /// Builds the current level: sky, arena, texts, level bar, and a spawn routine.
    void BuildGame();
    /// Asks for the next monster (made 0.1 s later).
    void SpawnMonster();
    /// Hides the level bar, clears the arena and time texts and shows the level button.
    void ShowLevelComplete();
    /// Gives the selected tab (the first child of the tab part) back its touches and moves it last.
    void ReleaseSelectedTab();
    /// Places every owned gun on the ring.
    void ArrangeGun();
    /// Moves the entry at newId of the power order up until the order is sorted again.
    void ArrangePower(int32_t newId);
    /// Moves the entry at newId of the income order up until the order is sorted again.
    void ArrangeIncome(int32_t newId);

    // Button handlers (bound in the scene).
    /// Toggles the sound.
    void AudioButton();
    /// Moves on to the next level.
    void LevelButton();
    /// Buys the next gun of the table.
    void BuyButton();
    /// Raises the selected gun's power level.
    void PowerButton();
    /// Raises the selected gun's speed level.
    void SpeedButton();
    /// Raises the selected gun's income level.
    void IncomeButton();

    // Read-only views of the working state (state reports and tests).
    /// Owned guns in purchase order; entry i is the gun of table row i.
    const std::vector<Handle<Gun>>& Guns() const { return guns; }
    /// Index of the gun selected in the upgrade panel.
    int32_t SelectedId() const { return id; }
    /// Seconds left on a boss level (not counting once the boss is dead).
    float BossTime() const { return bossTime; }
    const BigInteger& PowerPrice() const { return powerPrice; }
    const BigInteger& SpeedPrice() const { return speedPrice; }
    const BigInteger& IncomePrice() const { return incomePrice; }
    /// The gun tabs in hierarchy order as found at start-up (their order in the strip changes).
    const std::vector<Handle<TabButton>>& TabButtons() const { return tabButtons; }
    const std::vector<Handle<Image>>& GunIcons() const { return gunIcons; }
    Handle<Button> GetBuyButton() const { return buyButton; }
    Handle<Button> GetPowerButton() const { return powerButton; }
    Handle<Button> GetSpeedButton() const { return speedButton; }
    Handle<Button> GetIncomeButton() const { return incomeButton; }
    Handle<Text> GetMoneyText() const { return moneyText; }
    Handle<Text> GetMonsterText() const { return monsterText; }
    Handle<Text> GetPowerPart() const { return powerPart; }
    Handle<Text> GetSpeedPart() const { return speedPart; }
    Handle<Text> GetIncomePart() const { return incomePart; }
    Handle<Text> GetPowerText() const { return powerText; }
    Handle<Text> GetSpeedText() const { return speedText; }
    Handle<Text> GetIncomeText() const { return incomeText; }
    Handle<Image> GetAudioButton() const { return audioButton; }
    Handle<MoveAfterTime> GetCollector() const { return collector; }
    ObjectHandle GetAxis() const { return axis; }
    /// The current arena instance.
    ObjectHandle GetScene() const { return scene; }

private:
    // startup.cpp
    void CreateOwnedGuns();
    void FindWidgets();
    void ApplyAudioSetting();
    // level_flow.cpp
    void StartSpawnRoutine();
    void SpawnNow();
    void StepBossCountdown();
    void FailBoss();
    // frame_loop.cpp
    void MoveCollector();
    void TurnSky();
    // shop.cpp
    Gun* CreateGun(int32_t newIndex);
    void PageTabs(int32_t newId, int& newSelectedTab);
    void FillTabs();
    void FillRows();
    void PlayUpgradeSound();
    // gun_ring.cpp
    void InsertRanks(int32_t newIndex);

    std::vector<Handle<Gun>> guns;
    // The path of the monster's mesh, built in place at each spawn (one every few frames at full load).
    std::string monsterMeshPath;
    Handle<MoveAfterTime> collector;
    std::vector<Handle<TabButton>> tabButtons;
    Handle<Button> buyButton;
    Handle<Button> powerButton;
    Handle<Button> speedButton;
    Handle<Button> incomeButton;
    std::vector<Handle<Image>> gunIcons;
    Handle<Image> audioButton;
    Handle<Text> moneyText;
    Handle<Text> monsterText;
    Handle<Text> powerPart;
    Handle<Text> speedPart;
    Handle<Text> incomePart;
    Handle<Text> powerText;
    Handle<Text> speedText;
    Handle<Text> incomeText;
    Handle<AudioSource> upgradeAudio;
    ObjectHandle axis;
    ObjectHandle scene;
    BigInteger powerPrice;
    BigInteger speedPrice;
    BigInteger incomePrice;
    float bossTime = 0.0f;
    int32_t id = 0;
};
