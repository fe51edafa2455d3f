/*
 * Wraps the store library's TZLH calls and carries the current record between the library's
 * fixed-width line and the separate parts in the program state. The wrappers clear `rtn` on entry
 * and do their work under trapped, and the library's status comes back in `rtn`. A false with
 * `rtn` 0 therefore means that the library reported no error: an argument was refused, nothing was
 * found or an exception ended the call. currentRecordLine and takeRecordLine share one list of
 * parts, so a record is written and read at the same offsets. Saving writes the line and then
 * reads it back, so that memory matches the store.
 */
#include "ostrand/DataStoreWrappers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "Brn_Log.h"
#include "TZL_Haifu_Lib.h"
#include "ostrand/Configuration.h"
#include "ostrand/FormKind.h"
#include "ostrand/Messages.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreHold.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace ostrand {
namespace {

// Row limit for tz_TZLH_KnrTblGet outside an insurer installation. Buffer space for this many rows
// is allocated before the call.
constexpr int32_t kPrefectureKnrMaximum = 10000;

// One part of the current record and where it lies in the line.
struct RecordPart {
    // Points into the program state, and the present length of that text serves as the width of
    // the part. A part that has been emptied or shortened would no longer cover its place in the
    // line.
    std::string* text;
    std::size_t offset;
};

// The parts of the current record that a line of the form kind holds, in
// line order after the header.
std::vector<RecordPart> bodyParts(std::optional<FormKind> kind) {
    // An unknown form kind gives no parts, so the callers then handle the header alone.
    ProgramState& s = state();
    std::vector<RecordPart> parts;
    if (kind == FormKind::Insurer) {
        parts.push_back({&s.CurHokensha, rec::header::kSize});
    } else if (kind == FormKind::Household) {
        parts.push_back({&s.CurSetai, rec::header::kSize});
        for (int p = 0; p < rec::household::kPersons; ++p)
            parts.push_back(
                {&s.CurSetaiin[static_cast<std::size_t>(p)],
                 rec::inLine(rec::household::personField(p, rec::household::kD01)).offset});
    } else if (kind == FormKind::Member) {
        parts.push_back({&s.CurKumi, rec::header::kSize});
        // The second block starts one record size after the first, directly behind the header and
        // CurKumi. The household entries that follow take their offsets from the record layout.
        parts.push_back({&s.CurKumiMember, rec::header::kSize + rec::member::kRecordSize});
        for (int i = 1; i <= rec::member::kEntries; ++i)
            parts.push_back({&s.CurKumiHousehold[static_cast<std::size_t>(i - 1)],
                             rec::inLine(rec::member::entryRelationship(i)).offset});
    }
    return parts;
}

// The line a fetch left in its buffer: the bytes before its line end.
std::string_view fetchedLine(const std::vector<char>& buffer) {
    const std::string_view all(buffer.data(), buffer.size());
    // The length 2 is needed because the NUL is one of the characters searched for and would
    // otherwise end the literal. If neither character occurs, the whole buffer is the line.
    return all.substr(0, all.find_first_of(std::string_view("\n\0", 2)));
}

// Fetches a record line through the library into `line`.
int32_t fetchLine(const std::string& formKind, const std::string& path,
                  const std::string& numberingNo, std::string& line) {
    // Two bytes more than the longest line, all NUL at first, so that a line end and a closing NUL
    // fit. `line` is left alone when the library reports a failure.
    std::vector<char> buffer(rec::kLongestLine + 2, '\0');
    const int32_t status =
        TZLH_CyosaDataGet(valInt(formKind), path.c_str(), numberingNo.c_str(), buffer.data());
    if (status == 0) line = std::string(fetchedLine(buffer));
    return status;
}

// "000" of a numeric text; any other text as it stands.
std::string threeDigits(const std::string& text) {
    // "7" becomes "007" and "0012" becomes "012"; "1234" keeps its four digits, and an empty text
    // or one such as "1A" is returned unchanged.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return text;
    const std::string digits = std::to_string(valInt(text));
    return digits.size() >= 3 ? digits : std::string(3 - digits.size(), '0') + digits;
}

const char* kindStoreKey(std::optional<FormKind> kind) {
    if (kind == FormKind::Insurer) return "CYOSA_DATA_HS";
    if (kind == FormKind::Household) return "CYOSA_DATA_SE";
    if (kind == FormKind::Member) return "CYOSA_DATA_KI";
    return nullptr;
}

// Decides which folder tz_TZLH_CyosaDataGet reads from and how tz_TZLH_KnrTblGet finds its row
// limit.
bool insurerInstallation() { return state().Settings["VAL_USER_KBN"] == "1"; }

// The cause the user is told of a store write that failed for a reason he
// can mend: want of space (ENOSPC, EDQUOT, EFBIG, all told as ENOSPC), or a
// store's name that matches two files by letter case and none exactly
// (ENOTUNIQ). Nothing for any other failure.
std::optional<int> renewalFailureToTell(int32_t rtn, int err) {
    // Statuses other than the I/O error say nothing about errno, and an errno of 0 names no cause.
    if (rtn != kStoreIoError || err == 0) return std::nullopt;
    if (runtimeErrorNumberOfErrno(err) == rterr::DiskFull) return ENOSPC;
    if (err == ENOTUNIQ) return ENOTUNIQ;
    return std::nullopt;
}

}  // namespace

