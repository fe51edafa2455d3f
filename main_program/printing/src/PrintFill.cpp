/*
 * Keeps a table from print kind to its fill function and the layout objects that fill uses; a run
 * looks its fill up here, and missingFillObjects checks a loaded layout against the object list.
 */
#include "printing/PrintFill.h"

#include <QStringList>
#include <map>

#include "report_control/ReportControl.h"

namespace ostrand {
namespace {

std::map<PrintKind, PrintFillEntry>& fills() {
    static std::map<PrintKind, PrintFillEntry> table;
    return table;
}

}  // namespace

void registerPrintFill(PrintKind kind, PrintFill fill, std::vector<std::string> objectPaths) {
    fills()[kind] = {std::move(fill), std::move(objectPaths)};
}

void unregisterPrintFill(PrintKind kind) { fills().erase(kind); }

// The pointer stays good until the kind is unregistered, as map entries do not move.
const PrintFillEntry* printFill(PrintKind kind) {
    const auto it = fills().find(kind);
    return it == fills().end() ? nullptr : &it->second;
}

std::vector<std::string> missingFillObjects(PrintKind kind, report_control::LoadedReport& report) {
    const PrintFillEntry* entry = printFill(kind);
    if (!entry) return {};
    std::vector<std::string> missing;
    for (const std::string& path : entry->objectPaths) {
        // F/NO means object NO inside object F on layer 1; a ControlError at either step reports
        // the whole path once.
        const QStringList names = QString::fromStdString(path).split(u'/');
        try {
            report_control::ReportItem item = report.layer(1).object(names.front());
            for (qsizetype i = 1; i < names.size(); ++i) item = item.object(names[i]);
        } catch (const report_control::ControlError&) {
            missing.push_back(path);
        }
    }
    return missing;
}

}  // namespace ostrand
