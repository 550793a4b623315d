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

}  // namespace dislist_log
