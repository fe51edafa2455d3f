// The attachment-sheet screens: the insurer's "frmAppendSe" (opened by the
// insurer menu) and the prefecture's "frmAppendKmIdSe" (opened by the
// prefecture's insurer list).
#pragma once

namespace ostrand::sheets {

// Registers both screens by name, once at start-up.
void registerAttachmentSheetScreens();

}  // namespace ostrand::sheets
