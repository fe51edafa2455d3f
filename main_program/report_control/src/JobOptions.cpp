/*
 * Turns the settings held by a QPrinter into name and value pairs for a print job. The standard
 * settings come first, read from the printer and its page layout; the pairs Qt's dialog left on
 * the print engine are appended after them. That order matters: createJob() feeds the list to
 * cupsAddOption(), where a later value replaces an earlier one of the same name.
 */
#include "JobOptions.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <string>

namespace report_control {
namespace {

// The property in which Qt's print dialog leaves the options it gathered
// for CUPS, as name and value in turn; Qt's own CUPS engine sends them
// with its job.
constexpr auto kCupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char* sides(QPrinter::DuplexMode duplex, bool landscape) {
    switch (duplex) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexAuto:
            // Automatic duplex depends on the orientation: a landscape page turns on its short
            // edge, a portrait one on its long edge.
            return landscape ? "two-sided-short-edge" : "two-sided-long-edge";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
    }
    return "one-sided";
}

}  // namespace

std::vector<JobOption> jobOptions(QPrinter& printer) {
    std::vector<JobOption> options;
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    options.push_back({"copies", std::to_string(std::max(printer.copyCount(), 1))});
    options.push_back({"collate", printer.collateCopies() ? "true" : "false"});
    // A first page of 0 means no range was set, so none is sent; pages 2 to 5 give "2-5".
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        options.push_back({"page-ranges", std::to_string(printer.fromPage()) + "-" +
                                              std::to_string(printer.toPage())});
    options.push_back(
        {"print-color-mode", printer.colorMode() == QPrinter::Color ? "color" : "monochrome"});
    options.push_back({"sides", sides(printer.duplex(), landscape)});
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        options.push_back({"outputorder", "reverse"});
    const QString media = printer.pageLayout().pageSize().key();
    if (!media.isEmpty()) options.push_back({"media", media.toStdString()});
    if (landscape) options.push_back({"orientation-requested", "4"});
    const QStringList gathered =
        printer.printEngine() ? printer.printEngine()->property(kCupsOptionsProperty).toStringList()
                              : QStringList();
    // Steps over whole pairs only: of five entries, 0-1 and 2-3 are taken and the unpaired fifth
    // is dropped.
    for (qsizetype i = 0; i + 1 < gathered.size(); i += 2)
        options.push_back({gathered[i].toStdString(), gathered[i + 1].toStdString()});
    return options;
}

}  // namespace report_control