// Empty for an unknown form kind, which the save takes as a refusal. The path lies in DATA for
// either kind of installation, whereas tz_TZLH_CyosaDataGet may read from IN_DATA.
std::string storePathOfKind(const std::string& formKind) {
    const char* storeKey = kindStoreKey(formKindOf(formKind));
    if (storeKey == nullptr) return {};
    const SettingsMirror& m = state().Settings;
    return platform::joinPath(m["DATA"], "\\" + m[storeKey]);
}

std::size_t recordLineLength(const std::string& formKind) {
    if (const std::optional<FormKind> kind = formKindOf(formKind))
        return rec::formKind(static_cast<int>(*kind))->lineSize;
    return rec::header::kSize;
}

// Starts from blanks, so bytes that belong to no part stay blank. CurHeader must hold its full
// size: a shorter one would shrink the line at the first replace and shift the parts behind it.
std::string currentRecordLine(const std::string& formKind) {
    std::string line(recordLineLength(formKind), ' ');
    line.replace(0, rec::header::kSize, state().CurHeader, 0, rec::header::kSize);
    for (const RecordPart& part : bodyParts(formKindOf(formKind)))
        line.replace(part.offset, part.text->size(), *part.text);
    return line;
}

// A line that is too short is filled up with blanks and one that is too long is cut, so the parts
// can be taken at fixed offsets. Each part keeps the width it had before.
void takeRecordLine(const std::string& formKind, std::string_view line) {
    std::string full(line.substr(0, recordLineLength(formKind)));
    full.resize(recordLineLength(formKind), ' ');
    ProgramState& s = state();
    s.CurHeader = full.substr(0, rec::header::kSize);
    for (const RecordPart& part : bodyParts(formKindOf(formKind)))
        *part.text = full.substr(part.offset, part.text->size());
}

bool tz_TZLH_HokenInfoGet(const std::string& path, int32_t maximum, HokenInfoTableT& table,
                          int32_t& rtn) {
    rtn = 0;
    return trapped({"TZLH_HokenInfoGet", u8"TXTﾃﾞｰﾀより構造体へ格納", u8"保険者情報テーブル"}, [&] {
        makeBinCurrent();
        // The library writes straight into the row array, so a maximum beyond its size must be
        // stopped before the call.
        if (maximum < 0 || maximum > static_cast<int32_t>(table.rows.size()))
            throw RuntimeError(rterr::SubscriptOutOfRange);
        int32_t loaded = 0;
        rtn = TZLH_HokenInfoGet(path.c_str(), maximum, table.rows.data(), &loaded);
        // After a failure the count is 0, which keeps rows that were partly filled from being
        // used.
        table.count = rtn == 0 ? loaded : 0;
        return rtn == 0;
    });
}

bool tz_TZLH_HokenOffGet(const std::string& key, const std::string& formKind, int32_t count,
                         const HokenInfoTableT& table, int32_t& index, int32_t& rtn) {
    index = 0;
    rtn = 0;
    return trapped({"TZLH_HokenOffsetGet", u8"構造体からﾃﾞｰﾀ取得", u8"保険者情報テーブル"}, [&] {
        const std::string k = trimBlanks(key);
        const std::string kind = trimBlanks(formKind);
        // Blank texts are judged after trimming but lengths before it, so "1 " is refused as a
        // two-byte form kind.
        if (count == 0 || k.empty() || kind.empty() || formKind.size() > 1 || key.size() > 5)
            return false;
        if (count < 0 || count > static_cast<int32_t>(table.rows.size()))
            throw RuntimeError(rterr::SubscriptOutOfRange);
        int32_t found = 0;
        rtn = TZLH_HokenOffsetGet(key.c_str(), valInt(formKind), count, table.rows.data(), &found);
        if (rtn != 0) return false;
        // `index` stays 0 on failure, and 0 is also a valid row, so callers must go by the return
        // value.
        index = found;
        return true;
    });
}

