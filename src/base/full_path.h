// A path in full, as Windows resolves it against the current folder.
#pragma once

#include <string>

namespace dislist {

// However long the path; empty when it cannot be resolved, and
// GetLastError() then tells why. `folder`, when given, takes the full
// path's folder with its separator.
std::wstring FullPath(const std::wstring& path, std::wstring* folder = nullptr);

}  // namespace dislist
