// Text conversions for the stand-in player's own use (its messages, its
// playlists): the project's own conversions, by shorter names.
#pragma once

#include <string>

namespace standin {

std::string ToUtf8(const std::wstring& text);
std::wstring ToWide(const std::string& utf8);

}  // namespace standin
