/*
 * Builds the fixed-width lines the sheets are printed from and moves them to and from their list
 * files. Both line builders start from a blank-filled line of the layout's size and put each field
 * in its place, passing counts through countField first. writeListLine resolves the path, refuses
 * read-only targets and replaces the file in one step; firstListLine resolves the same kind of
 * path and gives back what was written.
 */
#include "SheetLines.h"

#include <filesystem>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace ostrand::sheets {
namespace {

constexpr std::size_t kInsurerNameChars = 15;

// The first `count` characters of a code page 932 text.
std::string_view firstChars(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // A lead byte takes the byte after it along, so no character is split. A lone lead byte at the
    // very end counts as one, which keeps `at` within the text.
    for (std::size_t n = 0; n < count && at < text.size(); ++n)
        at += platform::isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()
                  ? 2
                  : 1;
    return text.substr(0, at);
}

}  // namespace

std::string prefectureText() {
    const SettingsMirror& m = state().Settings;
    return m["VAL_TODOUFUKEN_NO"] + " " + m["VAL_TODOUFUKEN_NAME"];
}

std::string countField(const std::string& cellText) {
    const std::string filled = tz_SetZero(trimBlanks(cellText), 8);
    // Keeps the last 8 characters of a longer text: "123456789" would become "23456789".
    return filled.size() > 8 ? filled.substr(filled.size() - 8) : filled;
}

bool isOneByteGroup(std::string_view group) {
    // The casts matter where char is signed: a half-width katakana byte would be negative there
    // and fail the comparison with 0x20.
    return group.size() == 1 && group[0] != ' ' &&
           !platform::isLeadByte(static_cast<unsigned char>(group[0])) &&
           static_cast<unsigned char>(group[0]) >= 0x20;
}

std::string insurerSheetLine(const InsurerSheetValues& values) {
    const rec::list::TenpuLayout& k = rec::list::kTenpu;
    std::string line(k.lineSize, ' ');
    const auto put = [&line](rec::Field f, std::string_view value) {
        rec::putField(line.data(), line.size(), f, value);
    };
    put(k.currentCount, countField(values.currentCount));
    put(k.surveyedCount, countField(values.surveyedCount));
    put(k.prefecture, values.prefecture);
    put(k.insurerNo, values.insurerNo);
    put(k.insurerName, firstChars(values.insurerName, kInsurerNameChars));
    // The group is not cut: a name of another width is refused before.
    return trimBlanks(values.group) + line.substr(k.group.end());
}

std::string prefectureSheetLine(const std::array<std::string, 36>& countTexts,
                                const std::string& prefecture) {
    const rec::list::TenpuKenLayout& k = rec::list::kTenpuKen;
    std::string line(k.lineSize, ' ');
    for (std::size_t i = 0; i < countTexts.size(); ++i)
        rec::putField(line.data(), line.size(), k.count(i), countField(countTexts[i]));
    rec::putField(line.data(), line.size(), k.prefecture, prefecture);
    return line;
}

ListWrite writeListLine(const std::string& path, std::string_view line) {
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native) return ListWrite::NotOpened;
    const std::string target = platform::resolveForWrite(*native);
    const std::string folder = std::filesystem::path(target).parent_path().string();
    // Replacing a file by rename need not fail on a read-only target, so both the folder and the
    // file are asked first.
    if (platform::isReadOnly(folder) || platform::isReadOnly(target)) return ListWrite::NotOpened;
    platform::AtomicFileWriter file(target);
    if (!file.open()) return ListWrite::NotOpened;
    // The commit runs only after a complete write; a failed write leaves the earlier file in
    // place.
    return file.writeLineCrLf(line) && file.commit() ? ListWrite::Written : ListWrite::NotWritten;
}

std::optional<std::string> firstListLine(const std::string& path) {
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native) return std::nullopt;
    const std::optional<std::string> existing = platform::resolveExisting(*native);
    std::string bytes;
    if (!existing || !platform::readFile(*existing, bytes)) return std::nullopt;
    // A file without CR LF gives all its bytes, and an empty file gives an empty text, not
    // nullopt.
    const std::size_t end = bytes.find("\r\n");
    return end == std::string::npos ? bytes : bytes.substr(0, end);
}

}  // namespace ostrand::sheets
