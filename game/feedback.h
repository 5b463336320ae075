#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_handle.h"
#include "progress/player_settings.h"

class AudioSource;
class Bump;
class Text;

/// How the game answers the player, on top of the rules (it changes no amount, level or record field): coins
/// that fly to the money counter, flashes on bought rows, the boss banner and the fail line, the flourishes
/// of a finished level, the first-time "Tap to collect" hint, the in-game notice and the selected gun's name
/// and ring marker. The scene sets the fields; the controller and the combat code report the moments.
class Feedback : public Behaviour {
public:
    /// The money counter: coins fly to its "Coin" child and it bumps (a Bump on it) as they land.
    ObjectHandle moneyCounter;
    /// Parent of flying coins, banners and flourishes (the player interface).
    ObjectHandle overlay;
    /// The hint: a pointing hand and "Tap to collect", placed over a lying coin.
    ObjectHandle hint;
    /// The notice panel (its close button calls CloseNotice) and its lines of text, top first.
    ObjectHandle noticePanel;
    std::vector<Handle<Text>> noticeLines;
    /// Off where the page shows notices itself.
    bool showNotices = true;
    /// Seconds a notice stays unless closed.
    float noticeTime = 8.0f;
    /// Names the selected gun in the shop panel (its object is shown only while a gun is selected).
    Handle<Text> gunName;
    /// The ring under the selected gun.
    ObjectHandle selectionMarker;
    /// The sound of a failed boss.
    Handle<AudioSource> failAudio;

    void Start() override;
    void Update() override;

    // Moments reported by the game.
    /// A purchase changed this row (an object carrying a Flash): it lights up.
    void Purchased(const ObjectHandle& newRow);
    /// A boss level was built: the "BOSS" banner.
    void BossLevelStarted();
    /// The boss was not killed in time: the fail sound, and the fail text says where the player is now.
    void BossFailed(GameObject* newFailText, int32_t newLevel);
    /// The level-complete display was just shown after a kill: a flourish around the level button.
    void LevelCompleted(const ObjectHandle& newLevelButton, bool newBoss);
    /// A dying monster dropped this pickup.
    void CoinDropped(const ObjectHandle& newCoin);
    /// A pickup was claimed at a screen point: a coin flies to the money counter.
    void CoinClaimed(Vec3 newScreenPoint);
    /// A touch reached the floor (the collector moved).
    void FloorTapped();
    /// The notice's close control.
    void CloseNotice();

    // What is being shown (state reports and tests).
    bool HintShowing() const;
    /// The notice on screen, or empty.
    const std::string& NoticeShowing() const { return notice; }
    const PlayerSettings& Settings() const { return settings; }
    /// Where the settings are kept (beside the save file).
    const std::string& SettingsPath() const { return settingsFile.Path(); }

private:
    void StepHint();
    void StepNotices();
    void StepSelection();
    void StepTabIcons();
    void ShowNotice(const std::string& newNotice);
    GameObject* Spawn(const char* newTemplate, Vec3 newPosition);

    SettingsFile settingsFile{""};
    PlayerSettings settings;
    // Coins in the order they dropped; those before coinsFront are gone. The hint points at the oldest live
    // one, so only the front is looked at each frame.
    std::vector<ObjectHandle> coins;
    size_t coinsFront = 0;
    bool hintWanted = false;
    std::vector<std::string> noticesSeen;
    std::deque<std::string> noticesWaiting;
    std::string notice;
    float noticeLeft = 0.0f;
    int32_t shownGun = -1;
};
