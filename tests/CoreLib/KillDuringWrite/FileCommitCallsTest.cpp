// The kill tests' counter of file calls counts the writer's calls alone: what another thread of the
// process writes meanwhile neither moves the count nor the kill, which lands in the writer.

#include "FileCommitCalls.h"
#include "SharedMemoryWriter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <unistd.h>

namespace FileCommitCallsCounting {

// A file to write bytes to, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  const int fd_;
};

void writeBytes(int fd, int count) {
  for (int i = 0; i < count; ++i) ASSERT_EQ(::write(fd, "x", 1), 1);
}

}  // namespace FileCommitCallsCounting

TEST(FileCommitCalls, CountsOnlyTheCallsOfTheThreadThatStartedCounting) {
  using namespace FileCommitCallsCounting;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const OpenFile others(folder.filePath("others"));
  const OpenFile own(folder.filePath("own"));
  ASSERT_GE(others.fd(), 0);
  ASSERT_GE(own.fd(), 0);
  const QByteArray from = QFile::encodeName(folder.filePath("others"));
  const QByteArray to = QFile::encodeName(folder.filePath("others-renamed"));

  FileCommitCalls::startCounting();
  std::thread other([&] {
    writeBytes(others.fd(), 3);
    ::fsync(others.fd());
    ::rename(from.constData(), to.constData());
  });
  other.join();
  const long countedOfOthers = FileCommitCalls::counted();
  const std::vector<long> renamesOfOthers = FileCommitCalls::renames();
  writeBytes(own.fd(), 2);
  ::fsync(own.fd());
  const long countedOfOwn = FileCommitCalls::counted();
  FileCommitCalls::stopCounting();

  EXPECT_EQ(countedOfOthers, 0) << "another thread's calls were counted";
  EXPECT_TRUE(renamesOfOthers.empty()) << "another thread's rename was counted";
  EXPECT_EQ(countedOfOwn, 3);
}

// The writer waits, counting, while another thread of this process writes three times; then it
// writes five bytes and is killed before its fourth. Were the other thread's calls counted, the
// writer would die before its first byte, and with a kill index below three the other thread would
// end this process.
TEST(FileCommitCalls, AWritersKillIndexIsItsOwnCallsWhileAnotherThreadWrites) {
  using namespace FileCommitCallsCounting;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const OpenFile others(folder.filePath("others"));
  const OpenFile written(folder.filePath("written"));
  ASSERT_GE(others.fd(), 0);
  ASSERT_GE(written.fd(), 0);

  std::atomic<bool> writerCounting{false};
  std::atomic<bool> othersWritten{false};
  std::atomic<bool> writerGone{false};
  std::thread other([&] {
    while (!writerCounting && !writerGone) std::this_thread::yield();
    if (writerGone) return;
    for (int i = 0; i < 3; ++i) (void)::write(others.fd(), "o", 1);
    othersWritten = true;
  });
  const int writerFd = written.fd();
  const bool killed = SharedMemoryWriter::runKilledBeforeCall(
      [&] {
        writerCounting = true;
        while (!othersWritten) ::sched_yield();
        for (int i = 0; i < 5; ++i) (void)::write(writerFd, "w", 1);
      },
      3);
  writerGone = true;
  other.join();

  EXPECT_TRUE(killed) << "the writer finished its five writes";
  EXPECT_EQ(QFileInfo(folder.filePath("written")).size(), 3) << "the writer was killed before another call than its fourth";
  EXPECT_EQ(QFileInfo(folder.filePath("others")).size(), 3);
}
