/*
 * Carries out the fill tables: applyFill cuts the field of a step from the record, converts it as
 * the step's Shown asks and sets it on the object that reach finds on the layer or in a frame.
 * appendObjectPaths walks the same tables to name those objects, so that a layout can be checked
 * against them. nameText drops the remains of characters cut in half; prefectureText builds on it
 * and on the program's settings.
 */
#include "FillTable.h"

#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"
#include "printing/FillHelpers.h"

namespace ostrand::printouts {

using report_control::ReportItem;
using report_control::ReportLayer;

ReportItem reach(ReportLayer& layer, const std::string& frame, const QString& name) {
    if (frame.empty()) return layer.object(name);
    return layer.object(QString::fromLatin1(frame)).object(name);
}

void putText(ReportLayer& layer, const std::string& frame, const std::string& name,
             const QString& text) {
    reach(layer, frame, QString::fromLatin1(name)).setText(text);
}

void applyFill(ReportLayer& layer, const std::vector<FillStep>& steps, std::string_view record) {
    for (const FillStep& step : steps) {
        const std::string_view field = rec::fieldAt(record, step.field);
        const QString name = QString::fromLatin1(step.name);
        switch (step.shown) {
            case Shown::AsStored:
                reach(layer, step.frame, name).setText(fieldText(field));
                break;
            case Shown::Number:
                reach(layer, step.frame, name).setText(formatThousands(field));
                break;
            case Shown::Name:
                reach(layer, step.frame, name).setText(nameText(field));
                break;
            case Shown::Prefecture:
                reach(layer, step.frame, name).setText(prefectureText(field));
                break;
            case Shown::Mark:
                // The marks are hidden and shown within one scope, the layer itself or the step's
                // frame, hence the two calls of the template.
                if (step.frame.empty())
                    showMark(layer, name, step.digits, field);
                else
                    showMark(layer.object(QString::fromLatin1(step.frame)), name, step.digits,
                             field);
                break;
        }
    }
}

void appendObjectPaths(const std::vector<FillStep>& steps, std::vector<std::string>& paths) {
    for (const FillStep& step : steps) {
        const std::string prefix = step.frame.empty() ? "" : step.frame + "/";
        if (step.shown != Shown::Mark) {
            paths.push_back(prefix + step.name);
            continue;
        }
        // A set "A06_C" with digits "12" in frame A_F gives A_F/A06_C1 and A_F/A06_C2, the same
        // names showMark builds.
        for (const char digit : step.digits) paths.push_back(prefix + step.name + digit);
    }
}

QString nameText(std::string_view field) {
    // Trail bytes overlap ASCII, so whether a byte is a character of its own can be told only by
    // scanning from the start of the field.
    const auto isTrailByte = [](unsigned char c) {
        return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
    };
    std::string whole;
    whole.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (!platform::isLeadByte(c)) {
            whole += field[i];
        } else if (i + 1 < field.size() && isTrailByte(static_cast<unsigned char>(field[i + 1]))) {
            // A lead byte without a valid trail byte falls through both branches: it alone is
            // dropped, and the byte after it is examined afresh.
            whole += field.substr(i, 2);
            ++i;
        }
    }
    return trimmedName(whole);
}

QString prefectureText(std::string_view field) {
    const QString shown = nameText(field);
    const SettingsMirror& settings = state().Settings;
    const std::string configured =
        settings["VAL_TODOUFUKEN_NO"] + " " + settings["VAL_TODOUFUKEN_NAME"];
    // In a 10-byte field "14 神奈川県" (11 bytes) loses half of its last character. Cutting the
    // configured text at the same width and passing both through nameText makes them equal, and
    // the whole text is shown. "13 東京都" has 9 bytes, fits, and is shown from the field.
    if (configured.size() > field.size() &&
        nameText(std::string_view(configured).substr(0, field.size())) == shown)
        return nameText(configured);
    return shown;
}

QString twoDigits(long long value) {
    // The sign is kept out of the padding, where it would count towards the width: 5 gives "05",
    // -5 gives "-05", and 123 stays "123".
    const QString digits =
        QStringLiteral("%1").arg(value < 0 ? -value : value, 2, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace ostrand::printouts
