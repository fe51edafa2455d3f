// The program state as the checks see it, built in memory: settings of a
// municipality of survey year 令和8 (reference month October), the standard
// era calendar, a small code table, the messages the driver shows, and
// check-message tables of the rows each form kind needs.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/ProgramState.h"
#include "ostrand/TableTypes.h"
#include "testsupport/TempDir.h"

namespace checkstest {

class CheckFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One code kind a line: "kind code code ...".
    void setCodes(std::string_view text);
    // A check-message table of `rows` rows keyed "0", "1", ... with the
    // severity digits `severity` and, in every slot, the loaded code "L<row>".
    static void fillTable(ostrand::ChkErrMsgTable& table, int rows,
                          std::string_view severity = "11111");
    // The member table with the member-form library's rule keys in the
    // program's row order.
    static void fillMemberTable(ostrand::ChkErrMsgTable& table);

    // Rows of the table whose level is "1" or "2".
    static std::set<int> fired(const ostrand::ChkErrMsgTable& table);
    static std::string level(const ostrand::ChkErrMsgTable& table, int row);
    static std::vector<std::string> codes(const ostrand::ChkErrMsgTable& table, int row, int n);

    std::string systemLog() const;

    testsupport::TempDir dir_;
};

}  // namespace checkstest
