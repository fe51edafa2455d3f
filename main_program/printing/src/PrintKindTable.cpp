/*
 * Describes the eight print kinds in a constant table that printKindInfo indexes by the kind's
 * number, so the entries must stay in the order of those numbers.
 */
#include "printing/PrintKindTable.h"

#include <array>

namespace ostrand {
namespace {

// The number is a record's exact length in bytes without its line end; a record of another length
// ends the run. The last flag, whether to cut the list's final line end, counts only for many-page
// kinds, as single-page runs cut it regardless.
constexpr std::array<PrintKindInfo, 8> kKinds = {{
    {PrintKind::InsurerForm, "tz_PrintCyosahyo_HS", u8"調査票（保険者票）", u8"調査票（保険者票）",
     "WR_CYOSAHYO_HS_HF", 512, PageMode::PagePerRecord, false},
    {PrintKind::HouseholdForm, "tz_PrintCyosahyo_SE", u8"調査票（世帯票）", u8"調査票（世帯票）",
     "WR_CYOSAHYO_SE_HF", 1905, PageMode::PagePerRecord, true},
    {PrintKind::MemberForm, "tz_PrintCyosahyo_KI", u8"調査票（組合員票）", u8"調査票（組合員票）",
     "WR_CYOSAHYO_KI_HF", 287, PageMode::PagePerRecord, false},
    {PrintKind::PrefectureSheet, "tz_PrintTenpu_KEN", u8"添付書（都道府県調査用）",
     u8"添付書（都道府県）", "WR_TENPU_KEN_HF", 298, PageMode::SinglePage, true},
    {PrintKind::HouseholdSheet, "tz_PrintTenpu_SE", u8"添付書（世帯調査用）", u8"添付書（世帯票）",
     "WR_TENPU_SE_HF", 60, PageMode::SinglePage, true},
    {PrintKind::MemberSheet, "tz_PrintTenpu_KI", u8"添付書（保険者調査用）", u8"添付書（組合員票）",
     "WR_TENPU_KI_HF", 60, PageMode::SinglePage, true},
    {PrintKind::HouseholdList, "tz_PrintEntryList_SE", u8"調査票登録一覧（世帯票）",
     u8"調査票登録一覧（世帯票）", "WR_ENTRY_ALL_SE_HF", 76, PageMode::HundredPerPage, true},
    {PrintKind::MemberList, "tz_PrintEntryList_KI", u8"調査票登録一覧（組合員票）",
     u8"調査票登録一覧（組合員票）", "WR_ENTRY_ALL_KI_HF", 75, PageMode::HundredPerPage, true},
}};

}  // namespace

// Kinds count from 1: HouseholdSheet is 5 and sits at index 4. A number outside 1 to 8 makes at()
// throw std::out_of_range.
const PrintKindInfo& printKindInfo(PrintKind kind) {
    return kKinds.at(static_cast<std::size_t>(kind) - 1);
}

}  // namespace ostrand
