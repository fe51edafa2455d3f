/*
 * Builds the registered-form list in memory, one fixed-width line per search hit, and then
 * replaces the file in one step. The form kind picks both the layout and the path. Each line joins
 * the hit's own fields with the prefecture and insurer names that all lines share. A field that
 * does not fit ends the work with a message before the file is touched.
 */
#include "ostrand/EntryAllList.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "ostrand/FormKind.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

constexpr int kInsurerNameChars = 15;

// A text field of a hit: up to its first NUL, trimmed, without commas.
std::string hitText(const char* slot, std::size_t width) {
    std::string text = trimBlanks(beforeNul(slot, width));
    // Removing single bytes does not split a character, because the second byte of a code page 932
    // character is never a comma.
    std::erase(text, ',');
    return text;
}

// The first `count` characters of a text.
std::string_view firstChars(std::string_view text, int count) {
    // Counts characters, not bytes: 15 two-byte characters end at byte 30. A lead byte at the very
    // end of the text counts as one character, so the cut never passes the end.
    std::size_t at = 0;
    for (int i = 0; i < count && at < text.size(); ++i)
        at += platform::isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()
                  ? 2
                  : 1;
    return text.substr(0, at);
}

}  // namespace

EntryAllNames entryAllNames() {
    const ProgramState& s = state();
    const bool insurer = s.Settings["VAL_USER_KBN"] == "1";
    return {s.Settings["VAL_TODOUFUKEN_NO"], s.Settings["VAL_TODOUFUKEN_NAME"],
            insurer ? s.Settings["VAL_HOKENSYA_NO"] : s.PickedHokensyaNo,
            insurer ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName};
}

