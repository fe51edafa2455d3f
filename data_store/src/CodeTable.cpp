/*
 * Reads the code table into one block of blank-filled, fixed-size rows and finds names in it by a
 * scan from the first row. A lookup before any load finds nothing, as the row count starts at 0.
 */
#include "CodeTable.h"

#include "Brn_Table.h"
#include "FileAccess.h"
#include "Status.h"
#include "TableReaders.h"

namespace tzlh {

int32_t CodeTable::load(std::string_view cp932Path) {
    int32_t lines = 0;
    if (countLines(cp932Path, lines) != kOk) return kIoError;
    const std::optional<std::string> native = existingFile(cp932Path);
    if (!native) return kIoError;
    rows_.assign(static_cast<std::size_t>(lines) * CodeInfoRec::Size, ' ');
    using tablefiles::Table;
    return tablefiles::readTable(Table::Code, *native, lines, rows_.data(), count_) == kOk
               ? kOk
               : kConfig;
}

// The name returned points into rows_, so a later load invalidates it. Code "1" also matches a row
// with code "13" if that comes first.
std::optional<std::string_view> CodeTable::longName(std::string_view codeKind,
                                                    std::string_view code) const {
    for (int32_t i = 0; i < count_; ++i) {
        const char* row = bnt::row(rows_.data(), i, CodeInfoRec::Size);
        if (bnt::text(row, CodeInfoRec::CodeKind).starts_with(codeKind) &&
            bnt::text(row, CodeInfoRec::Code).starts_with(code))
            return bnt::text(row, CodeInfoRec::LongName);
    }
    return std::nullopt;
}

}  // namespace tzlh
