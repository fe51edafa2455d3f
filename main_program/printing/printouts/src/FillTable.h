// A printout's fill as a table: each step puts one field of the page's
// record into one object (or shows one mark of a set), reached on layer 1
// or in a frame of it. One loop applies a table to a record.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "SurveyRecords.h"
#include "report_control/ReportControl.h"

namespace ostrand::printouts {

enum class Shown {
    AsStored,    // the field's characters unchanged, blanks included
    Number,      // through "#,##0"
    Name,        // decoded without broken bytes, blanks trimmed
    Prefecture,  // as Name; the configured number and name whole when the
                 // field holds that text cut short to its width
    Mark         // the object named `name` + the field's digit is shown
};

struct FillStep {
    std::string frame;  // empty: the object lies on layer 1
    std::string name;   // the object, or the mark set's name before its digit
    rec::Field field;
    Shown shown;
    std::string digits = {};  // the digits of a mark set
};

// The object a path "NAME" or "FRAME/NAME" reaches on layer 1.
report_control::ReportItem reach(report_control::ReportLayer& layer, const std::string& frame,
                                 const QString& name);

// Puts text into the object of a step.
void putText(report_control::ReportLayer& layer, const std::string& frame, const std::string& name,
             const QString& text);

// Applies every step to `record`.
void applyFill(report_control::ReportLayer& layer, const std::vector<FillStep>& steps,
               std::string_view record);

// The object paths of a table ("FRAME/NAME"), every mark of a set apart.
void appendObjectPaths(const std::vector<FillStep>& steps, std::vector<std::string>& paths);

// A name field decoded without the bytes that form no character (a field cut
// inside a double-byte character), blanks trimmed.
QString nameText(std::string_view cp932Field);

// The prefecture field ("01 北海道") as the sheets show it: the configured
// number, blank and name when the field is that text cut to its width (a
// four-character name does not fit), otherwise the field as a name.
QString prefectureText(std::string_view cp932Field);

// "00" of a number, a minus sign before a negative one.
QString twoDigits(long long value);

}  // namespace ostrand::printouts
