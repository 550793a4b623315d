/*
 * Turns wide text and counts into the UTF-8 strings the tool prints, each count in decimal digits
 * followed by a singular or plural noun.
 */
#include "messages.h"

#include <cstdio>

#include "base/utf16.h"

namespace dislist_log {

std::string Utf8(const std::wstring& text) { return dislist::WideToUtf8(text.data(), text.size()); }

std::string Number(std::uint64_t value) {
  // 24 bytes hold the 20 digits of the largest 64-bit value and the closing null.
  char text[24];
  std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
  return text;
}

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  return Number(count) + " " + (count == 1 ? one : many);
}

}  // namespace dislist_log
