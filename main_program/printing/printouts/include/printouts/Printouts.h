// The printouts of the three survey forms (kinds 1, 2 and 3), of the
// attachment sheets (kinds 4, 5 and 6) and of the registered-form lists
// (kinds 7 and 8): their fills, registered with the print dispatcher
// together with the object paths each fills.
#pragma once

namespace ostrand {

void registerPrintouts();

}  // namespace ostrand
