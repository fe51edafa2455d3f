/*
 * Produces the insurer CSV file: the constructor gives CsvWriter a single output with its heading,
 * and formLines turns each record line into one CRLF-ended row, refusing none.
 */
#include "SurveyRecords.h"
#include "ostrand/CsvColumns.h"
#include "ostrand/CsvWriter.h"

namespace ostrand::csv {

InsurerCsvWriter::InsurerCsvWriter(CsvRunSetup setup, FolderOpener opener)
    : CsvWriter(
          std::move(setup), std::move(opener),
          {"frmOutCsvCiSe.OutCsvHS", u8"保険者票ＣＳＶファイル作成", rec::formKind(1)->lineSize},
          {{u8"保険者票ＣＳＶファイル作成", u8"_保険者票ﾃﾞｰﾀ.csv",
            headingLine(insurerColumns())}}) {}

bool InsurerCsvWriter::formLines(std::string_view recordLine, std::vector<std::string>& lines) {
    lines[0] = rowLine(insurerColumns(), recordLine) + "\r\n";
    return true;
}

}  // namespace ostrand::csv
