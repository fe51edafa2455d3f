#include "StartUp.h"

#include <sys/stat.h>
#include <algorithm>
#include <charconv>
#include <new>

#include "Files.h"
#include "RunState.h"
#include "TableReaders.h"
#include "Text.h"
#include "Texts.h"
#include "platform/ConfiguredNames.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace reception {
namespace {

int chkParam(RunState& state, const std::vector<std::string>& args) {
    if (args.size() != 3) {
        putReadLogLine(state, text::kParamError, text::kReasonCount);
        return kParameterError;
    }
    const int flag = platform::leadingNumber(args[0]);
    const int kind = platform::leadingNumber(args[1]);
    if (flag < 1 || flag > 2) {
        putReadLogLine(state, text::kParamError, text::kReasonFlag);
        return kParameterError;
    }
    if (kind < 1 || kind > 3) {
        putReadLogLine(state, text::kParamError, text::kReasonKind);
        return kParameterError;
    }
    state.flag = flag;
    state.kind = kind;
    takeInputPath(state, args[2]);
    // A name that matches two files by letter case and none exactly is no
    // missing file: the pre-check cannot open it and says so.
    struct stat status {};
    if (flag == 1 && ::stat(state.inputNative.c_str(), &status) != 0 &&
        platform::lookUpName(state.inputNative).lookup != platform::NameLookup::Ambiguous) {
        putReadLogLine(state, text::kNoInputFile, state.inputText);
        state.inputText.clear();  // the path is kept only once the file passed
        return kInputMissing;
    }
    return 0;
}

// Copies `value` and its terminator into the reference date at `offset`,
// as far as the record reaches.
void putDateText(std::array<char, 48>& date, std::size_t offset, std::string_view value) {
    for (std::size_t i = 0; i <= value.size() && offset + i < date.size(); ++i)
        date[offset + i] = i < value.size() ? value[i] : '\0';
}

// The longest value of a folder, file name or date key: its buffer of 512
// bytes less the terminator.
constexpr std::size_t kLongValue = 511;
// VAL_YEAR's buffer of 8 bytes less the terminator.
constexpr std::size_t kYearValue = 7;

// A whole number: blanks and one sign in front, then digits to the end, in
// the 32-bit range.
bool isWholeNumber(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// What a key must hold beyond being present and short enough: a folder
// key, joined to "..", and a file name key must not lead out of the
// installation.
enum class Holds { Text, Number, Folder, FileName };

bool holdsWhatItMust(std::string_view value, Holds holds) {
    switch (holds) {
        case Holds::Number:
            return isWholeNumber(value);
        case Holds::Folder:
            return platform::staysBelow(value);
        case Holds::FileName:
            return platform::isPlainFileName(value);
        case Holds::Text:
            break;
    }
    return true;
}

int getIniInfo(RunState& state) {
    const Config config;
    const int kind = state.kind;
    std::string value;
    // Reads one key; a key that is missing, longer than the program keeps
    // (`longest`, 0 when any length will do) or not what it must hold keeps
    // its message and ends the reading.
    auto read = [&](const char* section, std::string_view key, std::size_t longest = 0,
                    Holds holds = Holds::Text) {
        if (config.get(section, key, value) == 0 && (longest == 0 || value.size() <= longest) &&
            holdsWhatItMust(value, holds))
            return true;
        putReadLogLine(state, text::kIniError, key);
        return false;
    };
    auto readNumber = [&](std::string_view key, int32_t& target) {
        if (!read("VAL", key, kLongValue, Holds::Number)) return false;
        target = platform::leadingNumber(value);
        return true;
    };
    auto byKind = [kind](const char* insurer, const char* household, const char* member) {
        return kind == 1 ? insurer : kind == 2 ? household : member;
    };
    auto folder = [&](std::string& out) { out = platform::joinPath("..", value); };
    auto tablePath = [&](TableIndex table) {
        state.tablePaths[table] = platform::joinPath(state.tableFolder, value);
    };

    // The system name is read for its presence only.
    if (!read("SYS", "SYS_NAME")) return kIniError;
    if (!read("DIR", "LOG", kLongValue, Holds::Folder)) return kIniError;
    folder(state.logFolder);
    if (!read("DIR", "DATA", kLongValue, Holds::Folder)) return kIniError;
    folder(state.dataFolder);
    if (!read("DIR", "TXT_DB", kLongValue, Holds::Folder)) return kIniError;
    folder(state.tableFolder);
    if (!read("NAME", "CODE_INFO", kLongValue, Holds::FileName)) return kIniError;
    tablePath(kCodeTable);
    if (!read("NAME", "CALENDAR_INFO", kLongValue, Holds::FileName)) return kIniError;
    tablePath(kCalendarTable);
    if (!read("NAME", "SYS_MSG", kLongValue, Holds::FileName)) return kIniError;
    tablePath(kSysMsgTable);
    if (!read("NAME", byKind("ERR_MSG_INSUR", "ERR_MSG_HOSHLD", "ERR_MSG_ASSOC"), kLongValue,
              Holds::FileName))
        return kIniError;
    tablePath(kErrMsgTable);
    if (!read("NAME", byKind("CYOSA_DATA_HS", "CYOSA_DATA_SE", "CYOSA_DATA_KI"), kLongValue,
              Holds::FileName))
        return kIniError;
    state.storePath = platform::joinPath(state.dataFolder, value);

    state.referenceDate.fill('\0');
    if (!read("VAL", "VAL_NENGO", kLongValue)) return kIniError;
    putDateText(state.referenceDate, 0, value);
    if (!read("VAL", "VAL_NENDO", kLongValue)) return kIniError;
    putDateText(state.referenceDate, 2, value);
    state.referenceDate[5] = '9';
    state.referenceDate[8] = '3';
    state.referenceDate[9] = '1';
    if (!read("VAL", "VAL_YEAR", kYearValue, Holds::Number)) return kIniError;
    state.surveyYear = value;

    if (kind == 2) {
        HouseholdCaps& c = state.caps;
        const std::pair<const char*, int32_t*> caps[] = {
            {"VAL_IRYO_FUKA", &c.iryo},   {"VAL_IRYO_FUKA_LAST", &c.iryoLast},
            {"VAL_KAIGO_FUKA", &c.kaigo}, {"VAL_KAIGO_FUKA_LAST", &c.kaigoLast},
            {"VAL_KOUKI_FUKA", &c.kouki}, {"VAL_KOUKI_FUKA_LAST", &c.koukiLast},
            {"VAL_KISO_KOUJYO", &c.kiso}, {"VAL_NENKIN", &c.nenkin}};
        for (const auto& [key, target] : caps)
            if (!readNumber(key, *target)) return kIniError;
    }
    if (!readNumber("VAL_ROUJIN_AGE", state.roujinAge)) return kIniError;
    // The insurer's own values are compared with the records, terminator
    // included: a longer value, such as the marker "NOT FOUND" of an
    // installation without one, matches no record.
    const std::pair<const char*, std::string*> identity[] = {
        {"VAL_TODOUFUKEN_NO", &state.prefectureNo},
        {"VAL_HOKENSYA_NO", &state.insurerNo},
        {"VAL_HOKENSYA_KBN", &state.insurerCategory}};
    for (const auto& [key, target] : identity) {
        if (!read("VAL", key)) return kIniError;
        *target = value;
    }
    if (kind != 1) {
        if (!read("VAL", "VAL_HIHOKENSYA_KIBO")) return kIniError;
        state.group = value;
    }
    return 0;
}

int readMaster(RunState& state) {
    MasterTables& tables = state.tables;
    for (int t = 0; t < kTableCount; ++t) {
        if (fileLineCount(state.tablePaths[t], tables.counts[t]) != 0) {
            putReadLogLine(state, text::kRecordGetError, state.tablePaths[t]);
            return kMasterError;
        }
    }
    using tablefiles::Table;
    static constexpr Table kReaders[] = {Table::Code, Table::Calendar, Table::SysMsg};
    for (int t = 0; t < kTableCount; ++t) {
        try {
            if (t == kErrMsgTable)
                tables.checkMessages.assign(tables.counts[t], ErrMsgRec{});
            else
                tables.rows[t].assign(tables.counts[t] * tablefiles::recordSize(kReaders[t]), '\0');
        } catch (const std::bad_alloc&) {
            putReadLogLine(state, text::kMemoryError, state.tablePaths[t]);
            return kMemoryShortage;
        }
    }
    TzMasterTblInfo& info = tables.info;
    info.codeCount = tables.counts[kCodeTable];
    info.codes = tables.rows[kCodeTable].data();
    info.calendarCount = tables.counts[kCalendarTable];
    info.calendar = tables.rows[kCalendarTable].data();
    info.sysMsgCount = tables.counts[kSysMsgTable];
    info.sysMsgs = tables.rows[kSysMsgTable].data();
    info.errMsgCount = tables.counts[kErrMsgTable];
    info.errMsgs = tables.checkMessages.data();

    for (int t = 0; t < kTableCount; ++t) {
        int32_t loaded = 0;
        const int32_t status =
            t == kErrMsgTable
                ? TZL_ErrMsgGet(state.tablePaths[t].c_str(), tables.counts[t],
                                tables.checkMessages.data(), &loaded)
                : tablefiles::readTable(kReaders[t], nativeFile(state.tablePaths[t]),
                                        tables.counts[t], tables.rows[t].data(), loaded);
        if (status != 0 || loaded < 1) {
            putReadLogLine(state, text::kTextGetError, state.tablePaths[t]);
            return kMasterError;
        }
        tables.loaded[t] = loaded;
    }
    return 0;
}

}  // namespace

void takeInputPath(RunState& state, const std::string& argument) {
    if (std::optional<std::string> cp932 = platform::utf8ToCp932(argument)) {
        state.inputNative = argument;
        state.inputText = std::move(*cp932);
    } else {
        state.inputNative = platform::nativePath(argument).value_or(argument);
        state.inputText = argument;
    }
    state.inputNative = platform::resolveExisting(state.inputNative).value_or(state.inputNative);
}

int initTables(RunState& state, const std::vector<std::string>& args) {
    state.tables = MasterTables{};
    state.logFolder.clear();
    state.dataFolder.clear();
    state.tableFolder.clear();
    if (const int r = chkParam(state, args); r != 0) return r;
    if (const int r = getIniInfo(state); r != 0) return r;
    if (const int r = readMaster(state); r != 0) return r;
    state.tables.info.referenceDate = state.referenceDate.data();
    return 0;
}

}  // namespace reception
