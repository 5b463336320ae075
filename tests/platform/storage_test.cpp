/*
 * Exercises the file layer against a real temporary folder, made new for each test and deleted
 * afterwards. Storage calls report failure as text, and an empty string means success, so most
 * checks compare the result with "". Writes are judged by three things together: the returned
 * text, what the target holds afterwards, and whether stray files remain beside it. Injected
 * faults and environment variables outlive a single call, so both are put back when a test or
 * scope ends.
 */
#include "platform/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* newName, const char* newValue) : name(newName) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned.
        if (const char* old = std::getenv(newName)) previous = old;
        newValue ? setenv(newName, newValue, 1) : unsetenv(newName);
    }
    // A variable that was unset is removed again instead of being left as an empty string.
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

class StorageTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/ringfire-storage-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        // The fault is shared by the whole process and would otherwise carry over into the next
        // test.
        Storage::InjectFaultForTests(Storage::Fault::None);
        fs::remove_all(folder);
    }
    // A file that cannot be opened reads as an empty string, so comparing with known text also
    // proves the file exists.
    static std::string Contents(const fs::path& newPath) {
        std::ifstream in(newPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Write(const std::string& newText) {
        std::vector<uint8_t> bytes(newText.begin(), newText.end());
        return Storage::WriteAtomically(target().string(), bytes);
    }
    fs::path target() const { return folder / "file"; }
    // Names in the folder other than those given: temporary files left behind.
    std::vector<std::string> Others(std::initializer_list<std::string> newKnown) const {
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (std::find(newKnown.begin(), newKnown.end(), name) == newKnown.end()) others.push_back(name);
        }
        return others;
    }
    // Temporary names hold the process id and a number, such as file.tmp.1234.0, so the tests can
    // occupy them in advance.
    std::string OwnTemporary(int newNumber) const {
        return target().string() + ".tmp." + std::to_string(getpid()) + "." + std::to_string(newNumber);
    }

    fs::path folder;
};

