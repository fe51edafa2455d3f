#include "printouts/Printouts.h"

#include "Fills.h"

namespace ostrand {

void registerPrintouts() {
    using namespace printouts;
    for (auto [kind, entry] : {std::pair{1, insurerFormFill()},
                               {2, householdFormFill()},
                               {3, memberFormFill()},
                               {4, prefectureSheetFill()},
                               {5, insurerSheetFill()},
                               {6, insurerSheetFill()},
                               {7, entryListFill(2)},
                               {8, entryListFill(3)}})
        registerPrintFill(kind, std::move(entry.fill), std::move(entry.objectPaths));
}

}  // namespace ostrand
