// The program's registration against what its screens open: every name a
// screen opens by has a screen behind it, and every report kind a screen
// prints has its fill.
#include <gtest/gtest.h>

#include <string_view>

#include "ostrand/PrintKinds.h"
#include "printing/PrintFill.h"
#include "program/ProgramParts.h"
#include "ui/ScreenDirectory.h"

namespace ostrand {
namespace {

TEST(ProgramPartsTest, EveryScreenOpenedByNameAndEveryPrintoutIsRegistered) {
    registerProgramParts();
    for (std::string_view name : ui::kScreensOpenedByName) EXPECT_TRUE(ui::hasScreen(name)) << name;
    for (int kind = static_cast<int>(PrintKind::InsurerForm);
         kind <= static_cast<int>(PrintKind::MemberList); ++kind)
        EXPECT_NE(printFill(static_cast<PrintKind>(kind)), nullptr) << "report kind " << kind;
}

}  // namespace
}  // namespace ostrand
