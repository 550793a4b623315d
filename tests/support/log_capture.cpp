/*
 * Helpers that let tests read and write whole files, check for files, and capture the log.
 * LogCapture creates the log's folder before its tail records where the log ends. LogFolderAside
 * moves that folder to a fixed aside path while it lives and puts it back when destroyed.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "base/owners.h"

namespace testing_support {

std::string ReadFileBytes(const std::wstring& path) {
  std::string bytes;
  if (!standin::ReadFileFrom(path, 0, bytes)) return {};
  return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  ASSERT_TRUE(standin::WriteWholeFile(path, bytes)) << "cannot write a test file (error " << ::GetLastError() << ")";
}

bool FileExists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool AnyFileMatches(const std::wstring& pattern) {
  WIN32_FIND_DATAW found = {};
  return dislist::UniqueFind(::FindFirstFileW(pattern.c_str(), &found)).valid();
}

namespace {

// The log's path, once its folder exists: the tail takes the log's size
// only after that.
const wchar_t* LogInItsFolder() {
  ::CreateDirectoryW(kLogFolder, nullptr);
  return kLogFile;
}

}  // namespace

// tail_ is built from LogInItsFolder's result, so the folder exists before the tail takes the
// log's current size.
LogCapture::LogCapture() : tail_(LogInItsFolder()) {}

namespace {
constexpr wchar_t kAside[] = L"C:\\AIMPPlugin.aside";
}  // namespace

LogFolderAside::LogFolderAside() : moved_(::MoveFileW(kLogFolder, kAside) != FALSE) {}

// The log and the folder written in the meantime go first: the folder can only be removed once the
// log is deleted, and moving the folder back fails while a folder stands at its name.
LogFolderAside::~LogFolderAside() {
  ::DeleteFileW(kLogFile);
  ::RemoveDirectoryW(kLogFolder);
  if (moved_) ::MoveFileW(kAside, kLogFolder);
}

}  // namespace testing_support
