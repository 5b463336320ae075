// Level flow: building a level, the delayed monster spawn, the level button and the boss countdown.

#include <limits>
#include <string>

#include "combat/monster.h"
#include "core/algorithm.h"
#include "core/data.h"
#include "game/feedback.h"
#include "game/float_text.h"
#include "game/gameplay_manager.h"
#include "game/widget_access.h"
#include "platform/mesh_renderer.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "progress/save_system.h"

namespace {

// The level's place in the 50-level cycle, 1..50. Levels are at least 1 in a repaired record; the wrap keeps
// any other value inside the tables too.
int32_t LevelCycle(int32_t newLevel) {
    const int32_t m = ((newLevel % 50) + 50) % 50;
    return m == 0 ? 50 : m;
}

// Index of the arena group and sky: levels 1-10 of the cycle give 0, ..., 41-50 give 4.
size_t SceneIndex(int32_t newCycle) {
    return static_cast<size_t>((newCycle - 1) / 10);
}

bool IsBossLevel(int32_t newLevel) {
    return newLevel % 10 == 0;
}

// One step of monster health growth, multiplied first and divided last.
BigInteger Grown(const BigInteger& newHealth) {
    return newHealth * BigInteger(3) / BigInteger(2);
}

float LevelFill(int32_t newSpawnQuantity) {
    return static_cast<float>(static_cast<int64_t>(newSpawnQuantity) - 1) / 10.0f;
}

}  // namespace

void GameplayManager::BuildGame() {
    World& world = GetWorld();
    PlayerData& record = SaveSystem::PlayerData;
    const int32_t cycle = LevelCycle(record.level);
    const size_t k = SceneIndex(cycle);

    world.SetSkybox(world.GetResources().LoadMaterial("Skyboxes/" + Data::SceneSkyboxes()[k]));
    if (scene) world.Destroy(scene);
    scene = ObjectHandle(world.Instantiate("Scenes/" + std::to_string(cycle)));
    if (monster) world.Destroy(monster.Object());
    StartSpawnRoutine();

    GameObject* bar = levelBar ? levelBar->Object().Parent() : nullptr;
    if (record.levelComplete) {
        if (bar) bar->SetActive(false);
    } else {
        if (IsBossLevel(record.level)) {
            bossTime = kBossTime;
            SetText(timeText, "30.0 sec");
            if (feedback) feedback->BossLevelStarted();
        }
        SetActive(levelButton, false);
        if (bar) bar->SetActive(true);
        SetFill(levelBar, LevelFill(record.spawnQuantity));
        SetText(levelText, "Level " + std::to_string(record.level));
        SetText(sceneText, Data::SceneNames()[k]);
    }
    SetText(monsterText, Algorithm::StringToText(Data::MonsterNames()[static_cast<size_t>(cycle - 1)]));
}

void GameplayManager::SpawnMonster() {
    StartSpawnRoutine();
}

void GameplayManager::StartSpawnRoutine() {
    // Each call is its own routine; whichever resumes last leaves its monster standing.
    StartRoutine().Wait(kSpawnDelay).Then([this] { SpawnNow(); });
}

void GameplayManager::SpawnNow() {
    World& world = GetWorld();
    if (monster) world.Destroy(monster.Object());
    GameObject* made = world.Instantiate("GameObjects/Monster");
    monster = made ? made->GetComponent<Monster>() : nullptr;
    if (!made) return;
    const int32_t cycle = LevelCycle(SaveSystem::PlayerData.level);
    if (auto* filter = made->GetComponent<MeshFilter>()) {
        monsterMeshPath.assign("Models/").append(Data::MonsterNames()[static_cast<size_t>(cycle - 1)]);
        filter->mesh = world.GetResources().LoadMesh(monsterMeshPath);
    }
}

void GameplayManager::ShowLevelComplete() {
    if (levelBar && levelBar->Object().Parent()) levelBar->Object().Parent()->SetActive(false);
    SetText(sceneText, "");
    SetText(timeText, "");
    SetActive(levelButton, true);
}

void GameplayManager::LevelButton() {
    PlayerData& record = SaveSystem::PlayerData;
    // The level only counts up by presses, so the 32-bit limit is a guard against a damaged record.
    if (record.level == std::numeric_limits<int32_t>::max()) return;
    record.level += 1;
    record.levelComplete = false;
    if (!IsBossLevel(record.level)) {
        record.basicHealth = Grown(record.basicHealth);
        if (record.level % 10 == 1) record.basicHealth = Grown(record.basicHealth);
    } else {
        record.basicBossHealth = Grown(record.basicHealth);
    }
    record.spawnQuantity = 1;
    BuildGame();
}

void GameplayManager::StepBossCountdown() {
    const PlayerData& record = SaveSystem::PlayerData;
    if (!IsBossLevel(record.level) || record.levelComplete || !(bossTime > 0.0f)) return;
    bossTime -= DeltaTime();
    if (bossTime > 0.0f) {
        const float tenths = static_cast<float>(static_cast<int32_t>(bossTime * 10.0f)) / 10.0f;
        SetText(timeText, FloatText(tenths) + " sec");
    } else {
        FailBoss();
    }
}

void GameplayManager::FailBoss() {
    PlayerData& record = SaveSystem::PlayerData;
    record.level -= 1;
    record.spawnQuantity = 1;
    SetText(timeText, "");
    BuildGame();
    GameObject* fail = GetWorld().Instantiate("UIs/FailText");
    if (fail) {
        fail->SetParent(worldInterface.Get(), true);
        fail->SetLocalPosition(Vec3::Zero());
        fail->SetLocalScale(Vec3::One());
    }
    if (feedback) feedback->BossFailed(fail, record.level);
}
