#include "platform/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* newName, const char* newValue) : name(newName) {
        if (const char* old = std::getenv(newName)) previous = old;
        newValue ? setenv(newName, newValue, 1) : unsetenv(newName);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ringfire-storage-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        Storage::InjectFaultForTests(Storage::Fault::None);
        fs::remove_all(folder);
    }
    static std::string Contents(const fs::path& newPath) {
        std::ifstream in(newPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Write(const std::string& newText) {
        std::vector<uint8_t> bytes(newText.begin(), newText.end());
        return Storage::WriteAtomically(target().string(), target().string() + ".tmp", bytes);
    }
    fs::path target() const { return folder / "file"; }

    fs::path folder;
};

TEST_F(StorageTest, DataDirectoryFollowsXdgElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Storage::DefaultDataDirectory(), "/data/xdg/ringfire");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as the XDG rules say
        EXPECT_EQ(Storage::DefaultDataDirectory(), "/home/player/.local/share/ringfire");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Storage::DefaultDataDirectory(), "/home/player/.local/share/ringfire");
}

TEST_F(StorageTest, CreatesNestedFoldersAndRefusesAFileInTheWay) {
    EXPECT_EQ(Storage::CreateDirectories((folder / "a" / "b" / "c").string()), "");
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b" / "c"));
    EXPECT_EQ(Storage::CreateDirectories((folder / "a" / "b").string()), "");
    std::ofstream(folder / "plain") << "x";
    std::string error = Storage::CreateDirectories((folder / "plain" / "sub").string());
    EXPECT_NE(error.find("plain is not a folder"), std::string::npos) << error;
    EXPECT_EQ(Contents(folder / "plain"), "x");
}

TEST_F(StorageTest, AtomicWriteReplacesOrLeavesTheOldFile) {
    ASSERT_EQ(Write("first"), "");
    ASSERT_EQ(Write("second"), "");
    EXPECT_EQ(Contents(target()), "second");
    for (Storage::Fault fault :
         {Storage::Fault::OpenFails, Storage::Fault::WriteStopsHalfway, Storage::Fault::RenameFails}) {
        Storage::InjectFaultForTests(fault);
        std::string error = Write("third, longer than the others");
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
        EXPECT_EQ(Contents(target()), "second");
        EXPECT_FALSE(fs::exists(target().string() + ".tmp"));
    }
    Storage::InjectFaultForTests(Storage::Fault::None);
    std::vector<uint8_t> bytes = {1};
    std::string error = Storage::WriteAtomically((folder / "nowhere" / "f").string(),
                                                 (folder / "nowhere" / "f.tmp").string(), bytes);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(StorageTest, ProbeAndReadTellMissingFromPresent) {
    std::string error;
    EXPECT_EQ(Storage::Probe(target().string(), error), Storage::Presence::Missing);
    std::ofstream(target()) << "abc";
    EXPECT_EQ(Storage::Probe(target().string(), error), Storage::Presence::Present);
    EXPECT_EQ(Storage::Probe((target() / "below").string(), error), Storage::Presence::Missing);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Storage::ReadFile(target().string(), bytes), "");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_NE(Storage::ReadFile(folder.string(), bytes), "");
}

}  // namespace