// Splits at any of the three separators and fills each part with zeros to its width: "2024/5/7
// 9:03:05" gives "20240507090305". An empty part, as two blanks in a row leave, or one that is too
// long returns the text unchanged.
std::string compactDateTime(std::string_view updated) {
    constexpr std::size_t kWidths[] = {4, 2, 2, 2, 2, 2};
    std::string out;
    std::size_t part = 0;
    std::size_t at = 0;
    while (at < updated.size() && part < std::size(kWidths)) {
        const std::size_t end = std::min(updated.find_first_of("/ :", at), updated.size());
        const std::string_view digits = updated.substr(at, end - at);
        if (digits.empty() || digits.size() > kWidths[part] ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::string(updated);
        out.append(kWidths[part] - digits.size(), '0').append(digits);
        ++part;
        at = end + 1;
    }
    // Fewer than six parts, or text left after the sixth, is no date-time. Empty input has no
    // parts and comes back empty.
    if (part != std::size(kWidths) || at < updated.size()) return std::string(updated);
    return out;
}

EntryAllLine entryAllLine(const rec::list::EntryAllLayout& layout, const rec::CyosaSearchRec& hit,
                          const EntryAllNames& names) {
    struct Part {
        std::u8string_view name;
        rec::Field field;
        std::string value;
    };
    // The parts are joined in this order and only their widths are checked, so the order must
    // follow the layout's. The two names are fitted to their width, while the prefecture and
    // insurer numbers are taken as they stand and fail when their length differs.
    const Part parts[] = {
        {u8"ナンバリング番号", layout.numberingNo,
         tz_SetZero(hitText(hit.numberingNo, sizeof hit.numberingNo), layout.numberingNo.width)},
        {u8"抽出番号", layout.extractionNo,
         tz_SetZero(hitText(hit.extractionNo, sizeof hit.extractionNo), layout.extractionNo.width)},
        {u8"エラー区分", layout.checkStatus,
         tz_SetZero(hitText(hit.checkStatus, sizeof hit.checkStatus), layout.checkStatus.width)},
        {u8"更新日時", layout.updated,
         tz_SetZero(compactDateTime(hitText(hit.updated, sizeof hit.updated)),
                    layout.updated.width)},
        {u8"都道府県番号", layout.prefectureNo, names.prefectureNo},
        {u8"都道府県名", layout.prefectureName,
         platform::cp932FitToWidth(names.prefectureName, layout.prefectureName.width)},
        {u8"保険者番号", layout.insurerNo, names.insurerNo},
        {u8"保険者名", layout.insurerName,
         platform::cp932FitToWidth(firstChars(names.insurerName, kInsurerNameChars),
                                   layout.insurerName.width)},
    };
    EntryAllLine result;
    result.line.reserve(layout.lineSize);
    for (const Part& part : parts) {
        // The width alone does not prove a date-time: "2024/05/07 9:3" lacks its seconds and comes
        // back unchanged, yet has fourteen characters. The test for digits catches it.
        const bool dateTimeRead = part.field != layout.updated ||
                                  part.value.find_first_not_of("0123456789") == std::string::npos;
        if (part.value.size() != part.field.width || !dateTimeRead) {
            // The line then still holds the fields before the bad one, so a caller must look at
            // badField before using it.
            result.badField = part.name;
            result.badValue = part.value;
            return result;
        }
        result.line += part.value;
    }
    return result;
}

std::string entryAllListPath(const std::string& formKind) {
    const ProgramState& s = state();
    const std::optional<FormKind> kind = formKindOf(formKind);
    // An unknown kind is an empty optional, which equals neither value and so leaves the key null.
    const char* key = kind == FormKind::Household ? "LST_ENTRY_ALL_SE_HF"
                      : kind == FormKind::Member  ? "LST_ENTRY_ALL_KI_HF"
                                                  : nullptr;
    if (key == nullptr) return {};
    return platform::joinPath(s.Settings["OUT_DATA"], "\\" + s.Settings[key]);
}

bool writeEntryAllList(const std::string& formKind, std::span<const rec::CyosaSearchRec> hits) {
    const std::optional<FormKind> kind = formKindOf(formKind);
    // The enum's number selects the layout; 0 stands for an unknown kind, and a null layout is
    // reported below.
    const rec::list::EntryAllLayout* layout =
        rec::list::entryAllLayout(kind ? static_cast<int>(*kind) : 0);
    const std::string path = entryAllListPath(formKind);
    const std::string listName = sjis(u8"調査票登録一覧リスト作成");
    if (layout == nullptr) {
        setPendingMessage("B0080", listName, sjis(u8"調査票区分"), formKind);
        tz_DispMsgBox();
        return false;
    }
    const EntryAllNames names = entryAllNames();
    std::string bytes;
    bytes.reserve(hits.size() * (layout->lineSize + 2));
    // All lines are built before the file is opened, so one bad hit leaves the earlier file whole.
    // Without hits the loop adds nothing, and a file without lines is written.
    for (const rec::CyosaSearchRec& hit : hits) {
        const EntryAllLine line = entryAllLine(*layout, hit, names);
        if (!line.badField.empty()) {
            setPendingMessage("B0080", listName, sjis(line.badField) + " = " + line.badValue,
                              "FILE = " + path);
            tz_DispMsgBox();
            return false;
        }
        bytes += line.line;
        bytes += "\r\n";
    }
    // A write-protected folder or file is refused before anything is
    // written, root included.
    const std::optional<std::string> native = platform::nativePath(path);
    bool written = false;
    if (native) {
        // The folder is taken from the resolved path, so both write-protection checks concern the
        // place that is really written.
        const std::string target = platform::resolveForWrite(*native);
        const std::string folder = std::filesystem::path(target).parent_path().string();
        platform::AtomicFileWriter file(target);
        // The order of the tests matters: a protected folder or file stops before the open, and
        // the commit is reached only after the whole text was written.
        written = !platform::isReadOnly(folder) && !platform::isReadOnly(target) && file.open() &&
                  file.write(bytes) && file.commit();
    }
    if (!written) {
        setPendingMessage("B0080", sjis(u8"調査票登録一覧リストOPEN"), "vn_FileOpen",
                          "FILE = " + path);
        tz_DispMsgBox();
    }
    // The user has already seen the message when this is false.
    return written;
}

}  // namespace ostrand