bool tz_TZLH_KnrTblGet(int32_t& rtn) {
    rtn = 0;
    return trapped({"TZLH_KnrTblGet", u8"TXTﾃﾞｰﾀより構造体へ格納", u8"保険者情報テーブル"}, [&] {
        ProgramState& s = state();
        // Whatever the outcome, no count of an earlier call may stay behind.
        s.KnrTable.rows.clear();
        s.KnrTable.count = 0;
        makeBinCurrent();
        int32_t maximum = kPrefectureKnrMaximum;
        // An insurer installation takes the number of entries in its DATA folder as the limit. An
        // empty folder ends here with false and `rtn` 0, without a library call.
        if (insurerInstallation()) {
            const std::optional<std::string> folder = platform::nativePath(s.Settings["DATA"]);
            if (!folder) throw RuntimeError(rterr::BadFileNameOrNumber);
            maximum = static_cast<int32_t>(platform::listMatching(*folder, "*").size());
            if (maximum == 0) return false;
        }
        std::vector<rec::KnrTblRec> rows(static_cast<std::size_t>(maximum));
        int32_t count = 0;
        rtn = TZLH_KnrTblGet(maximum, rows.data(), &count);
        if (rtn != 0 || count <= 0) return false;
        // The count reported may exceed the buffer, so it is cut to the limit: 12 reported with
        // room for 10 keeps 10 rows.
        rows.resize(static_cast<std::size_t>(std::min(count, maximum)));
        s.KnrTable.rows = std::move(rows);
        s.KnrTable.count = static_cast<int32_t>(s.KnrTable.rows.size());
        return true;
    });
}

bool tz_TZLH_TenpusyoGet1(int32_t& rtn) {
    rtn = 0;
    return trapped({"tz_TZLH_TenpusyoGet1", u8"都道府県添付書データ取得", u8""}, [&] {
        makeBinCurrent();
        // Filled locally and copied after success, so a failed call leaves the earlier figures in
        // place.
        rec::TenpusyoRec counts{};
        rtn = TZLH_TenpusyoGet1(&counts);
        if (rtn != 0) return false;
        state().TenpusyoData = counts;
        return true;
    });
}

bool tz_TZLH_CyosaDataSearch(int32_t listFlag, const std::string& insurerNo,
                             const std::string& formKind, const std::string& statusFilter,
                             const std::string& dataFilePath, int32_t& rtn) {
    rtn = 0;
    return trapped(
        {"TZLH_CyosaDataSearch", u8"調査票ﾃﾞｰﾀ取得", u8"調査票ﾃﾞｰﾀの条件により検索"}, [&] {
            ProgramState& s = state();
            // The limits are three bytes for the insurer number and one each for form kind and
            // status filter. They keep the copies into the condition within what is passed on.
            if (trimBlanks(insurerNo).empty() || insurerNo.size() > 3 || formKind.size() > 1 ||
                statusFilter.size() > 1)
                return false;
            makeBinCurrent();
            rec::CyosaSearchCond cond{};
            cond.formKind = valInt(formKind);
            // The number is sent in three digits: an insurer entered as "7" is searched for as
            // "007".
            const std::string number = threeDigits(insurerNo);
            std::memcpy(cond.insurerNo, number.data(), std::min(number.size(), std::size_t{3}));
            cond.statusFilter = statusFilter.empty() ? '\0' : statusFilter[0];
            cond.maximum = kSearchMaximum;
            std::vector<rec::CyosaSearchRec> hits(kSearchMaximum);
            rtn = TZLH_CyosaDataSearch(dataFilePath.c_str(), &cond, hits.data());
            if (rtn != 0) return false;
            // Kept even when nothing was found, so tz_PrintErrLst works from the latest search.
            // The hit tables, in contrast, keep their earlier rows when a search finds nothing.
            s.SearchCond = cond;
            if (cond.found <= 0) return false;
            // -1 fills the table of search hits, any other flag the one for lists. The other table
            // is not touched.
            SearchHitTable& target = listFlag == -1 ? s.SearchHits : s.ListHits;
            // `found` may be larger than the buffer. The rows stop at kSearchMaximum while
            // SearchCond keeps the number as reported.
            hits.resize(static_cast<std::size_t>(std::min(cond.found, kSearchMaximum)));
            target.rows = std::move(hits);
            target.count = static_cast<int32_t>(target.rows.size());
            return true;
        });
}

