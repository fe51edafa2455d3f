// The fill of each printout with the object paths it fills.
#pragma once

#include "printing/PrintFill.h"

namespace ostrand::printouts {

PrintFillEntry insurerFormFill();      // kind 1
PrintFillEntry householdFormFill();    // kind 2
PrintFillEntry memberFormFill();       // kind 3
PrintFillEntry prefectureSheetFill();  // kind 4
// The insurer's attachment sheet of form kind 2 (kind 5) or 3 (kind 6).
PrintFillEntry insurerSheetFill();
// The registered-form list of form kind 2 (kind 7) or 3 (kind 8).
PrintFillEntry entryListFill(int formKind);

}  // namespace ostrand::printouts
