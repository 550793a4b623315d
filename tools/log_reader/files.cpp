/*
 * Answers questions about paths through Windows calls: whether two paths reach one file, what a
 * name is, what keeps a file from being written into a folder, and whether another handle holds a
 * file. WhatBlocks builds on KindOfPath, testing the root first and then each folder prefix.
 */
#include "files.h"

#include <windows.h>

#include "base/owners.h"

namespace dislist_log {

dislist::FileCalls fileCalls = {::CreateFileW, ::WriteFile, ::ReadFile, ::MoveFileExW};

namespace {

bool Identify(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  // Access 0 with backup semantics opens folders too, only to read their identity.
  const dislist::UniqueFile file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file && ::GetFileInformationByHandle(file.get(), &info) != FALSE;
}

}  // namespace

bool SameFile(const std::wstring& a, const std::wstring& b) {
  BY_HANDLE_FILE_INFORMATION first = {}, second = {};
  // A path that cannot be opened matches nothing, not even itself.
  return Identify(a, first) && Identify(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

PathKind KindOfPath(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kFile;
}

Blocked WhatBlocks(const std::wstring& folder) {
  // GetFullPathName turns CON, NUL, COM1 and the like into \\.\NAME.
  if (folder.rfind(L"\\\\.\\", 0) == 0) return {Blocked::Why::kDevice, folder};
  // The root: "C:\", or "\\server\share\" (two separators after the first two).
  std::size_t rootEnd = 3;
  if (folder.rfind(L"\\\\", 0) == 0) {
    // For "\\server\share\dir\" this finds the separator after "share"; without one the whole
    // string is the root.
    rootEnd = folder.find(L'\\', folder.find(L'\\', 2) + 1);
    rootEnd = rootEnd == std::wstring::npos ? folder.size() : rootEnd + 1;
  }
  if (KindOfPath(folder.substr(0, rootEnd)) != PathKind::kFolder) {
    // For "Q:\x\" rootEnd is 3, so "Q:" is reported.
    return {Blocked::Why::kNoDrive, folder.substr(0, rootEnd > 3 ? rootEnd - 1 : 2)};
  }
  // The walk goes outward from the root; the first file or missing name ends it.
  for (std::size_t end = folder.find(L'\\', rootEnd); end != std::wstring::npos; end = folder.find(L'\\', end + 1)) {
    const std::wstring step = folder.substr(0, end);
    const PathKind kind = KindOfPath(step);
    if (kind == PathKind::kFile) return {Blocked::Why::kFileInTheWay, step};
    if (kind == PathKind::kNothing) {
      return {Blocked::Why::kFolderMissing, folder.substr(0, folder.size() > rootEnd ? folder.size() - 1 : rootEnd)};
    }
  }
  return {};
}

bool InUse(const std::wstring& path) {
  // No sharing at all: refused while any other handle is open on it.
  const dislist::UniqueFile file(::CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // Any other failure, such as a missing file, counts as not in use.
  return !file && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace dislist_log
