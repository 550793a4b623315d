#include "host_text.h"

#include "base/utf16.h"

namespace standin {

std::string ToUtf8(const std::wstring& text) { return dislist::WideToUtf8(text.data(), text.size()); }

std::wstring ToWide(const std::string& utf8) { return dislist::Utf8ToWide(utf8.data(), utf8.size()); }

}  // namespace standin
