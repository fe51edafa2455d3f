/*
 * Writes a report page as text lines by walking the object tree of layer 1 depth first. Each
 * frame's name is added to the path of the objects inside it, and all levels append to one shared
 * string.
 */
#include "PageDump.h"

#include "report_control/ReportControl.h"

namespace report_control {

using namespace report_layout;

namespace {

constexpr std::int32_t kTextId = 300, kLabelId = 301;

// Backslashes are doubled first, so that those added for quotes and line ends are not doubled
// again: a"b becomes "a\"b". Absent text gives an empty pair of quotes.
QString quoted(const std::optional<std::u16string>& text) {
    QString t = text ? QString::fromStdU16String(*text) : QString();
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    t.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + t + u'"';
}

void dumpScope(const LoadedReport& report, ObjectTree& tree, const LayoutObject* scope,
               const QString& prefix, QString& out) {
    for (std::int32_t i = 1; i <= tree.count(scope); ++i) {
        LayoutObject* object = nullptr;
        if (tree.at(scope, static_cast<std::uint32_t>(i), object) != status::kOk || !object)
            continue;
        const QString path = prefix + QString::fromStdU16String(object->name());
        const QString shown =
            object->visible() ? QStringLiteral("visible") : QStringLiteral("hidden");
        Value label, text;
        // A text whose label property cannot be read, or is true, falls to the next branch and is
        // listed only if its visibility was put.
        if (object->kind() == ObjectKind::Text && object->getProperty(kLabelId, label) == 0 &&
            !label.asBoolean()) {
            object->getProperty(kTextId, text);
            out += path + u' ' + quoted(text.asText()) + u' ' + shown + u'\n';
        } else if (report.visibilitySet().contains(object)) {
            out += path + u' ' + shown + u'\n';
        }
        if (object->kind() == ObjectKind::Frame) dumpScope(report, tree, object, path + u'/', out);
    }
}

}  // namespace

QString dumpPage(LoadedReport& report, int32_t page) {
    QString out = QStringLiteral("page ") + QString::number(page) + u'\n';
    // The null scope starts the walk at the top level, with an empty path prefix.
    dumpScope(report, report.layer(1).objects(), nullptr, QString(), out);
    return out;
}

}  // namespace report_control
