// Test seams around the Windows file calls whose effects a test cannot
// provoke or see on disk alone: how a line or a name is handed to the
// system, a write that reports fewer bytes than asked, a read that meets a
// growing file, a move that is refused or loses a race. They hold the
// Windows functions themselves in the products; a test swaps them through
// FileCallsSwap, which puts the earlier ones back however the test ends.
#pragma once

#include <windows.h>

namespace dislist {

struct FileCalls {
  HANDLE(WINAPI* createFile)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  BOOL(WINAPI* writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
  // Only dislist-log reads and moves files; the plug-in leaves these null.
  BOOL(WINAPI* readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
  BOOL(WINAPI* moveFile)(LPCWSTR, LPCWSTR, DWORD);
};

// Used by the log writer, one open and one write per line.
extern FileCalls logFileCalls;
// Used by the current-track file writer.
extern FileCalls currentTrackFileCalls;

// Owns a swap of `calls` for a test's: the earlier calls are back when it
// goes, so a failed assertion leaves no hook set for the next test.
class FileCallsSwap {
 public:
  FileCallsSwap(FileCalls& calls, const FileCalls& replacement) : calls_(calls), saved_(calls) {
    calls_ = replacement;
  }
  ~FileCallsSwap() { calls_ = saved_; }
  FileCallsSwap(const FileCallsSwap&) = delete;
  FileCallsSwap& operator=(const FileCallsSwap&) = delete;

 private:
  FileCalls& calls_;
  FileCalls saved_;
};

}  // namespace dislist
