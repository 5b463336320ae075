/*
 * Runs a game inside the test process, with a data folder of its own for each fixture object.
 * Start builds a session on that folder; taps, presses, hiding and showing pass through Apply,
 * which stamps the event with a frame number, feeds it to the session and records it in applied.
 * ScriptText turns such a list into script text. Helpers that touch the session need Start to have
 * been called, while WriteRecord comes before it so that the game finds the record.
 */
#include "app/headless/fixture.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "combat/money.h"
#include "game/gameplay_manager.h"
#include "platform/world.h"
#include "progress/save_file.h"

namespace {

// Memory-backed when the machine has it: the game saves every frame, and on a disk each replace of the file
// waits for the data to be written, which would make long sessions slow to test.
std::filesystem::path TestRoot() {
    std::error_code error;
    // The error_code form returns false instead of throwing where /dev/shm does not exist.
    if (std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A parameterised test's name has a '/' in it ("Case/0"), which would make a folder in a folder and leave the
// outer one behind: every character but letters and digits becomes '_'.
std::string FolderNameOf(std::string newName) {
    for (char& each : newName) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(each))) each = '_';
    }
    return newName;
}

// The process id keeps test processes running side by side apart, and the counter separates tests
// of the same name in different suites. Clearing the folder first removes what an earlier process
// with the same id may have left. Needs a running test, since current_test_info is null outside
// one.
std::string FreshFolder() {
    static int counter = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder =
        TestRoot() / ("ringfire-headless-" + std::to_string(::getpid()) + "-" + FolderNameOf(test->name()) +
                      "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace

HeadlessGame::HeadlessGame() : dataDir(FreshFolder()) {}

HeadlessGame::~HeadlessGame() {
    // Members are destroyed only after this body, so without the reset the folder would be deleted
    // under a live session.
    session.reset();
    std::error_code ignored;
    // Passing an error_code keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(dataDir, ignored);
}

void HeadlessGame::WriteRecord(const PlayerData& newRecord) {
    // ASSERT_EQ returns only from this helper: the test is marked as failed but carries on.
    ASSERT_EQ(WriteSaveFile(newRecord, dataDir + "/PlayerData.game"), "");
}

void HeadlessGame::Start(float newDt, uint32_t newSeed) {
    // The old game must end first. Assigning alone would construct the new session while the old
    // one still lived on the same folder.
    session.reset();
    HeadlessOptions options;
    options.dataDir = dataDir;
    options.dt = newDt;
    options.seed = newSeed;
    session = std::make_unique<HeadlessSession>(options);
}

void HeadlessGame::Frames(int newCount) {
    for (int i = 0; i < newCount; ++i) session->Frame();
}

void HeadlessGame::Apply(InputEvent newEvent) {
    // The event belongs to the frame that runs next: fed at frame 40, it is recorded as 41. Events
    // fed with no frame between them share a number and keep their order in applied.
    newEvent.frame = static_cast<int>(session->FrameNumber() + 1);
    std::ostringstream log;
    session->Apply(newEvent, log);
    applied.push_back(newEvent);
}

void HeadlessGame::Tap(float newX, float newY) {
    InputEvent tap;
    tap.kind = InputEvent::Kind::Tap;
    tap.x = newX;
    tap.y = newY;
    Apply(tap);
    Frames(2);
}

void HeadlessGame::Press(const std::string& newName) {
    InputEvent press;
    press.kind = InputEvent::Kind::Press;
    press.name = newName;
    Apply(press);
    Frames(2);
}

// Unlike Tap and Press, this runs no frame; the caller runs one before looking at the effect.
void HeadlessGame::Hide() {
    InputEvent hide;
    hide.kind = InputEvent::Kind::Hide;
    Apply(hide);
}

void HeadlessGame::Show() {
    InputEvent show;
    show.kind = InputEvent::Kind::Show;
    Apply(show);
}

// The condition is first tested after one frame, so a frame passes even when it already holds.
bool HeadlessGame::RunUntil(const std::function<bool()>& newDone, int newLimit) {
    for (int i = 0; i < newLimit; ++i) {
        session->Frame();
        if (newDone()) return true;
    }
    ADD_FAILURE() << "not reached within " << newLimit << " frames";
    return false;
}

// Needs a started game, because the instance is dereferenced without a check.
GameplayManager& HeadlessGame::Controller() const {
    return *GameplayManager::Instance.Get();
}

std::vector<GameObject*> HeadlessGame::ObjectsNamed(const std::string& newName) {
    std::vector<GameObject*> found;
    for (GameObject* root : GetWorld().Roots()) {
        root->Walk(true, [&](const GameObject& each) {
            // The walk hands out const objects, but tests need pointers they can work with.
            if (each.IsAlive() && each.name == newName) found.push_back(const_cast<GameObject*>(&each));
            return true;
        });
    }
    return found;
}

// These are plain pointers, so a test that runs frames afterwards keeps the object's handle to
// learn whether it still exists.
std::vector<Money*> HeadlessGame::Pickups() {
    std::vector<Money*> found;
    for (GameObject* root : GetWorld().Roots()) {
        for (Money* each : root->GetComponentsInChildren<Money>(true)) {
            if (each->Object().IsAlive()) found.push_back(each);
        }
    }
    return found;
}

// A tap at frame 300 on 540, 1150 becomes "300 tap 540 1150".
std::string ScriptText(const std::vector<InputEvent>& newEvents) {
    // Shortest round-trip text of a float, so the script reads back the same touch points.
    auto number = [](float newValue) {
        // 32 characters hold the shortest form of any float, so the error code is not looked at.
        // to_chars adds no terminator, which is why the string is built up to end.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, newValue).ptr;
        return std::string(text, end);
    };
    std::string script;
    for (const InputEvent& event : newEvents) {
        script += std::to_string(event.frame);
        // A kind without a case here would yield a line with only its frame number.
        switch (event.kind) {
            case InputEvent::Kind::Tap:
                script += " tap " + number(event.x) + " " + number(event.y);
                break;
            case InputEvent::Kind::Press:
                script += " press " + event.name;
                break;
            case InputEvent::Kind::Hide:
                script += " hide";
                break;
            case InputEvent::Kind::Show:
                script += " show";
                break;
            case InputEvent::Kind::State:
                script += " state " + event.name;
                break;
        }
        script += '\n';
    }
    return script;
}

// Guns are not stored as a number: each adds one entry to all three lists, which must stay equally
// long because the game owns only as many guns as the shortest has. RecordWithGuns(2, 5) adds 5, 5
// for power and 1, 1 for speed and income.
PlayerData RecordWithGuns(int newGuns, int newPowerLevel, int newSpeedLevel, int newIncomeLevel) {
    PlayerData record;
    for (int i = 0; i < newGuns; ++i) {
        record.powerLevels->Add(newPowerLevel);
        record.speedLevels->Add(newSpeedLevel);
        record.incomeLevels->Add(newIncomeLevel);
    }
    return record;
}
