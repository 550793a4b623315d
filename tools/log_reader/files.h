// The files dislist-log touches: the one set of Windows calls through which
// it opens, reads, writes and moves them (swapped by tests with
// dislist::FileCallsSwap), and what a path names.
#pragma once

#include <string>

#include "base/file_calls.h"

namespace dislist_log {

// The Windows functions themselves in the program.
extern dislist::FileCalls fileCalls;

// Whether two paths name the same file (by volume and file index: links,
// short names and letter case all lead to one file).
bool SameFile(const std::wstring& a, const std::wstring& b);

enum class PathKind { kNothing, kFile, kFolder };
// What has this name: nothing, a file or a folder.
PathKind KindOfPath(const std::wstring& path);

// What stands in the way of a file in `folder` (a full path ending in a
// separator): nothing, a device's name, a drive or network folder that is
// not there, a file where a folder should be (`at`), or a folder missing.
struct Blocked {
  enum class Why { kNothing, kDevice, kNoDrive, kFileInTheWay, kFolderMissing };
  Why why = Why::kNothing;
  std::wstring at;  // the drive ("Q:"), the file, or the folder without its separator
};
Blocked WhatBlocks(const std::wstring& folder);

// Whether another program holds the file open, so that it cannot be
// replaced now.
bool InUse(const std::wstring& path);

}  // namespace dislist_log
