// The fill of each printout with the object paths it fills.
#pragma once

#include "ostrand/FormKind.h"
#include "printing/PrintFill.h"

namespace ostrand::printouts {

PrintFillEntry insurerFormFill();
PrintFillEntry householdFormFill();
PrintFillEntry memberFormFill();
PrintFillEntry prefectureSheetFill();
// The insurer's attachment sheet of the household or the member survey.
PrintFillEntry insurerSheetFill();
// The registered-form list of the household or the member form.
PrintFillEntry entryListFill(FormKind formKind);

}  // namespace ostrand::printouts
