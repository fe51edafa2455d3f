#include "PreCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunState.h"
#include "SurveyRecords.h"
#include "Text.h"
#include "Texts.h"
#include "platform/TextLines.h"

namespace reception {
namespace {

namespace hh = rec::household;
namespace mb = rec::member;

// Input lines are read whole up to this length; a longer one is one finding.
constexpr std::size_t kMaxLine = 3199;
constexpr std::size_t kLineEnd = 2;  // CR LF, as the size test counts it

bool sizeFits(int kind, std::uintmax_t size) {
    const rec::FormKind& k = *rec::formKind(kind);
    const bool current = size % (k.lineSize + kLineEnd) == 0;
    return current || (k.olderLineSize != 0 && size % (k.olderLineSize + kLineEnd) == 0);
}

// `field` of `line` equals `setting` with the setting's terminator: the
// setting must be exactly as long as the field.
bool equalsSetting(std::string_view line, rec::Field field, std::string_view setting) {
    return setting.size() == field.width && rec::fieldAt(line, field) == setting;
}

// `field` of `line` equals the first `field.width` bytes of `setting`, a
// shorter setting compared with its terminator.
bool equalsSettingStart(std::string_view line, rec::Field field, std::string_view setting) {
    std::string expected(setting.substr(0, field.width));
    if (expected.size() < field.width) expected.push_back('\0');
    return rec::fieldAt(line, field) == std::string_view(expected).substr(0, field.width);
}

// A NUL or a CR inside a line: the store keeps one record a line and takes
// neither, so such a line is no record of its length, whatever its length.
bool holdsLineBreakingByte(std::string_view line) {
    // Two scans of the line: find_first_of would look each byte up in the set.
    return line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos;
}

class LineChecks {
  public:
    explicit LineChecks(RunState& state) : state_(state) {}

    void check(std::string_view line, std::size_t physicalLength, std::size_t number) {
        number_ = number;
        if (holdsLineBreakingByte(line) || !lengthFits(physicalLength)) {
            report(text::kLengthFinding);
            return;
        }
        using namespace rec::header;
        const int kind = state_.kind;
        if (rec::fieldAt(line, kFormKind) != std::string(1, rec::formKind(kind)->digit))
            report(text::kKindFinding);
        if (!equalsSettingStart(line, kSurveyYear, state_.surveyYear)) report(text::kYearFinding);
        if (!equalsSetting(line, rec::line::kPrefectureNo, state_.prefectureNo))
            report(text::kPrefectureFinding);
        if (!equalsSetting(line, rec::line::kInsurerNo, state_.insurerNo))
            report(text::kInsurerFinding);
        if (kind == 1 &&
            !equalsSettingStart(line, rec::line::kInsurerCategory, state_.insurerCategory))
            report(text::kCategoryFinding);
        if (kind == 2) checkHousehold(line);
        if (kind == 3) checkMember(line);
    }

    bool found() const { return found_; }

  private:
    // Household and member files hold lines of one length, the current or
    // the older layout, fixed by the first line of a valid length (a line
    // with a NUL or CR fixes nothing); until then no line fits, an empty one
    // neither.
    bool lengthFits(std::size_t length) {
        const rec::FormKind& k = *rec::formKind(state_.kind);
        if (state_.kind == 1) return length == k.lineSize;
        if (fixedLength_ == 0 && k.isLineSize(length)) fixedLength_ = length;
        return fixedLength_ != 0 && length == fixedLength_;
    }

    // The count at `field` must lie in 1 to 13, its second character a digit
    // or sign rather than a blank.
    bool countFits(std::string_view line, rec::Field field, int& count) {
        const std::string_view text = rec::fieldAt(line, field);
        count = platform::leadingNumber(text);
        return count >= 1 && count <= hh::kPersons && text.size() == 2 && text[1] != ' ';
    }

    void checkHousehold(std::string_view line) {
        if (!equalsSettingStart(line, rec::line::kHouseholdGroup, state_.group))
            report(text::kGroupFinding);
        int count = 0;
        if (!countFits(line, rec::inLine(hh::kD00), count)) report(text::kCountFinding);
        // The record has 13 person slots; a larger count claims no more.
        for (int i = 0; i < std::min(count, hh::kPersons); ++i) {
            const std::string_view d01 =
                rec::fieldAt(line, rec::inLine(hh::personField(i, hh::kD01)));
            if (platform::leadingNumber(d01) != i || d01 == "  ") report(text::kNumberingFinding);
        }
    }

    void checkMember(std::string_view line) {
        if (!equalsSettingStart(line, rec::line::kMemberGroup, state_.group))
            report(text::kGroupFinding);
        int count = 0;
        if (!countFits(line, rec::inLine(mb::kPersonCount), count)) report(text::kCountFinding);
    }

    void report(std::string_view message) {
        putReadLogLine(state_, message, format("%5zu", number_));
        if (!found_) writeReadLog(state_, kOpenPreCheck);
        found_ = true;
        writeReadLog(state_, kPutMessage);
    }

    RunState& state_;
    std::size_t number_ = 0;
    std::size_t fixedLength_ = 0;
    bool found_ = false;
};

}  // namespace

int preCheck(RunState& state) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(state.inputNative, error);
    if (error) {
        putReadLogLine(state, text::kOpenError, state.inputText);
        return kFileIoError;
    }
    if (state.kind == 1 && sizeFits(1, size) && size != rec::kFormKinds[0].lineSize + kLineEnd) {
        putReadLogLine(state, text::kInsurerCountError);
        writeReadLog(state, kOpenPreCheck);
        writeReadLog(state, kPutMessage);
        writeReadLog(state, kClosePreCheck);
        return kPreCheckError;
    }
    if (!sizeFits(state.kind, size)) {
        putReadLogLine(state, text::kFileSizeError, state.inputText);
        return kInputSizeError;
    }

    std::ifstream in(state.inputNative, std::ios::binary);
    if (!in) {
        putReadLogLine(state, text::kOpenError, state.inputText);
        return kFileIoError;
    }
    LineChecks checks(state);
    platform::LineReader reader(in, kMaxLine);
    std::string line;
    for (;;) {
        const platform::LineStatus status = reader.next(line);
        if (status == platform::LineStatus::End) break;
        if (status == platform::LineStatus::ReadError) {
            putReadLogLine(state, text::kOpenError, state.inputText);
            return kFileIoError;
        }
        checks.check(line, reader.physicalLength(), reader.lineNumber());
    }
    if (!checks.found()) return 0;
    writeReadLog(state, kClosePreCheck);
    return kPreCheckError;
}

}  // namespace reception
