/*
 * Reads sample and stored form files back as plain lines without their CR, from which single
 * fields are then cut as trimmed text; a file that cannot be opened gives an empty line.
 */
#include "StoredForms.h"

#include <QDir>
#include <fstream>

#include "entry/FormRecord.h"
#include "platform/Paths.h"

namespace ostrand::test {

std::string sampleHousehold(const QString& binFolder) {
    std::ifstream in(QDir(binFolder)
                         .filePath(QStringLiteral("../samples/municipality/se_clean.txt"))
                         .toStdString());
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string currentStore() { return platform::nativePath(entry::currentStorePath()).value_or(""); }

std::string lastStoredLine() {
    std::ifstream in(currentStore());
    std::string last;
    // Empty lines are passed over, so a trailing line end does not hide the last record.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    if (!last.empty() && last.back() == '\r') last.pop_back();
    return last;
}

// A line ending before the field does gives an empty string, the same as a blank field.
QString fieldText(const std::string& line, rec::Field field) {
    return line.size() >= field.end()
               ? QString::fromStdString(std::string(rec::fieldAt(line, field))).trimmed()
               : QString();
}

}  // namespace ostrand::test
