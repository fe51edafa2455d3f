// The three form kinds as the insurer's menu offers them: captions, the
// settings keys of each kind's files and flags, and its counts in the
// management table.
#pragma once

#include <array>
#include <string_view>

#include "SurveyRecords.h"
#include "ostrand/FormKind.h"

namespace ostrand::nav {

struct MenuKind {
    FormKind kind;
    std::u8string_view caption;  // option and ChosahyoCaption
    std::u8string_view tip;
    std::u8string_view workCaption;  // caption of the work frame
    const char* dataKey;             // [NAME] store file
    const char* dateKey;             // [VAL] submission date
    const char* logKey;              // [LOG] reception log
    const char* flagKey;             // [VAL] target flag
    int errMsgKind;                  // check-message table
    rec::KnrKindCounts rec::KnrTblRec::*counts;
};

inline constexpr std::array<MenuKind, 3> kMenuKinds{{
    {FormKind::Insurer, u8"保険者票", u8"市町村票を選択します", u8"保険者票登録作業",
     "CYOSA_DATA_HS", "VAL_NOHIN_DATE_INSUR", "DATA_READ_HS_LOG", "VAL_INSUR_TAISYO", 6,
     &rec::KnrTblRec::insurerForm},
    {FormKind::Household, u8"世帯票", u8"世帯票を選択します", u8"世帯票登録作業", "CYOSA_DATA_SE",
     "VAL_NOHIN_DATE_HOSHLD", "DATA_READ_SE_LOG", "VAL_HOSHLD_TAISYO", 7,
     &rec::KnrTblRec::householdForm},
    {FormKind::Member, u8"組合員票", u8"組合票を選択します", u8"組合員票登録作業", "CYOSA_DATA_KI",
     "VAL_NOHIN_DATE_ASSOC", "DATA_READ_KI_LOG", "VAL_ASSOC_TAISYO", 8,
     &rec::KnrTblRec::memberForm},
}};

// The kind in work (CurrentChosahyoKbn), or nullptr.
inline const MenuKind* currentMenuKind() {
    const std::optional<FormKind> kind = currentFormKind();
    for (const MenuKind& k : kMenuKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace ostrand::nav
