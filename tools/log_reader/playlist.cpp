#include "playlist.h"

#include <windows.h>

#include <algorithm>

#include "base/full_path.h"
#include "base/owners.h"
#include "base/text_rules.h"
#include "files.h"
#include "texts.h"

namespace dislist_log {

namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Why a removal's file name cannot stand in a playlist, or null.
const char* Unfit(const std::string& fileName) {
  if (fileName.empty()) return texts::kNoFileName;
  if (!dislist::IsValidUtf8(fileName)) return texts::kNotUtf8Name;
  if (HasControlCharacter(fileName)) return texts::kControlCharacterInName;
  return nullptr;
}

Failure Fails(std::string what) { return {Status::kFailed, std::move(what)}; }

// The new file until it is put in place: removed when it goes, on every
// path that did not put it there.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& path() const { return path_; }
  void Placed() { path_.clear(); }

 private:
  std::wstring path_;
};

// Writes the whole text and closes the file, every step checked. The error
// code is taken right after the failing call; a write that succeeds short
// has none of its own: on a file, only a full disk does that.
Problem WriteAll(const std::wstring& path, const std::string& text, const std::string& shown) {
  dislist::UniqueFile file(fileCalls.createFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fails(texts::CannotWrite(shown, ::GetLastError()));
  DWORD written = 0;
  const BOOL wrote = fileCalls.writeFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  const DWORD error = wrote ? static_cast<DWORD>(ERROR_DISK_FULL) : ::GetLastError();
  if (!wrote || written != text.size()) {
    return Fails(texts::CannotWriteShort(shown, written, text.size(), error));
  }
  if (!::FlushFileBuffers(file.get())) return Fails(texts::CannotWrite(shown, ::GetLastError()));
  if (!::CloseHandle(file.release())) return Fails(texts::CannotWrite(shown, ::GetLastError()));
  return std::nullopt;
}

Problem Place(const std::string& text, const Placing& placing, std::wstring& placed) {
  // What the user asked for, not the temporary file's name.
  const std::string shown = Utf8(placing.names.front());
  std::wstring folder;
  if (dislist::FullPath(placing.names.front(), &folder).empty()) return Fails(texts::CannotWrite(shown, ::GetLastError()));
  // A missing folder said as such, not as the error its absence gives.
  const PathKind kind = KindOfPath(folder);
  if (kind != PathKind::kFolder) {
    std::wstring named = folder;
    if (named.size() > 3 && named.back() == L'\\') named.pop_back();
    return Fails(kind == PathKind::kNothing ? texts::FolderMissing(Utf8(named)) : texts::NotAFolder(Utf8(named)));
  }
  wchar_t name[MAX_PATH * 4] = {};
  if (::GetTempFileNameW(folder.c_str(), L"dsl", 0, name) == 0) return Fails(texts::CannotWrite(shown, ::GetLastError()));
  TemporaryFile temporary(name);
  if (Problem problem = WriteAll(temporary.path(), text, shown)) return problem;
  // A move that never replaces fails on a name taken since it was chosen;
  // the next name is tried then, and any other failure is the real one.
  const DWORD flags = (placing.replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
  for (const std::wstring& target : placing.names) {
    if (fileCalls.moveFile(temporary.path().c_str(), target.c_str(), flags)) {
      temporary.Placed();
      placed = dislist::FullPath(target);
      if (placed.empty()) placed = target;
      return std::nullopt;
    }
    const DWORD error = ::GetLastError();
    const bool taken = !placing.replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
    if (!taken) return Fails(texts::CannotPlace(Utf8(target), error));
  }
  return Failure{Status::kFailed, placing.allTaken};
}

}  // namespace

PlaylistText MakePlaylist(const std::vector<Removal>& removals) {
  PlaylistText playlist;
  for (const Removal& removal : removals) {
    if (const char* why = Unfit(removal.fileName)) {
      playlist.leftOut.push_back({removal.line, why});
      continue;
    }
    std::string title = PlaylistTitle(removal.displayText);
    if (title.empty()) title = std::string(dislist::NamePart(removal.fileName));
    playlist.text += "#EXTINF:-1," + title + "\r\n" + removal.fileName + "\r\n";
    ++playlist.entries;
  }
  if (playlist.entries > 0) playlist.text.insert(0, "#EXTM3U\r\n");
  return playlist;
}

std::string PlaylistTitle(std::string_view displayText) {
  std::string title;
  title.reserve(displayText.size());
  std::size_t at = 0;
  while (at < displayText.size()) {
    // The longest well-formed sequence here, or one bad byte.
    std::size_t length = 1;
    while (length <= 4 && at + length <= displayText.size() &&
           !dislist::IsValidUtf8(displayText.substr(at, length))) {
      ++length;
    }
    if (length > 4 || at + length > displayText.size()) {
      title += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    const auto lead = static_cast<unsigned char>(displayText[at]);
    if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
      title += ' ';
    } else {
      title.append(displayText.substr(at, length));
    }
    at += length;
  }
  return title;
}

Problem WriteNewFile(const std::string& text, const Placing& placing, std::wstring& placed) {
  Problem problem = Place(text, placing, placed);
  if (problem && problem->what != placing.allTaken) problem->what += "; " + placing.whenFailed;
  return problem;
}

}  // namespace dislist_log
