#include "printing/PrintFill.h"

#include <map>

namespace ostrand {
namespace {

std::map<int32_t, PrintFillEntry>& fills() {
    static std::map<int32_t, PrintFillEntry> table;
    return table;
}

}  // namespace

void registerPrintFill(int32_t kind, PrintFill fill, std::vector<std::string> objectPaths) {
    fills()[kind] = {std::move(fill), std::move(objectPaths)};
}

void unregisterPrintFill(int32_t kind) { fills().erase(kind); }

const PrintFillEntry* printFill(int32_t kind) {
    const auto it = fills().find(kind);
    return it == fills().end() ? nullptr : &it->second;
}

}  // namespace ostrand
