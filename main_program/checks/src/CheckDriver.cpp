/*
 * Runs one data check of the survey form in work and reports how many rows of its message table
 * fired. tz_DataCheck leads to dataCheck, which tests mode and date, converts settings, has
 * tz_SetTzMasterTbl rebuild the shared block and then starts the check for the form kind. The
 * member form goes through a library that sees only copies held in that block, so its findings
 * must be copied back before flags and count are worked out. The message tables must be loaded
 * beforehand; resetCheckSession drops everything kept between checks.
 */
#include "ostrand/CheckDriver.h"

#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "CheckSession.h"
#include "SurveyRecords.h"
#include "ostrand/CheckHost.h"
#include "ostrand/CheckNumbers.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/FormKind.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/InsurerChecks.h"
#include "ostrand/MemberChecks.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableLoaders.h"
#include "tz_KI_DataChk.h"

namespace ostrand {
namespace {

// The single-byte copies handed to the member-form library.
struct Block {
    // Once set, later calls reuse the three master copies, so a change in those tables shows only
    // after resetCheckSession.
    bool mastersBuilt = false;
    std::vector<char> codes;
    std::vector<char> calendar;
    std::vector<char> sysMsgs;
    std::array<char, EraDateRecord::Size> referenceDate{};
    // Filled for the member table only. info.errMsgs points into it, so it must not be resized
    // before the library has run.
    std::vector<ErrMsgRec> errMsgs;
    // Holds bare pointers into the members above and owns nothing.
    TzMasterTblInfo info{};
};
Block& block() {
    static Block b;
    return b;
}

// Settings converted before every check; only the old-age threshold is used
// further.
constexpr const char* kCheckedValues[] = {
    "VAL_IRYO_FUKA",       "VAL_IRYO_FUKA_LAST", "VAL_KAIGO_FUKA",
    "VAL_KAIGO_FUKA_LAST", "VAL_KOUKI_FUKA",     "VAL_KOUKI_FUKA_LAST",
    "VAL_KISO_KOUJYO",     "VAL_ROUJIN_AGE",     "VAL_NENKIN"};

// The highest mode accepted; there is no lower limit, so smaller values go through.
constexpr int32_t kModeLimit = 4;
constexpr int32_t kMissingRule = datachk::kMissingRule;

// Strings the rows together without separators. A negative count gives no bytes, and a count above
// the row array is cut to it.
template <typename Row>
std::vector<char> bytesOf(const RecordTable<Row>& table) {
    std::vector<char> bytes;
    const std::size_t n =
        std::min(static_cast<std::size_t>(std::max(table.count, 0)), table.rows.size());
    for (std::size_t i = 0; i < n; ++i)
        bytes.insert(bytes.end(), table.rows[i].begin(), table.rows[i].end());
    return bytes;
}

// The kind comes from currentFormKind, not from the argument of tz_DataCheck, so both must name
// the same form. Without a kind there is no table.
ChkErrMsgTable* currentCheckTable() {
    const std::optional<FormKind> kind = currentFormKind();
    if (kind == FormKind::Insurer) return chkErrMsgTable(tablekind::ErrMsgInsurer);
    if (kind == FormKind::Household) return chkErrMsgTable(tablekind::ErrMsgHousehold);
    if (kind == FormKind::Member) return chkErrMsgTable(tablekind::ErrMsgMember);
    return nullptr;
}

// The result is false in every case, so a caller can show the message and give up in one
// statement. Refusals before the check show RTN = 0.
bool showCheckFailure(int32_t rtn) {
    ProgramState& s = state();
    s.MsgId = "B0080";
    s.MsgParamX = sjis(u8"調査票データチェック処理");
    s.MsgParamY = "tz_DataCheck";
    s.MsgParamZ = "RTN = " + std::to_string(rtn) + " REC_NO = " + s.CurrentRecNo;
    tz_DispMsgBox();
    return false;
}

// The 237-byte member body (and a NUL) from the member record in work.
std::string memberBuffer() {
    // The library gets the body as a pointer without a length, so parts that do not add up to the
    // body size are refused here.
    const ProgramState& s = state();
    std::string body = s.CurKumi + s.CurKumiMember;
    for (const std::string& e : s.CurKumiHousehold) body += e;
    if (body.size() != rec::member::kBodySize) throw RuntimeError(rterr::SubscriptOutOfRange);
    return body;
}

// Runs the member-form library with a household count of at most 10.
int32_t runMemberLibrary(int32_t mode, int32_t oldAge, int32_t& count) {
    // The count is capped in CurKumi itself because memberBuffer reads it from there: a count of
    // 12 goes out as 10 and is 12 again afterwards. A count that is no number stays as it is.
    std::string& kumi = state().CurKumi;
    const std::string kept(rec::fieldAt(kumi, rec::member::kPersonCount));
    const std::optional<Fixed4> held = parseNumericText(kept);
    if (held && *held > Fixed4::fromInt(10))
        rec::putField(kumi.data(), kumi.size(), rec::member::kPersonCount, "10");
    int32_t rtn = 0;
    try {
        const std::string body = memberBuffer();
        rtn = tz_KI_DataChk(mode, &block().info, oldAge, body.c_str(), &count);
    } catch (...) {
        // The record must get its own count back on failure too, or the capped 10 would stay in
        // it.
        rec::putField(kumi.data(), kumi.size(), rec::member::kPersonCount, kept);
        throw;
    }
    rec::putField(kumi.data(), kumi.size(), rec::member::kPersonCount, kept);
    return rtn;
}

// The library's findings, levels and item codes, into the member table.
void copyBackMemberTable() {
    // Noting the rows comes before overwriting them: for a load not seen before, it saves the item
    // codes as they stand, and the library's codes would otherwise pass for the loaded ones.
    ChkErrMsgTable& table = state().ChkErrMsgTableKI;
    const std::vector<ErrMsgRec>& copy = block().errMsgs;
    noteAllRowsWritten(table);
    for (int32_t i = 0; i < table.count; ++i) {
        // Reached when the table's count is higher than when the copy was taken.
        if (static_cast<std::size_t>(i) >= copy.size())
            throw RuntimeError(rterr::SubscriptOutOfRange);
        tableRow(table, i) = copy[static_cast<std::size_t>(i)];
    }
}

bool dataCheck(std::optional<FormKind> kind, int32_t mode, const std::string& referenceDate,
               int32_t& count, int32_t& rtn) {
    if (mode > kModeLimit) return showCheckFailure(rtn);
    // Era 1, year 2, month 2 and day 2 characters, such as "5060930". A date of era and year
    // alone, which tz_CheckReferenceDate can return, is refused here.
    if (referenceDate.size() != 7) return showCheckFailure(rtn);
    int32_t oldAge = 0;
    for (const char* key : kCheckedValues) {
        // A setting that is no number throws and so stops the check of every form kind, even where
        // the value is not used.
        const int32_t value = toInt32(state().Settings[key]);
        if (std::string_view(key) == "VAL_ROUJIN_AGE") oldAge = value;
    }
    // This also sets the levels back, so that rows fired by the previous record are not counted
    // again.
    if (!tz_SetTzMasterTbl(referenceDate, true)) return showCheckFailure(rtn);

    std::string marker;
    if (kind == FormKind::Insurer) {
        tz_DataChk_HS();
        count = tz_GetChkCnt_HS();
    } else if (kind == FormKind::Household) {
        tz_DataChk_SE();
        count = tz_GetChkCnt_SE();
    } else if (kind == FormKind::Member) {
        // Taken before the library runs and its findings replace the table rows; tz_SetKumiChkFlag
        // gets it at the end.
        marker = takeKumiSetaiCntErr();
        rtn = runMemberLibrary(mode, oldAge, count);
    }
    // Only the member branch changes rtn. On this value the library's findings stay in the copy
    // and the table keeps its reset levels.
    if (rtn == kMissingRule) return showCheckFailure(rtn);
    if (kind == FormKind::Member) {
        // tz_GetChkCnt_KI reads the table in the program state, so the copy has to be back first.
        // Its result replaces the count the library gave.
        copyBackMemberTable();
        tz_SetKumiAgeFlag();
        tz_SetKumiChkFlag(marker);
        count = tz_GetChkCnt_KI();
    }
    return true;
}

}  // namespace

// True means that the check ran, not that the record has no findings; those show in count. False
// follows a message box or, for an exception, an entry through vn_SysErr.
bool tz_DataCheck(const std::string& kind, int32_t mode, const std::string& referenceDate,
                  int32_t& count, int32_t& rtn) {
    WaitCursor wait;
    count = 0;
    rtn = 0;
    try {
        return dataCheck(formKindOf(kind), mode, referenceDate, count, rtn);
    } catch (...) {
        const RuntimeErrorInfo error = currentRuntimeError();
        const ProgramState& s = state();
        vn_SysErr(s.PG_NAME, sysLogPath(), "tz_DataCheck", sjis(u8"調査票データチェック処理"),
                  sjis(u8"エラーチェックをする"), error.number, error.description);
        return false;
    }
}

// Rebuilds the block that info describes. With resetLevels false, the levels already fired stay in
// the table and in the member copy. Exceptions are logged and turned into false.
bool tz_SetTzMasterTbl(const std::string& referenceDate, bool resetLevels) {
    Block& b = block();
    try {
        ProgramState& s = state();
        b.referenceDate.fill('\0');
        if (referenceDate.find_first_not_of(' ') != std::string::npos) {
            // Cuts the date by position: "5060930" gives era "5", year "06", month "09" and day
            // "30". Parts beyond the end of a short date stay NUL, as does the whole record for a
            // blank date.
            const auto put = [&](BndSlot slot, std::size_t from, std::size_t n) {
                if (from < referenceDate.size()) {
                    const std::string part = referenceDate.substr(from, n);
                    std::memcpy(b.referenceDate.data() + slot.offset, part.data(), part.size());
                }
            };
            put(EraDateRecord::Era, 0, 1);
            put(EraDateRecord::Year, 1, 2);
            put(EraDateRecord::Month, 3, 2);
            put(EraDateRecord::Day, 5, 2);
        }
        if (!b.mastersBuilt) {
            b.codes = bytesOf(s.CodeInfoTable);
            b.calendar = bytesOf(s.CalInfoTable);
            b.sysMsgs = bytesOf(s.SysMsgTable);
        }
        // The member-form library writes its findings into a copy of the
        // table; the other kinds' checks never hand the block on, so their
        // block shows the table itself.
        b.errMsgs.clear();
        ErrMsgRec* errMsgs = nullptr;
        int32_t errMsgCount = 0;
        // Without a table, or with an empty one, the block gets a null pointer and a count of 0.
        if (ChkErrMsgTable* table = currentCheckTable(); table != nullptr && table->count > 0) {
            if (resetLevels) resetCheckTable(*table);
            errMsgCount = table->count;
            // The row is not used; the call is there for its exception, since assign below would
            // otherwise read past the row array.
            tableRow(*table, errMsgCount - 1);  // every row within the table
            errMsgs = table->rows.data();
            if (table == &s.ChkErrMsgTableKI) {
                // Copied after the reset, so the library starts from rows that have not fired.
                b.errMsgs.assign(table->rows.begin(), table->rows.begin() + errMsgCount);
                errMsgs = b.errMsgs.data();
            }
        }
        // Counted from the bytes copied rather than from table.count, so count and data agree even
        // where bytesOf cut the rows.
        const auto counted = [](const std::vector<char>& bytes, int32_t size) {
            return static_cast<int32_t>(bytes.size() / static_cast<std::size_t>(size));
        };
        const auto data = [](const std::vector<char>& bytes) -> const void* {
            return bytes.empty() ? nullptr : bytes.data();
        };
        b.info = TzMasterTblInfo{};
        b.info.referenceDate = b.referenceDate.data();
        b.info.codeCount = counted(b.codes, CodeInfoRec::Size);
        b.info.codes = data(b.codes);
        b.info.calendarCount = counted(b.calendar, CalInfoRec::Size);
        b.info.calendar = data(b.calendar);
        b.info.sysMsgCount = counted(b.sysMsgs, SysMsgRec::Size);
        b.info.sysMsgs = data(b.sysMsgs);
        b.info.errMsgCount = errMsgCount;
        b.info.errMsgs = errMsgs;
        // Set last, so that a call that failed earlier makes the next one copy the masters again.
        b.mastersBuilt = true;
        return true;
    } catch (...) {
        const RuntimeErrorInfo error = currentRuntimeError();
        const ProgramState& s = state();
        const std::string place = sjis(u8"TzMasterTblInfo構造体設定");
        vn_SysErr(s.PG_NAME, sysLogPath(), "tz_SetTzMasterTbl", place, place, error.number,
                  error.description + "(tz_SetTzMasterTbl)");
        return false;
    }
}

// The pointers inside hold until the next tz_SetTzMasterTbl or resetCheckSession.
const TzMasterTblInfo& tzMasterTblInfo() { return block().info; }

// Era and survey year, followed by month and day of the day before VAL_USED_YEAR: era "5", year
// "06" and "20241001" give "5060930". The year of VAL_USED_YEAR itself does not enter the result.
std::string tz_CheckReferenceDate() {
    const ProgramState& s = state();
    std::string date = s.Settings["VAL_NENGO"] + surveyEraYear2();
    const std::string& used = s.Settings["VAL_USED_YEAR"];
    // Eight characters that are numeric and have no sign, point or blank can only be digits, which
    // std::stoi below relies on.
    if (used.size() != 8 || !isNumericText(used) || used.find_first_of("+-. ") != std::string::npos)
        return date;
    using namespace std::chrono;
    const year_month_day day{year{std::stoi(used.substr(0, 4))},
                             month{static_cast<unsigned>(std::stoi(used.substr(4, 2)))},
                             std::chrono::day{static_cast<unsigned>(std::stoi(used.substr(6, 2)))}};
    if (!day.ok()) return date;
    // Going through sys_days carries over month ends and leap years: 1 March 2024 becomes 29
    // February.
    const year_month_day before{sys_days{day} - days{1}};
    char mmdd[8];
    std::snprintf(mmdd, sizeof mmdd, "%02u%02u", static_cast<unsigned>(before.month()),
                  static_cast<unsigned>(before.day()));
    return date + mmdd;
}

// A table with fewer rows than its kind needs is emptied and reported, so no check runs on a
// partly loaded one. A kind not listed passes.
bool tz_ChkErrTxtRows(int32_t kind) {
    static constexpr std::pair<int32_t, int32_t> kNeeds[] = {
        {tablekind::ErrMsgInsurer, tablerows::Insurer},
        {tablekind::ErrMsgHousehold, tablerows::Household},
        {tablekind::ErrMsgMember, tablerows::Member},
    };
    ProgramState& s = state();
    for (const auto& [needKind, rows] : kNeeds) {
        ChkErrMsgTable* table = chkErrMsgTable(needKind);
        if (needKind != kind || table == nullptr || table->count >= rows) continue;
        // Read before the table is cleared, for the message.
        const int32_t found = table->count;
        table->clear();
        s.MsgId = "B0010";
        s.MsgParamX = chkErrMsgTableLabel(kind);
        s.MsgParamY = "tz_GetChkErrTxt";
        s.MsgParamZ = "ROWS = " + std::to_string(found) + " < " + std::to_string(rows);
        tz_DispMsgBox();
        return false;
    }
    return true;
}

// The rows are counted only if loading succeeded.
bool tz_LoadChkErrTable(int32_t kind) { return tz_GetChkErrTxt(kind) && tz_ChkErrTxtRows(kind); }

void resetCheckSession() {
    // Frees the copies, so pointers taken from tzMasterTblInfo end here.
    block() = Block{};
    forgetCheckTables();
    forgetOtherHouseholdNumbers();
}

}  // namespace ostrand
