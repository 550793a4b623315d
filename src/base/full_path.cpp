#include "base/full_path.h"

#include <windows.h>

namespace dislist {

// Asked for the length first, then with room for it: a path longer than any
// fixed buffer still resolves. The current folder may change in between,
// so the answer is checked once more.
std::wstring FullPath(const std::wstring& path, std::wstring* folder) {
  std::wstring result;
  ::SetLastError(ERROR_SUCCESS);
  DWORD room = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  for (int attempt = 0; attempt < 3 && room != 0; ++attempt) {
    result.assign(room, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), room, &result[0], nullptr);
    if (length == 0) break;
    if (length < room) {
      result.resize(length);
      if (folder != nullptr) *folder = result.substr(0, result.find_last_of(L"\\/") + 1);
      return result;
    }
    room = length;
  }
  if (::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
  return std::wstring();
}

}  // namespace dislist