bool tz_TZLH_CyosaDataGet(const std::string& formKind, const std::string& dataFileName,
                          const std::string& numberingNo, int32_t& rtn) {
    rtn = 0;
    if (trimBlanks(dataFileName).empty()) return false;
    const SettingsMirror& m = state().Settings;
    // An insurer installation reads the store in DATA, the other kind the files in IN_DATA.
    const std::string& folder = insurerInstallation() ? m["DATA"] : m["IN_DATA"];
    return tz_TZLH_CyosaDataGetFrom(formKind, platform::joinPath(folder, "\\" + dataFileName),
                                    numberingNo, rtn);
}

bool tz_TZLH_CyosaDataGetFrom(const std::string& formKind, const std::string& filePath,
                              const std::string& numberingNo, int32_t& rtn) {
    rtn = 0;
    return trapped({"TZLH_CyosaDataGet", u8"調査票ﾃﾞｰﾀ取得", u8"ﾚｺｰﾄﾞ通番より取得"}, [&] {
        // A form kind of one byte and a numbering number of up to ten are accepted. The current
        // record is replaced only after the fetch succeeded, so a refused or failed call leaves it
        // as it was.
        if (trimBlanks(formKind).empty() || trimBlanks(numberingNo).empty() ||
            formKind.size() > 1 || numberingNo.size() > 10)
            return false;
        makeBinCurrent();
        std::string line;
        rtn = fetchLine(formKind, filePath, numberingNo, line);
        if (rtn != 0) return false;
        takeRecordLine(formKind, line);
        return true;
    });
}

bool tz_TZLH_CyosaDataRenewal(const std::string& formKind, int32_t& rtn) {
    // The operation is the work mode the opener set; a caller that needs another one uses
    // tz_TZLH_CyosaDataRenewalAs.
    return tz_TZLH_CyosaDataRenewalAs(formKind, state().CurrentSagyoKbn, rtn);
}

bool tz_TZLH_CyosaDataRenewalAs(const std::string& formKind, int32_t operation, int32_t& rtn) {
    rtn = 0;
    int failure = 0;  // the errno of a write that answered kStoreIoError
    const bool renewed =
        trapped({"TZLH_CyosaDataRenewal", u8"調査票ﾃﾞｰﾀ取得", u8"ﾚｺｰﾄﾞ通番より取得"}, [&] {
            ProgramState& s = state();
            const std::string storePath = storePathOfKind(formKind);
            if (storePath.empty()) return false;
            makeBinCurrent();
            // The write never blocks unseen on another program's lock: a
            // save outside the caller's hold waits under a hold of its own.
            StoreHold ownHold;
            // A hold the caller already has on this store is used as it is. Otherwise ownHold,
            // declared outside this block, lasts until the lambda ends and so covers both the
            // write and the reading back.
            if (StoreHold::of(storePath) == nullptr) {
                const StoreHold::Outcome outcome = ownHold.take(storePath);
                if (outcome != StoreHold::Outcome::Held) {
                    rtn = outcome == StoreHold::Outcome::Stopped ? kRenewalStopped : kStoreIoError;
                    return false;
                }
            }
            const std::string line = currentRecordLine(formKind);
            rec::KnrTblRec management;
            // The management row is handed over as blanks, so text the library leaves unfilled
            // reads as blank and not as leftover memory.
            std::memset(&management, ' ', sizeof management);
            // The check status is a single character of the header, passed to the library as a
            // number.
            const int32_t status = valInt(s.CurHeader.substr(rec::header::kCheckStatus.offset, 1));
            // Cleared first so that a value found after the call comes from this write and not
            // from an earlier failure. It is copied at once because the calls that follow may
            // change errno.
            errno = 0;
            rtn = TZLH_CyosaDataRenewalLocked(valInt(formKind), operation, status, line.c_str(),
                                              &management);
            if (rtn == kStoreIoError) failure = errno;
            if (rtn != 0) return false;
            // The management table now holds just the row of the record written; a list loaded
            // earlier by tz_TZLH_KnrTblGet is gone.
            s.KnrTable.rows.assign(1, management);
            s.KnrTable.count = 1;
            // The library stamps its own copy of the line: the record in
            // memory takes the stamps from the line as stored.
            const std::string numberingNo =
                std::string(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo));
            std::string stored;
            // The record is already stored at this point. If the reading back fails, the result is
            // still false, with the status of the fetch in `rtn`.
            rtn = fetchLine(formKind, storePath, numberingNo, stored);
            if (rtn != 0) return false;
            takeRecordLine(formKind, stored);
            // The checks' other households follow the store without reading it.
            if (formKindOf(formKind) == FormKind::Household)
                keepWrittenHousehold(storePath, stored,
                                     static_cast<WorkMode>(operation) == WorkMode::New);
            return true;
        });
    // Set again at the very end, because leaving the lambda and releasing the hold may change
    // errno. Callers can pass it to setRenewalFailureMessage; it is 0 when the write did not end
    // in an I/O error.
    errno = failure;
    return renewed;
}

