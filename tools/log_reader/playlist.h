// The removals given back as an M3U8 playlist: made as text by a pure
// function, then written as a new file put in place only when complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "log_scanner.h"

namespace dislist_log {

// A removal whose file name cannot stand in a playlist, and why.
struct LeftOut {
  std::uint64_t line = 0;
  const char* why = "";
};

struct PlaylistText {
  std::string text;  // empty when no entry could be written
  std::uint64_t entries = 0;
  std::vector<LeftOut> leftOut;
};

// The display texts are the titles; a file name that is not clean UTF-8
// text is left out.
PlaylistText MakePlaylist(const std::vector<Removal>& removals);

// Every control character becomes a space, bytes that are not UTF-8 U+FFFD.
std::string PlaylistTitle(std::string_view displayText);

// Whether a file that begins so is a playlist that export may replace: an
// M3U playlist ("#EXTM3U" first, after a byte order mark if any), or a file
// with nothing in it to lose.
bool IsPlaylistStart(std::string_view head);

// Where a new file may go: the first of `names` it may take. With
// `replace`, in place of a playlist of that name (export, as asked), never of
// another file; without, never (a name taken meanwhile gives way to the next).
struct Placing {
  std::vector<std::wstring> names;
  bool replace = false;
  std::string allTaken;  // said when every name is taken
};

// Where the new file went: its full path, and what it took the place of.
struct Placed {
  enum class Was { kNothing, kEmptyFile, kPlaylist };
  std::wstring path;
  Was was = Was::kNothing;
};

// Writes `text` to a new file in the folder of the first name and puts it in
// place only when complete; on any failure every file stays as it was, and
// the failure says so.
Problem WriteNewFile(const std::string& text, const Placing& placing, Placed& placed);

}  // namespace dislist_log
