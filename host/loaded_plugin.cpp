/*
 * Loads the plug-in library, gets its object through the exported AIMPPluginGetHeader, and keeps a
 * readable error for each failure. Unload releases the object before freeing the library; it nulls
 * both, so calling it again from the destructor does nothing more. PreferredRangeTaken reads the
 * library's PE headers from disk and holds its preferred address range reserved, so a load made
 * while it lives must put the library elsewhere.
 */
#include "loaded_plugin.h"

#include <cstring>

#include "log_tail.h"

namespace standin {

std::wstring ProgramFolder() {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self);
  // Keeps everything up to and including the last separator, e.g. "C:\Tools\" for
  // "C:\Tools\dislist-player.exe".
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

LoadedPlugin::LoadedPlugin(const std::wstring& dllPath) {
  module_ = ::LoadLibraryW(dllPath.c_str());
  if (module_ == nullptr) {
    error_ = "LoadLibraryW failed with error " + std::to_string(::GetLastError());
    return;
  }
  auto getHeader = reinterpret_cast<GetHeaderProc>(
      reinterpret_cast<void*>(::GetProcAddress(module_, "AIMPPluginGetHeader")));
  if (getHeader == nullptr) {
    error_ = "AIMPPluginGetHeader is not exported";
    return;
  }
  const HRESULT result = getHeader(&plugin_);
  // A failing result and a null object both count as failure; plugin_ is nulled so that ok() is
  // false and Unload releases nothing.
  if (FAILED(result) || plugin_ == nullptr) {
    error_ = "AIMPPluginGetHeader failed with " + std::to_string(result);
    plugin_ = nullptr;
  }
}

LoadedPlugin::~LoadedPlugin() { Unload(); }

// The headers of a library built for this program's machine: the DOS
// header's pointer to the NT headers, and in those the image's base and size.
PreferredRangeTaken::PreferredRangeTaken(const std::wstring& dllPath) {
  std::string bytes;
  if (!ReadFileFrom(dllPath, 0, bytes) || bytes.size() < sizeof(IMAGE_DOS_HEADER)) {
    error_ = "cannot read the library's headers";
    return;
  }
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS nt;
  const auto at = static_cast<std::size_t>(dos.e_lfanew);
  // Checked by subtraction, so a huge e_lfanew cannot overflow `at + sizeof nt`; an offset past
  // the end or too few bytes after it are both rejected.
  if (dos.e_magic != IMAGE_DOS_SIGNATURE || at > bytes.size() || bytes.size() - at < sizeof nt) {
    error_ = "the library has no NT headers";
    return;
  }
  std::memcpy(&nt, bytes.data() + at, sizeof nt);
  // The optional header's magic must match this build's own, 32-bit or 64-bit.
  if (nt.Signature != IMAGE_NT_SIGNATURE || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR_MAGIC) {
    error_ = "the library is not built for this program's machine";
    return;
  }
  base_ = static_cast<std::uintptr_t>(nt.OptionalHeader.ImageBase);
  void* const base = reinterpret_cast<void*>(base_);
  // Reserved only, never committed, so the range costs no memory.
  reserved_ = ::VirtualAlloc(base, nt.OptionalHeader.SizeOfImage, MEM_RESERVE, PAGE_NOACCESS);
  if (reserved_ != nullptr) {
    owned_ = true;
    return;
  }
  // Something holds that place already (Wine's own reservations, an
  // emulator's): the loader must move the library all the same.
  const DWORD error = ::GetLastError();
  MEMORY_BASIC_INFORMATION region = {};
  // Held by someone else counts as taken all the same; owned_ stays false, so the destructor
  // leaves that region alone.
  if (::VirtualQuery(base, &region, sizeof region) == sizeof region && region.State != MEM_FREE) {
    reserved_ = base;
    return;
  }
  error_ = "VirtualAlloc at the image base failed with error " + std::to_string(error);
}

PreferredRangeTaken::~PreferredRangeTaken() {
  if (owned_) ::VirtualFree(reserved_, 0, MEM_RELEASE);
}

ULONG LoadedPlugin::Unload() {
  ULONG count = 0;
  // Released before FreeLibrary, since the object's code lives in the library.
  if (plugin_ != nullptr) count = plugin_->Release();
  plugin_ = nullptr;
  if (module_ != nullptr) ::FreeLibrary(module_);
  module_ = nullptr;
  return count;
}

}  // namespace standin