void setRenewalFailureMessage(const std::string& process, const std::string& rtnText, int32_t rtn,
                              int err) {
    // This message must be set and logged before the second one, because setPendingMessage
    // replaces what is pending. With no cause to tell it stays pending. Nothing is shown here, so
    // displaying it is left to the caller.
    setPendingMessage("B0010", process, "TZLH_CyosaDataRenewal", rtnText);
    const std::optional<int> cause = renewalFailureToTell(rtn, err);
    if (!cause) return;
    // The log keeps the failure's line; the user reads what to mend.
    tz_SystemLog(SysLogStatus::Warning);
    setPendingMessage("B0081", process + sjis(u8"処理"),
                      platform::systemErrorText(*cause) + sjis(u8"。"),
                      sjis(u8"問題を回避し、再度、") + process + sjis(u8"を行って下さい。"));
}

// The arguments go to the library unchecked, and its status alone decides the result.
bool tz_TZLH_NohinFilMake(int32_t formKind, int32_t mode, const std::string& storePath,
                          int32_t& rtn) {
    rtn = 0;
    return trapped({"TZLH_NohinFilMake", u8"提出用ファイルの作成", u8"提出用ファイルの作成"}, [&] {
        makeBinCurrent();
        rtn = TZLH_NohinFilMake(formKind, mode, storePath.c_str());
        return rtn == 0;
    });
}

// Asks the library about a file and changes nothing in the program state. A blank path gives false
// with `rtn` 0.
bool tz_TZLH_CyosaDataCheck(const std::string& path, int32_t& rtn) {
    rtn = 0;
    return trapped({"tz_TZLH_CyosaDataCheck", u8"調査票ﾌｧｲﾙﾁｪｯｸ", u8"調査票ﾌｧｲﾙﾁｪｯｸ内ｴﾗｰ"}, [&] {
        if (trimBlanks(path).empty()) return false;
        rtn = TZLH_CyosaDataCheck(path.c_str());
        return rtn == 0;
    });
}

// Depends on an earlier tz_TZLH_CyosaDataSearch, whose condition and hit count it uses, and on the
// keys selected since. On a library failure it shows the message box itself.
bool tz_PrintErrLst(const std::string& formKind, int32_t& rtn) {
    rtn = 0;
    ProgramState& s = state();
    s.MsgParamY = "tz_PrintErrLst";
    return trapped(
        {"tz_PrintErrLst", u8"調査票ﾘｽﾄﾌｫｰﾏｯﾄ作成処理", u8"TZL_ErrLstWriteにてﾘｽﾄ作成"}, [&] {
            // The list export reads the configuration like the others.
            makeBinCurrent();
            // A copy, so that changes the library makes to the condition do not reach the stored
            // search.
            rec::CyosaSearchCond cond = s.SearchCond;
            const int32_t hits = std::max(cond.found, 0);
            // Key slots for the last search's hits; selected keys beyond
            // them are not handed over, unused slots stay NUL.
            std::vector<rec::CyosaSearchRec> keys(static_cast<std::size_t>(std::max(hits, 1)));
            std::memset(keys.data(), 0, keys.size() * sizeof(rec::CyosaSearchRec));
            // The smallest of the three wins: with 5 keys selected and 3 hits, 3 keys are copied.
            // A count of 0 or less copies none.
            const int32_t selected = std::min<int32_t>(
                {s.SelectedKeys.count, static_cast<int32_t>(s.SelectedKeys.rows.size()), hits});
            for (int32_t i = 0; i < selected; ++i)
                std::memcpy(&keys[static_cast<std::size_t>(i)], &s.SelectedKeys.rows[i], 50);
            rtn = TZLH_CyosaLst(valInt(formKind), &cond, keys.data());
            if (rtn == 0) {
                // Removes the procedure name put into MsgParamY at the start, so that it does not
                // turn up in a later message.
                s.clearPendingMessage();
                return true;
            }
            s.MsgId = "B0080";
            s.MsgParamX = sjis(u8"調査票ﾘｽﾄﾌｫｰﾏｯﾄ作成処理");
            s.MsgParamY = "TZL_ErrLstWrite";
            s.MsgParamZ = "RTN = " + std::to_string(rtn) + " REC_NO = " + s.CurrentRecNo;
            tz_DispMsgBox();
            return false;
        });
}

}  // namespace ostrand
