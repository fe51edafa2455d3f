/*
 * Writes the one-line file a form is printed from: the record, a run of blanks and the prefecture
 * and insurer names, each at the width its layout sets. writePrintList picks layout and path by
 * print kind, builds the line and has it written.
 */
#include "entry/PrintListFile.h"

#include "ostrand/PrintKinds.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"

namespace ostrand::entry {

// Taking the grids is enough for printing; the run need not count as completed, which also asks
// for checked.
bool printableAfter(const CheckRun& run) { return run.gridsTaken; }

std::string printListLine(const rec::list::ListLayout& layout, const PrintListForm& form) {
    // The record is cut or filled with blanks to its exact size, so that the names behind it start
    // at fixed places.
    std::string line(form.record.substr(0, layout.recordSize));
    line.resize(layout.recordSize, ' ');
    line.append(layout.blanks.width, ' ');
    line += platform::cp932FitToWidth(form.prefectureName, layout.prefectureName.width);
    line += platform::cp932FitToWidth(form.insurerName, layout.insurerName.width);
    return line;
}

bool writePrintListFile(const std::string& path, std::string_view line) {
    platform::AtomicFileWriter writer(path);
    return writer.open() && writer.writeLineCrLf(line) && writer.commit();
}

PrintListResult writePrintList(PrintKind kind, const PrintListForm& form) {
    // The path is filled in from the start, so the caller has it for a message even when nothing
    // was written.
    PrintListResult result{false, printListPath(kind)};
    const rec::list::ListLayout* layout = rec::list::listLayout(static_cast<int>(kind));
    if (layout == nullptr || result.path.empty()) return result;
    result.written = writePrintListFile(result.path, printListLine(*layout, form));
    return result;
}

}  // namespace ostrand::entry
