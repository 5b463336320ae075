/*
 * Builds the world that the combat tests run in. The constructor resets the save record, wires a
 * GameplayManager by hand and registers the templates that Instantiate later looks up by path;
 * SpawnMonster, MakeGun and OwnGuns then add what a test needs. The record and
 * GameplayManager::Instance are static and so shared by all tests in the process, which is why
 * each fixture sets both again. Record values that a monster depends on must be set before
 * SpawnMonster.
 */
#include "combat/fixture.h"

#include "platform/mesh_renderer.h"

namespace {

// Damage and money labels share this build. Its numbers are the base that the gun tests scale: at
// real speed 20, velocity 100 becomes 2000 and the fading time of 1 s becomes 0.05 s. The
// LocalMove has no waypoint yet; whoever instantiates the label appends one.
GameObject& MakeLabel(World& newWorld, const std::string& newName) {
    GameObject& label = newWorld.CreateObject(newName);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().richText = true;
    auto& mover = label.AddComponent<LocalMove>();
    mover.velocity = 100.0f;
    mover.autoBegin = true;
    label.AddComponent<Fading>().time = 1.0f;
    label.SetLocalScale(Vec3{2.0f, 2.0f, 2.0f});
    return label;
}

}  // namespace

CombatFixture::CombatFixture() {
    // Static data outlives a test, so money and levels left by an earlier one are cleared here.
    SaveSystem::PlayerData = PlayerData{};
    MakeCamera(Vec3{0.0f, 3.0f, -6.0f}, Vec3{0.0f, 1.0f, 0.0f});
    worldInterface = &MakeCanvas("WorldInterface");
    GameObject& menu = MakeCanvas("PlayerInterface");

    controller = &Make("Controller").AddComponent<GameplayManager>();
    controller->enabled = false;  // no start-up: the test sets the fields it needs
    // Set by hand because the disabled controller does not run its start-up.
    GameplayManager::Instance = controller;
    controller->worldInterface = worldInterface->GetHandle();
    controller->healthBar = &Make("FillImage", &Make("HealthBar", &menu)).AddComponent<Image>();
    controller->healthText = &Make("Text", &menu).AddComponent<Text>();
    levelBarRoot = &Make("LevelBar", &menu);
    controller->levelBar = &Make("FillImage", levelBarRoot).AddComponent<Image>();
    controller->sceneText = &Make("SceneText", &menu).AddComponent<Text>();
    controller->timeText = &Make("TimeText", &menu).AddComponent<Text>();
    levelButton = &Make("LevelButton", &menu);
    levelButton->SetActive(false);
    controller->levelButton = levelButton->GetHandle();
    auto& moneySound = Make("MoneyAudio").AddComponent<AudioSource>();
    moneySound.clip = std::make_shared<AudioClip>();
    moneySound.clip->samples.assign(44100, 0.0f);  // one second
    controller->moneyAudio = &moneySound;

    Resources& resources = world.GetResources();
    resources.AddTemplate("UIs/DamageText",
                          [](World& w) -> GameObject& { return MakeLabel(w, "DamageText"); });
    resources.AddTemplate("UIs/MoneyText", [](World& w) -> GameObject& { return MakeLabel(w, "MoneyText"); });
    resources.AddTemplate("Effects/Blood", [](World& w) -> GameObject& {
        GameObject& blood = w.CreateObject("Blood");
        blood.AddComponent<SpriteRenderer>().size = {2.0f, 2.0f};
        return blood;
    });
    resources.AddTemplate("GameObjects/Money", [](World& w) -> GameObject& {
        GameObject& pickup = w.CreateObject("Money");
        pickup.AddComponent<Money>();
        return pickup;
    });
    resources.AddTemplate("GameObjects/Monster", [](World& w) -> GameObject& {
        GameObject& monster = w.CreateObject("Monster");
        monster.AddComponent<MeshFilter>();
        auto& rotate = monster.AddComponent<Rotate>();
        // Rotate and Move each hold one waypoint from the start, so code that overwrites
        // targets[0] finds an element there.
        rotate.targets = {Vec3::Zero()};
        rotate.velocity = 360.0f;
        auto& move = monster.AddComponent<Move>();
        move.targets = {Vec3::Zero()};
        monster.AddComponent<Monster>();
        return monster;
    });
}

Monster& CombatFixture::SpawnMonster() {
    GameObject* made = world.Instantiate("GameObjects/Monster");
    auto* monster = made->GetComponent<Monster>();
    // Stored before Settle, so whatever runs while the monster starts can already reach it through
    // the controller. A second call replaces this pointer but does not remove the earlier monster
    // from the world.
    controller->monster = monster;
    Settle();
    return *monster;
}

Gun& CombatFixture::MakeGun(const BigInteger& newPower, float newSpeed, const BigInteger& newIncome,
                            int32_t newId) {
    GameObject& object = Make("Gun", nullptr, Vec3{0.0f, 1.5f, 1.25f});
    // From (0, 1.5, 1.25) this direction leads to (0, 1, 0), one unit above the origin.
    object.LookAlong(Vec3{0.0f, -0.5f, -1.25f});
    object.AddComponent<AudioSource>();
    auto& gun = object.AddComponent<Gun>();
    gun.id = newId;
    gun.audioLength = 0.5f;
    // The Upgrade calls set the stats to the given values rather than adding to them. MakeGun does
    // not enter the gun in the controller's rank lists; OwnGuns or the test does that.
    gun.UpgradeSpeed(newSpeed);
    gun.UpgradePower(newPower);
    gun.UpgradeIncome(newIncome);
    return gun;
}

void CombatFixture::OwnGuns(int newCount) {
    PlayerData& record = SaveSystem::PlayerData;
    // New lists replace the old ones, so a repeated call sets the count instead of adding to it,
    // and Add has a list to work on.
    record.powerLevels = IntList();
    record.speedLevels = IntList();
    record.incomeLevels = IntList();
    controller->powerIds.clear();
    controller->incomeIds.clear();
    for (int i = 0; i < newCount; ++i) {
        record.powerLevels->Add(1);
        record.speedLevels->Add(1);
        record.incomeLevels->Add(1);
        // Ids are ranked in rising order: gun 0 comes first, which is the weakest place, and the
        // last gun is the strongest. A test that needs another ranking overwrites these lists
        // afterwards.
        controller->powerIds.push_back(i);
        controller->incomeIds.push_back(i);
    }
}

int CombatFixture::CountRoots(const std::string& newName) const {
    int count = 0;
    for (const GameObject* root : world.Roots()) {
        // Counts neither roots that are listed but no longer alive nor objects of that name that
        // hang under a parent.
        if (root->IsAlive() && root->name == newName) ++count;
    }
    return count;
}
