// The state the screens and procedures of the program share, from start-up
// to the end of the run: one instance, reached through state(). Texts are
// code page 932 bytes; fixed-width records are held as their single-byte
// images (blank-filled to their width).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Brn_Date.h"
#include "SurveyRecords.h"
#include "ostrand/OtherHouseholdList.h"
#include "ostrand/SettingsMirror.h"
#include "ostrand/TableTypes.h"

namespace ostrand {

struct ProgramState {
    // Settings (start-up).
    std::string IniFilePath;
    std::string InstallRoot;
    std::string SystemShortName;
    std::string PG_NAME;
    SettingsMirror Settings;
    std::string ShownEraName;

    // Pending message and results.
    std::string MsgId;
    std::string MsgParamX;
    std::string MsgParamY;
    std::string MsgParamZ;
    int32_t LastRtn = 0;
    int32_t MsgAnswer = 0;

    // Current work.
    std::string CurrentChosahyoKbn;
    std::string ChosahyoCaption;
    std::string CurrentDataFile;
    std::string CurrentNohinDate;
    std::string CurrentNohinFile;
    std::string CurrentReadLog;
    std::string CurrentRecNo;
    int32_t CurrentSagyoKbn = 0;
    std::string SagyoKbnCaption;
    int32_t SagyoKbnColor = 0;
    int32_t PickedHokensyaIndex = 0;
    std::string PickedHokensyaNo;
    std::string PickedHokensyaName;
    int32_t FileSelectMode = 0;
    std::string FileSelectPath;

    // Current record.
    std::string CurHeader = blanks(rec::header::kSize);
    std::string CurHokensha = blanks(rec::insurer::kBodySize);
    std::string CurSetai = blanks(rec::household::kPartSize);
    std::array<std::string, rec::household::kPersons> CurSetaiin =
        filled<rec::household::kPersons>(rec::household::kPersonSize);
    std::string CurKumi = blanks(rec::member::kRecordSize);
    std::string CurKumiMember = blanks(rec::member::kMemberPartSize);
    std::array<std::string, rec::member::kEntries> CurKumiHousehold =
        filled<rec::member::kEntries>(rec::member::kEntrySize);
    OtherHouseholdList OtherSetaiList;
    // Snapshots of the current record as whole record lines.
    std::array<std::string, 10> HistoryRing;
    int32_t HistorySlot = 0;
    int32_t HistorySeq = 0;
    std::array<int32_t, 6> ErrJumpTarget{};

    // Tables in memory.
    SysMsgTableT SysMsgTable;
    CodeInfoTableT CodeInfoTable;
    CalInfoTableT CalInfoTable;
    HokenInfoTableT HokenInfoTable;
    ChkErrMsgTable ChkErrMsgTableHS;
    ChkErrMsgTable ChkErrMsgTableSE;
    ChkErrMsgTable ChkErrMsgTableKI;
    KnrTableT KnrTable;
    rec::TenpusyoRec TenpusyoData{};

    // Search results; the hit count is SearchCond's found count.
    rec::CyosaSearchCond SearchCond{};
    SearchHitTable SearchHits;
    SearchHitTable ListHits;
    SearchHitTable SelectedKeys;

    // Date work records handed to the date library.
    std::array<char, EraDateRecord::Size> EraDateWork{};
    std::array<char, WesternDateRecord::Size> WesternDateWork{};

    // Empties the pending message (MsgId and the three parameters).
    void clearPendingMessage();

    static std::string blanks(std::size_t width) { return std::string(width, ' '); }
    template <std::size_t N>
    static std::array<std::string, N> filled(std::size_t width) {
        std::array<std::string, N> a;
        a.fill(blanks(width));
        return a;
    }
};

// The one instance.
ProgramState& state();

// Starts the run afresh: every variable empty, the start-up constants set
// (the short system name and the built-in title), no store file kept.
void resetState();

// Path of the system log: the log folder and the SYS_LOG name.
std::string sysLogPath();

}  // namespace ostrand
