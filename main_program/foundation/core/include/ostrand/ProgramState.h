// The state the screens and procedures of the program share, from start-up
// to the end of the run: one instance, reached through state(). Texts are
// code page 932 bytes; fixed-width records are held as their single-byte
// images (blank-filled to their width).
//
// The names keep the system's romanised Japanese words, often in two
// spellings (hokensya and hokensha, cyosa and chosa, todofuken and
// todoufuken):
//   setai       household (世帯)            setaiin     household member
//   kumi(ai)    association (組合)          kumiaiin    association member
//   hokensya    insurer (保険者)            hihokensya  insured person
//   hoken       insurance                   hyo         form (票)
//   cyosa       survey (調査)               chosahyo    survey form
//   todofuken   prefecture (都道府県)       ken         prefecture, short
//   nendo       survey year (年度)          nengo       era (年号)
//   wareki      era date (和暦)             nen, gatsu  year, month
//   nohin       submission (納品)           sagyo       work (作業)
//   kbn         category (区分)             knr         management (管理)
//   tenpusyo    attachment sheet (添付書)   haifu       distribution (配布)
//   syori       processing (処理)           cnt         count
//   gun, kibo   insurer group by size (群別, 規模)
//   fuka        levy (賦課) of iryo medical care, kaigo long-term care and
//               kouki the late-stage elderly
//   nenkin      pension                     koujyo      deduction
//   syotoku     income                      keigen      reduction
//   umu         presence (有無)             roujin      the elderly
//   waku        frame                       rock        lock (tz_CtlRock)
// Prefixes: tz_ and vn_ the program's own procedures, TZL and TZLH the
// survey libraries, BNL, BNT and BND the log, table and date libraries; on
// screens frm a screen, cmd a button, txt a text box, cmb a combo box, lbl
// a label, fra a frame, opt an option button, ss a grid.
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
    std::string FileSelectFolder;  // the folder of the picker's last choice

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
    // True while the ring holds no snapshot (no check run since its reset).
    bool HistoryEmpty = true;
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
    // 1-based position of the form on screen among the SelectedKeys listed.
    int32_t SelectedKeyPos = 0;
    int32_t SelectedKeyCount = 0;

    // Date work records handed to the date library.
    std::array<char, EraDateRecord::Size> EraDateWork{};
    std::array<char, WesternDateRecord::Size> WesternDateWork{};

    // Empties the pending message (MsgId and the three parameters).
    void clearPendingMessage();
    // Empties the undo ring of the entry screens: every opener calls it.
    void resetHistory();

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
