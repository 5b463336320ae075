/*
 * Exercises FolderLock in a real temporary folder that each test gets fresh and deletes
 * afterwards. One test forks a child that takes the lock, with two pipes ordering the steps of
 * both processes, and checks what a second lock sees before and after the child ends. The other
 * puts a symlink and then a FIFO at the lock's file name and expects failure both times.
 */
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FolderLockTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ringfire-lock-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(FolderLockTest, ASecondProcessLearnsWhoHoldsTheFolderUntilItLetsGo) {
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FolderLock lock;
        char byte = lock.Acquire(folder.string()) == FolderLock::Outcome::Held ? 'y' : 'n';
        // The byte tells the parent whether the lock is held, then the read blocks until the
        // parent has looked. _exit runs no destructors, so the lock must fall with the process
        // itself.
        if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(2);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    FolderLock second;
    EXPECT_EQ(second.Acquire(folder.string()), FolderLock::Outcome::Busy);
    EXPECT_EQ(second.HolderPid(), holder);
    std::ifstream text(folder / FolderLock::kFileName);
    long written = 0;
    text >> written;
    EXPECT_EQ(written, holder);

    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(second.Acquire(folder.string()), FolderLock::Outcome::Held);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(FolderLockTest, ALinkOrFifoAtTheLockNameIsNeitherFollowedNorWaitedOn) {
    std::ofstream(folder / "victim") << "victim";
    fs::create_symlink(folder / "victim", folder / FolderLock::kFileName);
    FolderLock lock;
    EXPECT_EQ(lock.Acquire(folder.string()), FolderLock::Outcome::Failed);
    EXPECT_NE(lock.Error().find(FolderLock::kFileName), std::string::npos) << lock.Error();
    std::ifstream victim(folder / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "victim");
    fs::remove(folder / FolderLock::kFileName);
    // Opening a FIFO normally blocks until its other end is opened, which nobody does here, so a
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo((folder / FolderLock::kFileName).c_str(), 0644), 0);
    EXPECT_EQ(lock.Acquire(folder.string()), FolderLock::Outcome::Failed);
    EXPECT_NE(lock.Error().find("not a regular file"), std::string::npos) << lock.Error();
}

}  // namespace
