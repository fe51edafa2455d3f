// The report control of the print runs: layouts loaded through the layout
// engine (RURADE31), their objects reached by name on a layer and through
// frames, texts and visibility put, contents cleared before each page.
// A failing member raises ControlError, which the caller's trap receives as
// a run-time error. Names and texts are UTF-16 (QString).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "report_layout/Report.h"

namespace report_control {

// A failed member: what failed, and the layout status when there was one.
class ControlError : public std::runtime_error {
  public:
    ControlError(const std::string& what, report_layout::Status status = 0)
        : std::runtime_error(what), status_(status) {}
    report_layout::Status status() const { return status_; }

  private:
    report_layout::Status status_;
};

// A job that reached neither its printer nor its file: `userText` (UTF-8)
// says so to the user and names the printer or file.
class PrintFailure : public ControlError {
  public:
    PrintFailure(const std::string& what, std::string userText)
        : ControlError(what), userText_(std::move(userText)) {}
    const std::string& userText() const { return userText_; }

  private:
    std::string userText_;
};

// How a printer tells the user of a failure that its dialog goes on after:
// with a print system that does not answer, the dialog offers the PDF file
// only.
using FailureNotice = std::function<void(const PrintFailure&)>;

class LoadedReport;

// One object of a loaded report, as WRObject hands it out.
class ReportItem {
  public:
    ReportItem(LoadedReport& report, report_layout::LayoutObject& object)
        : report_(&report), object_(&object) {}

    // The named child of a frame object; a missing name or an object that
    // is no frame raises ControlError.
    ReportItem object(const QString& childName) const;
    void setText(const QString& text) const;
    void setVisible(bool visible) const;

    report_layout::LayoutObject& layoutObject() const { return *object_; }

  private:
    LoadedReport* report_;
    report_layout::LayoutObject* object_;
};

// Layer n of a loaded report.
class ReportLayer {
  public:
    ReportLayer(LoadedReport& report, report_layout::Layer& layer)
        : report_(&report), layer_(&layer) {}
    // The object of that exact name at the layer's top level.
    ReportItem object(const QString& name) const;
    report_layout::ObjectTree& objects() const { return layer_->objects(); }

  private:
    LoadedReport* report_;
    report_layout::Layer* layer_;
};

// A report loaded from a layout file; closing it (destruction) takes it out
// of the engine's table of reports.
class LoadedReport {
  public:
    explicit LoadedReport(std::unique_ptr<report_layout::Report> report);

    // Empties the objects' variable contents; labels keep their texts and
    // visibility stays as it was.
    void clearData();
    ReportLayer layer(int32_t number);
    QString title() const;

    report_layout::Report& layout() const { return *report_; }
    report_layout::UnitScale unitScale() const;
    // Objects whose visibility the run has put (for the page dump).
    const std::set<const report_layout::LayoutObject*>& visibilitySet() const {
        return visibilitySet_;
    }
    void noteVisibilitySet(const report_layout::LayoutObject& object) {
        visibilitySet_.insert(&object);
    }

  private:
    std::unique_ptr<report_layout::Report> report_;
    std::set<const report_layout::LayoutObject*> visibilitySet_;
};

class Printer;

// The control: the reports it loads and the printers it creates. Every
// control of the process loads through the one layout engine, whose table
// of reports each released report leaves.
class ReportControl {
  public:
    ReportControl();
    ~ReportControl();

    // Loads a layout file named by a code page 932 path: the exact name,
    // else the one name of its folder that matches it without regard to
    // letter case. A missing file or any load status raises ControlError.
    std::unique_ptr<LoadedReport> loadReport(const std::string& cp932Path);
    // Printers tell their notices through `notice`; none, they say nothing.
    void setFailureNotice(FailureNotice notice) { notice_ = std::move(notice); }
    std::unique_ptr<Printer> createPrinter();
    // Reports of the process loaded and not yet released.
    int32_t openReports() const;

  private:
    FailureNotice notice_;
};

}  // namespace report_control
