/*
 * Builds the log lines the tests expect to see, and measures wrapped text. Blocks are vectors of
 * lines chained with Join, for example FoundItem followed by Deleted, and CrLf turns them into the
 * bytes the log holds. Unwrapped and WidestLine work on text broken into lines.
 */
#include "support/log_text.h"

namespace testing_support {

// a is taken by value, so the caller's vector is left as it was and the joined copy is returned.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<std::string> Banner() {
  const std::string separator(40, '=');
  return {"", separator, "AIMP Dislist", separator, "Plugin initialized.",
          "Remote Access + Playlist deletion.", "NO IAIMPMessageHook.", "NO worker thread.",
          "NO IAIMPServicePlayer.", "Physical file deletion: NO.", "!DELETE protection: YES.",
          separator};
}

// Every removal check opens with an empty line and a separator. The separator is written out in
// full and equals Banner's 40 '=' characters.
std::vector<std::string> RemovalHeader(const std::string& previous) {
  return {"", "========================================", "PLAYLIST DELETE CHECK", "PREVIOUS FILE: " + previous};
}

std::vector<std::string> FoundItem(const std::string& previous, int count, int index, const std::string& fileName,
                                   const std::string& displayText) {
  return Join(RemovalHeader(previous),
              {"PLAYLIST ITEM COUNT: " + std::to_string(count), "PLAYLIST DELETE: FOUND.",
               "INDEX: " + std::to_string(index), "FILENAME: " + fileName, "DISPLAYTEXT: " + displayText});
}

std::vector<std::string> Deleted() {
  return {"PLAYLIST DELETE: DELETING ITEM.", "PHYSICAL DELETE: NO.", "PLAYLIST DELETE: SUCCESS."};
}

std::vector<std::string> Refused(const std::string& hresult) {
  return {"PLAYLIST DELETE: DELETING ITEM.", "PHYSICAL DELETE: NO.", "PLAYLIST DELETE: FAILED.",
          "HRESULT: 0x" + hresult};
}

std::vector<std::string> KeptByMarker() {
  return {"PLAYLIST DELETE: SKIPPED.", "REASON: !DELETE marker found.", "PHYSICAL FILE: untouched.",
          "PLAYLIST ITEM: untouched."};
}

// A newline followed by spaces becomes a single space, so "ab\n  cd" gives "ab cd". A newline with
// no space after it is kept.
std::string Unwrapped(const std::string& text) {
  std::string flat;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n' && at + 1 < text.size() && text[at + 1] == ' ') {
      // If only spaces follow, find_first_not_of gives npos. Then at becomes npos - 1, the loop's
      // ++at ends it, and a single trailing space remains.
      at = text.find_first_not_of(' ', at + 1) - 1;
      flat += ' ';
    } else {
      flat += text[at];
    }
  }
  return flat;
}

// Width counts characters, not bytes. UTF-8 continuation bytes (10xxxxxx) are skipped, so "é" (C3
// A9) counts as 1. Lines that contain longWord are not counted; an empty longWord excuses no line.
std::size_t WidestLine(const std::string& text, const std::string& longWord) {
  std::size_t widest = 0, width = 0, start = 0;
  // Running to at == size closes the last line even when the text does not end in '\n'.
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '\n') {
      const bool excused = !longWord.empty() && text.substr(start, at - start).find(longWord) != std::string::npos;
      if (!excused && width > widest) widest = width;
      width = 0;
      start = at + 1;
    } else if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      ++width;  // a character's first byte
    }
  }
  return widest;
}

}  // namespace testing_support
