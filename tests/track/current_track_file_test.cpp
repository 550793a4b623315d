/*
 * Tests for WriteCurrentTrackFile. It writes the last name part of a track path into the file at
 * currentTrackFilePath, replaces whatever the file held, and logs how each call went. SetUp points
 * that path into the fixture's temporary directory, and TearDown clears it. Content reads the file
 * back, and each test compares its bytes and the logged lines. Some tests swap
 * currentTrackFileCalls to make WriteFile come out short or fail.
 */
#include "track/current_track_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/file_calls.h"
#include "plugin/plugin.h"
#include "support/log_capture.h"
#include "support/log_text.h"
#include "support/temp_dir.h"

namespace dislist {
namespace {

using testing_support::ReadFileBytes;

class CurrentTrackFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test after SetUp writes to kCurrentTrackFile inside its own temporary directory,
    // unless the test changes the path itself.
    currentTrackFilePath = WideText((dir.path() + testing_support::kCurrentTrackFile).c_str());
  }
  void TearDown() override { currentTrackFilePath.clear(); }
  std::string Content() const { return ReadFileBytes(currentTrackFilePath.c_str()); }

  testing_support::TempDir dir;
  testing_support::LogCapture log;
};

TEST_F(CurrentTrackFile, HoldsExactlyTheNamePartBytes) {
  // The name part is what follows the last separator, so "C:\Music\Album\Song.mp3" gives the 8
  // bytes "Song.mp3".
  WriteCurrentTrackFile("C:\\Music\\Album\\Song.mp3");
  EXPECT_EQ(Content(), "Song.mp3");
  EXPECT_EQ(log.NewLines(),
            (std::vector<std::string>{"CURRENT TRACK FILE: UPDATED.", "CURRENT TRACK: Song.mp3"}));

  WriteCurrentTrackFile("D:\\x\\Long name of a track.flac");
  // A forward slash also splits the path, giving "Short.ogg". Writing it after the longer name
  // shows the file is cut to the new length, not overwritten in place.
  WriteCurrentTrackFile("D:\\x/Short.ogg");
  EXPECT_EQ(Content(), "Short.ogg");  // no remainder of the longer name

  WriteCurrentTrackFile("Caf\xC3\xA9 12.mp3");  // UTF-8, no byte-order mark
  EXPECT_EQ(Content(), "Caf\xC3\xA9 12.mp3");
}

TEST_F(CurrentTrackFile, TrailingSeparatorLeavesTheFileAlone) {
  WriteCurrentTrackFile("C:\\a\\kept.mp3");
  log.Skip();
  // The path ends in a separator, so the name part is empty; the file keeps "kept.mp3" and one
  // line is logged.
  WriteCurrentTrackFile("http://radio.example/live/");
  EXPECT_EQ(Content(), "kept.mp3");
  EXPECT_EQ(log.NewLines(), std::vector<std::string>{"CURRENT TRACK FILE: filename is empty."});
}

TEST_F(CurrentTrackFile, EmptyPathIsCheckedFirst) {
  currentTrackFilePath.clear();
  // Both calls log the empty path, the first one even though the track name is also empty, and
  // neither creates the file.
  WriteCurrentTrackFile("");
  WriteCurrentTrackFile("C:\\a.mp3");
  EXPECT_EQ(log.NewLines(), std::vector<std::string>(2, "CURRENT TRACK FILE: path is empty."));
  EXPECT_EQ(::GetFileAttributesW((dir.path() + testing_support::kCurrentTrackFile).c_str()),
            INVALID_FILE_ATTRIBUTES);
}

TEST_F(CurrentTrackFile, PathTakenByAFolderIsAccessDenied) {
  // A folder at the file's path makes CreateFileW fail with error 5, which gets its own reason and
  // hint lines.
  ASSERT_TRUE(::CreateDirectoryW(currentTrackFilePath.c_str(), nullptr));
  WriteCurrentTrackFile("C:\\a.mp3");
  EXPECT_EQ(log.NewLines(),
            (std::vector<std::string>{"CURRENT TRACK FILE: CreateFileW FAILED.", "WINDOWS ERROR: 5",
                                      "REASON: ACCESS DENIED.",
                                      "Windows does not allow writing to the plugin folder."}));
}

TEST_F(CurrentTrackFile, MissingFolderIsPathNotFound) {
  currentTrackFilePath = WideText((dir.path() + L"missing\\" + testing_support::kCurrentTrackFile).c_str());
  WriteCurrentTrackFile("C:\\a.mp3");
  EXPECT_EQ(log.NewLines(),
            (std::vector<std::string>{"CURRENT TRACK FILE: CreateFileW FAILED.", "WINDOWS ERROR: 3",
                                      "REASON: PATH NOT FOUND."}));
}

// A write that the system reports as short, or as failed: the file holds
// what was written and the log says which.
DWORD shortWriteBytes = 0;
// Writes only shortWriteBytes bytes, whatever was asked, and reports that count as written.
BOOL WINAPI ShortWrite(HANDLE file, LPCVOID data, DWORD, LPDWORD written, LPOVERLAPPED overlapped) {
  return ::WriteFile(file, data, shortWriteBytes, written, overlapped);
}
BOOL WINAPI FailedWrite(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

TEST_F(CurrentTrackFile, ShortAndFailedWritesAreReported) {
  shortWriteBytes = 3;
  {
    const FileCallsSwap shortWrite(currentTrackFileCalls, {&::CreateFileW, ShortWrite, nullptr, nullptr});
    WriteCurrentTrackFile("C:\\Music\\Song.mp3");
  }
  // 3 of the 8 bytes of "Song.mp3" land, leaving "Son", and the log gives both counts.
  EXPECT_EQ(Content(), "Son");
  EXPECT_EQ(log.NewLines(),
            (std::vector<std::string>{"CURRENT TRACK FILE: INCOMPLETE WRITE.", "EXPECTED BYTES: 8",
                                      "WRITTEN BYTES: 3"}));
  log.Skip();

  {
    const FileCallsSwap failedWrite(currentTrackFileCalls, {&::CreateFileW, FailedWrite, nullptr, nullptr});
    WriteCurrentTrackFile("C:\\Music\\Other.mp3");
  }
  // The open empties the file and FailedWrite writes nothing, so the file is left empty.
  EXPECT_EQ(Content(), "");  // truncated by the open, nothing written
  // No reason lines after a failed write, whatever the code.
  EXPECT_EQ(log.NewLines(), (std::vector<std::string>{"CURRENT TRACK FILE: WriteFile FAILED.",
                                                      "WINDOWS ERROR: 5"}));
}

}  // namespace
}  // namespace dislist
