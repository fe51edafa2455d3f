/*
 * Loads report layouts through one shared layout engine and reaches the layers, objects and
 * properties of a loaded report. loadReport turns a path into a LoadedReport; from there layer and
 * then object lead to a ReportItem, whose setters change the layout in place. Layers and items
 * refer into the report, so they are usable only while it lives. A failed load, lookup or text
 * change raises ControlError with the engine's status, while title and unitScale fall back to
 * defaults.
 */
#include "report_control/ReportControl.h"

#include "platform/Paths.h"
#include "report_control/Printer.h"

namespace report_control {

using namespace report_layout;

namespace {

std::u16string utf16(const QString& text) { return text.toStdU16String(); }

std::string utf8(const QString& text) { return text.toStdString(); }

std::string describe(const char* member, const QString& name, Status status) {
    return std::string(member) + "(" + utf8(name) + ") failed with " + std::to_string(status);
}

// ReportLayer passes a null scope, ReportItem its own frame. A name such as "a.b" gets
// kNameNotFound without the tree being asked.
ReportItem findIn(LoadedReport& report, ObjectTree& tree, const LayoutObject* scope,
                  const QString& name) {
    // Names are exact: a dotted name would reach into frames.
    LayoutObject* found = nullptr;
    const Status st =
        name.contains(u'.') ? status::kNameNotFound : tree.find(scope, utf16(name), found);
    // A kOk status without an object is a failure too, since the item below needs one to refer to.
    if (st != status::kOk || !found) throw ControlError(describe("WRObject", name, st), st);
    return ReportItem(report, *found);
}

}  // namespace

ReportItem ReportItem::object(const QString& childName) const {
    if (object_->kind() != ObjectKind::Frame)
        throw ControlError(describe("WRObject", childName, status::kNotAFrame), status::kNotAFrame);
    return findIn(*report_, object_->tree(), object_, childName);
}

// The id of Text is looked up on the object itself, so an object without that property fails here
// before anything is written.
void ReportItem::setText(const QString& text) const {
    std::int32_t id = 0;
    Status st = object_->getIdOfName(u"Text", id);
    if (st == status::kOk) st = object_->putProperty(id, Value::text(utf16(text)));
    if (st != status::kOk) throw ControlError(describe("Text", text, st), st);
}

void ReportItem::setVisible(bool visible) const {
    object_->setVisible(visible);
    report_->noteVisibilitySet(*object_);
}

ReportItem ReportLayer::object(const QString& name) const {
    return findIn(*report_, layer_->objects(), nullptr, name);
}

LoadedReport::LoadedReport(std::unique_ptr<Report> report) : report_(std::move(report)) {}

void LoadedReport::clearData() {
    if (const Status st = report_->clearData(); st != status::kOk)
        throw ControlError("ClearData failed with " + std::to_string(st), st);
}

ReportLayer LoadedReport::layer(int32_t number) {
    Layer* layer = nullptr;
    const Status st = report_->layer(number, layer);
    if (st != status::kOk || !layer)
        throw ControlError("Layer(" + std::to_string(number) + ") failed", st);
    return ReportLayer(*this, *layer);
}

QString LoadedReport::title() const {
    const auto title = report_->title();
    return title ? QString::fromStdU16String(*title) : QString();
}

// A property that cannot be read counts as 1, so a scale always comes back.
UnitScale LoadedReport::unitScale() const {
    const auto word = [this](std::int32_t id, std::uint16_t fallback) {
        Value v;
        return report_->getProperty(id, v) == status::kOk ? v.asUInt16() : fallback;
    };
    return {word(5003, 1), word(5009, 1), word(5008, 1)};
}

namespace {

// Built on first use and kept until the program ends; every ReportControl works with this one
// engine, so openReports is not a count per control.
report_layout::Engine& sharedEngine() {
    static const std::unique_ptr<Engine> engine = makeEngine();
    return *engine;
}

}  // namespace

ReportControl::ReportControl() = default;

ReportControl::~ReportControl() = default;

int32_t ReportControl::openReports() const { return sharedEngine().openReports(); }

// The path is resolved to an existing native file first, so a missing layout raises kNotFound
// without reaching the engine.
std::unique_ptr<LoadedReport> ReportControl::loadReport(const std::string& cp932Path) {
    const auto native = platform::existingFile(cp932Path);
    if (!native) throw ControlError("LoadReport: no layout file " + cp932Path, status::kNotFound);
    std::unique_ptr<Report> report;
    const Status st = sharedEngine().createReportFromFile(
        QString::fromStdString(*native).toStdU16String(), report);
    if (st != status::kOk || !report)
        throw ControlError("LoadReport(" + *native + ") failed with " + std::to_string(st), st);
    return std::make_unique<LoadedReport>(std::move(report));
}

std::unique_ptr<Printer> ReportControl::createPrinter() {
    return std::make_unique<Printer>(notice_);
}

}  // namespace report_control
