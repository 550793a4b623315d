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

Failure Refused(std::string what) { return {Status::kWrongUse, std::move(what)}; }

// The first bytes of a file, enough to tell a playlist; false with the
// error when it cannot be read.
bool ReadHead(const std::wstring& path, std::string& head, DWORD& error) {
  dislist::UniqueFile file(fileCalls.createFile(path.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  char bytes[16];
  DWORD read = 0;
  if (!file || !fileCalls.readFile(file.get(), bytes, sizeof bytes, &read, nullptr)) {
    error = ::GetLastError();
    return false;
  }
  head.assign(bytes, read);
  return true;
}

// What keeps a new file from going to `target` (`full` in full), said whole
// with what to do: the folder it goes in, and with `replace`, what is there
// by its name.
Problem Obstacle(const std::wstring& target, const std::wstring& full, const std::wstring& folder, bool replace) {
  const Blocked blocked = WhatBlocks(folder);
  switch (blocked.why) {
    case Blocked::Why::kDevice:
      return Refused(texts::DeviceName(std::string(dislist::NamePart(Utf8(target)))));
    case Blocked::Why::kNoDrive:
      return Fails(texts::NoDrive(Utf8(blocked.at)));
    case Blocked::Why::kFileInTheWay:
      return Fails(texts::NotAFolder(Utf8(blocked.at)));
    case Blocked::Why::kFolderMissing:
      return Fails(texts::FolderMissing(Utf8(blocked.at)));
    case Blocked::Why::kNothing:
      break;
  }
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (!replace || attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  const std::string shown = Utf8(full);
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Refused(texts::PlaylistIsAFolder(shown));
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return Fails(texts::ReadOnly(shown));
  std::string head;
  DWORD error = 0;
  if (!ReadHead(full, head, error)) return Fails(texts::CannotCheck(shown, error));
  if (!IsPlaylistStart(head)) return Refused(texts::NotAPlaylist(shown));
  return std::nullopt;
}

// The new file written in `folder`, then moved to the first name it may
// take.
Problem Place(const std::string& text, const std::wstring& folder, const Placing& placing, Placed& placed) {
  // What the user asked for, not the temporary file's name.
  const std::string shown = Utf8(placing.names.front());
  wchar_t name[MAX_PATH * 4] = {};
  if (::GetTempFileNameW(folder.c_str(), L"dsl", 0, name) == 0) {
    return Fails(texts::CannotWriteIn(Utf8(folder), ::GetLastError()));
  }
  TemporaryFile temporary(name);
  if (Problem problem = WriteAll(temporary.path(), text, shown)) return problem;
  // A move that never replaces fails on a name taken since it was chosen;
  // the next name is tried then, and any other failure is the real one.
  const DWORD flags = (placing.replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
  for (const std::wstring& target : placing.names) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    const bool there = ::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &data) != FALSE;
    if (fileCalls.moveFile(temporary.path().c_str(), target.c_str(), flags)) {
      temporary.Placed();
      placed.path = dislist::FullPath(target);
      if (placed.path.empty()) placed.path = target;
      const bool empty = data.nFileSizeLow == 0 && data.nFileSizeHigh == 0;
      placed.was = !there ? Placed::Was::kNothing : empty ? Placed::Was::kEmptyFile : Placed::Was::kPlaylist;
      return std::nullopt;
    }
    const DWORD error = ::GetLastError();
    const bool taken = !placing.replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
    if (taken) continue;
    if (placing.replace && there && InUse(target)) return Fails(texts::HeldOpen(Utf8(target)));
    return Fails(texts::CannotPlace(Utf8(target), error));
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

bool IsPlaylistStart(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  return head.empty() || head.substr(0, 7) == "#EXTM3U";
}

Problem WriteNewFile(const std::string& text, const Placing& placing, Placed& placed) {
  const std::wstring& target = placing.names.front();
  std::wstring folder;
  const std::wstring full = dislist::FullPath(target, &folder);
  if (full.empty()) return Fails(texts::CannotWrite(Utf8(target), ::GetLastError()) + "; " + texts::kNothingWritten);
  if (Problem problem = Obstacle(target, full, folder, placing.replace)) return problem;
  // Said after a failure from here on: the file asked for stays as it was.
  const std::string whenFailed = placing.replace && KindOfPath(full) == PathKind::kFile
                                     ? texts::LeftAsItWas(Utf8(target))
                                     : std::string(texts::kNothingWritten);
  Problem problem = Place(text, folder, placing, placed);
  if (problem && problem->what != placing.allTaken) problem->what += "; " + whenFailed;
  return problem;
}

}  // namespace dislist_log
