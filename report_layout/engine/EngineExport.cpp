// The engine's export, and the loading of the object library from the
// engine's own folder.
#include <dlfcn.h>

#include <string>

#include "EngineCore.h"

namespace report_layout {
namespace {

// Loaded once and kept for the life of the process: the objects it makes
// may outlive any engine.
const ObjectLibrary* objectLibraryBesideEngine() {
    static const ObjectLibrary* const library = []() -> const ObjectLibrary* {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&objectLibraryBesideEngine), &info) == 0 ||
            !info.dli_fname) {
            return nullptr;
        }
        std::string path = info.dli_fname;
        path.erase(path.find_last_of('/') + 1);
        path += kObjectLibraryFile;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        const auto entry =
            reinterpret_cast<ObjectLibraryEntry>(dlsym(handle, kObjectLibraryEntryName));
        return entry ? entry() : nullptr;
    }();
    return library;
}

}  // namespace
}  // namespace report_layout

TZ_EXPORT report_layout::Engine* RURADE31_CreateEngine() {
    return report_layout::makeEngineWith(report_layout::objectLibraryBesideEngine()).release();
}