TEST_F(StorageTest, DataDirectoryFollowsXdgElseHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        // Each inner scope restores the variable before the next one sets it; HOME stays in place
        // for all three cases.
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
    // Folders that already exist count as success.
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
    // Each fault hits a different stage of the write. In all three the old text must survive, the
    // message must name the path, and no temporary file may remain.
    for (Storage::Fault fault :
         {Storage::Fault::OpenFails, Storage::Fault::WriteStopsHalfway, Storage::Fault::RenameFails}) {
        Storage::InjectFaultForTests(fault);
        std::string error = Write("third, longer than the others");
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
        EXPECT_EQ(Contents(target()), "second");
        EXPECT_TRUE(Others({"file"}).empty());
    }
    Storage::InjectFaultForTests(Storage::Fault::None);
    std::vector<uint8_t> bytes = {1};
    // The parent folder is missing; a write reports that and does not create it.
    std::string error = Storage::WriteAtomically((folder / "nowhere" / "f").string(), bytes);
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(StorageTest, ProbeAndReadTellMissingFromPresent) {
    std::string error;
    EXPECT_EQ(Storage::Probe(target().string(), error), Storage::Presence::Missing);
    std::ofstream(target()) << "abc";
    EXPECT_EQ(Storage::Probe(target().string(), error), Storage::Presence::Present);
    // A path below a plain file counts as missing, not as an error.
    EXPECT_EQ(Storage::Probe((target() / "below").string(), error), Storage::Presence::Missing);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(Storage::ReadFile(target().string(), bytes), "");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_NE(Storage::ReadFile(folder.string(), bytes), "");
}

TEST_F(StorageTest, NothingPlantedAtATemporaryNameRedirectsOrBlocksAWrite) {
    std::ofstream(folder / "victim") << "victim";
    fs::create_symlink(folder / "victim", target().string() + ".tmp");
    // Writing through one of these links would change the victim file, and opening the FIFO for
    // writing would block with no reader. The write has to get past all of them.
    for (int n = 0; n < 3; ++n) fs::create_symlink(folder / "victim", OwnTemporary(n));
    ASSERT_EQ(mkfifo(OwnTemporary(3).c_str(), 0644), 0);
    ASSERT_EQ(Write("saved"), "");
    EXPECT_EQ(Contents(target()), "saved");
    EXPECT_EQ(Contents(folder / "victim"), "victim");
    // The link at the plain .tmp name is neither followed nor cleared away.
    EXPECT_TRUE(fs::is_symlink(target().string() + ".tmp"));
}

TEST_F(StorageTest, AFifoIsNeitherReadNorReplaced) {
    // Opening a FIFO normally waits for the other end, so a plain open here would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(target().c_str(), 0644), 0);
    std::vector<uint8_t> bytes;
    EXPECT_NE(Storage::ReadFile(target().string(), bytes).find("not a regular file"), std::string::npos);
    EXPECT_NE(Write("saved").find("not a regular file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(target()));
    EXPECT_TRUE(Others({"file"}).empty());
}

TEST_F(StorageTest, ASymlinkedFileHasItsTargetReplacedAndStaysALink) {
    fs::create_directory(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "real") << "old";
    fs::create_symlink(folder / "elsewhere" / "real", target());
    ASSERT_EQ(Write("new"), "");
    // Replacing the link itself would leave the real file with its old text and cut the connection
    // between the two.
    EXPECT_TRUE(fs::is_symlink(target()));
    EXPECT_EQ(Contents(folder / "elsewhere" / "real"), "new");
    EXPECT_TRUE(Others({"file", "elsewhere"}).empty());
    // A link to something that is not a regular file is refused, and so is one that leads nowhere.
    fs::remove(target());
    fs::create_directory_symlink(folder / "elsewhere", target());
    EXPECT_NE(Write("new").find("not a regular file"), std::string::npos);
    fs::remove(target());
    // The link leads nowhere. The write must fail and leave the link as it was, without creating
    // the missing file.
    fs::create_symlink(folder / "missing", target());
    EXPECT_NE(Write("new"), "");
    EXPECT_TRUE(fs::is_symlink(target()));
}

TEST_F(StorageTest, TwoProcessesWritingAtOnceNeverTruncateEachOther) {
    // Different letters and lengths make a mixed or cut-off file recognisable: the result must
    // equal one text in full.
    const std::string a(40000, 'a');
    const std::string b(30000, 'b');
    auto writeMany = [&](const std::string& newText) {
        int failures = 0;
        for (int i = 0; i < 300; ++i) failures += Write(newText).empty() ? 0 : 1;
        return failures;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test framework, where its own
    // TearDown would delete the folder the parent is still using.
    if (child == 0) _exit(writeMany(a) == 0 ? 0 : 1);
    EXPECT_EQ(writeMany(b), 0);
    int status = 0;
    // Waiting first makes sure both writers have finished before the file and the folder are
    // examined.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string last = Contents(target());
    EXPECT_TRUE(last == a || last == b) << last.size() << " bytes";
    EXPECT_TRUE(Others({"file"}).empty());
}

TEST_F(StorageTest, RenameWithoutReplacingLeavesATakenNameAlone) {
    std::ofstream(folder / "from") << "from";
    std::ofstream(folder / "to") << "to";
    bool taken = false;
    EXPECT_EQ(Storage::RenameWithoutReplacing((folder / "from").string(), (folder / "to").string(), taken),
              "");
    // A taken name is reported through the flag while the error text stays empty, so callers must
    // look at both.
    EXPECT_TRUE(taken);
    EXPECT_EQ(Contents(folder / "to"), "to");
    EXPECT_EQ(Contents(folder / "from"), "from");
    EXPECT_EQ(Storage::RenameWithoutReplacing((folder / "from").string(), (folder / "free").string(), taken),
              "");
    // The flag was true from the call before, so a successful rename has to clear it.
    EXPECT_FALSE(taken);
    EXPECT_EQ(Contents(folder / "free"), "from");
    EXPECT_FALSE(fs::exists(folder / "from"));
}

}  // namespace
