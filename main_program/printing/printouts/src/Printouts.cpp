/*
 * Builds the fill and the object paths of eight print kinds and registers each under its kind; the
 * two insurer attachment sheets share one builder.
 */
#include "printouts/Printouts.h"

#include "Fills.h"

namespace ostrand {

void registerPrintouts() {
    using namespace printouts;
    // The binding is a copy, since the elements of a braced list are const; only so can the fill
    // and the paths be moved on.
    for (auto [kind, entry] : {std::pair{PrintKind::InsurerForm, insurerFormFill()},
                               {PrintKind::HouseholdForm, householdFormFill()},
                               {PrintKind::MemberForm, memberFormFill()},
                               {PrintKind::PrefectureSheet, prefectureSheetFill()},
                               {PrintKind::HouseholdSheet, insurerSheetFill()},
                               {PrintKind::MemberSheet, insurerSheetFill()},
                               {PrintKind::HouseholdList, entryListFill(FormKind::Household)},
                               {PrintKind::MemberList, entryListFill(FormKind::Member)}})
        registerPrintFill(kind, std::move(entry.fill), std::move(entry.objectPaths));
}

}  // namespace ostrand
