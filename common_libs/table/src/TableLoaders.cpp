// The six table formats and their loader exports.
#include "TableFormat.h"

using namespace brn_table;

namespace {

// The order of the rules is the order of the fields in the file: storeLine pairs field i with rule
// i. The slot alone decides where the value lands in the record. The number of rules is also the
// exact number of fields a line must have.
constexpr FieldRule kSysMsgFields[] = {
    textField(SysMsgRec::MsgId),
    textField(SysMsgRec::Level),
    textField(SysMsgRec::MsgText),
    textField(SysMsgRec::LogText),
};

// The table number is kept as text, so "001" keeps its zeros, while the second field is converted
// to an integer.
constexpr FieldRule kCodeInfoFields[] = {
    textField(CodeInfoRec::TableNo),   intField(CodeInfoRec::Number),
    textField(CodeInfoRec::CodeKind),  textField(CodeInfoRec::Code),
    textField(CodeInfoRec::ShortName), textField(CodeInfoRec::LongName),
    textField(CodeInfoRec::Extra),
};

// The era number may be one character long: "4" loads, "14" makes the line malformed although it
// would fit an int32_t.
constexpr FieldRule kCalInfoFields[] = {
    intField(CalInfoRec::EraNo, 1), textField(CalInfoRec::EraKey),
    textField(CalInfoRec::EraCode), textField(CalInfoRec::EraName),
    textField(CalInfoRec::EraMark), textField(CalInfoRec::StartDate),
    textField(CalInfoRec::EndDate), textField(CalInfoRec::BaseYear),
};

// Two of the fields are integers, the second and the fifth; the others are stored as text,
// including the flags and the validity dates.
constexpr FieldRule kTblItemFields[] = {
    textField(TblItemRec::TableNo),   intField(TblItemRec::Number),
    textField(TblItemRec::TableName), textField(TblItemRec::TableText),
    intField(TblItemRec::ItemNumber), textField(TblItemRec::ItemName),
    textField(TblItemRec::ItemText),  textField(TblItemRec::Flag1),
    textField(TblItemRec::Attr5),     textField(TblItemRec::Flag2),
    textField(TblItemRec::Flag3),     textField(TblItemRec::Text12),
    textField(TblItemRec::CodeKind),  textField(TblItemRec::Text14),
    textField(TblItemRec::Text15),    textField(TblItemRec::ValidFrom),
    textField(TblItemRec::ValidTo),   textField(TblItemRec::Extra),
};

// The two value fields become doubles and may hold 12 characters, sign and blanks included:
// "-12345678901" just fits.
constexpr FieldRule kClsInfoFields[] = {
    textField(ClsInfoRec::TableNo),   intField(ClsInfoRec::Number),
    textField(ClsInfoRec::CodeKind),  textField(ClsInfoRec::Code),
    textField(ClsInfoRec::ShortName), textField(ClsInfoRec::LongName),
    valueField(ClsInfoRec::Value1),   valueField(ClsInfoRec::Value2),
    textField(ClsInfoRec::Extra),
};

// Not an extension of the code table's rules at the end only: a second code sits between the code
// and the short name, so later fields have other positions.
constexpr FieldRule kCodeInfotFields[] = {
    textField(CodeInfotRec::TableNo),   intField(CodeInfotRec::Number),
    textField(CodeInfotRec::CodeKind),  textField(CodeInfotRec::Code),
    textField(CodeInfotRec::Code2),     textField(CodeInfotRec::ShortName),
    textField(CodeInfotRec::LongName),  textField(CodeInfotRec::Text),
    textField(CodeInfotRec::ValidFrom), textField(CodeInfotRec::ValidTo),
    textField(CodeInfotRec::Extra),
};

// A line shorter than this cannot hold a record (the item table's 18 fields
// need at least 18 characters).
constexpr int32_t kMinLine = 4;

// Each size must belong to the same record type as the slots in the rules, since it sets the
// distance from one row to the next.
constexpr TableFormat kSysMsg{SysMsgRec::Size, kMinLine, kSysMsgFields};
constexpr TableFormat kCodeInfo{CodeInfoRec::Size, kMinLine, kCodeInfoFields};
constexpr TableFormat kCalInfo{CalInfoRec::Size, kMinLine, kCalInfoFields};
// This minimum only turns away hopeless lines early. 18 fields of one character and their 17
// commas already take 35 characters, so the field count makes the real decision.
constexpr TableFormat kTblItem{TblItemRec::Size, 18, kTblItemFields};
constexpr TableFormat kClsInfo{ClsInfoRec::Size, kMinLine, kClsInfoFields};
constexpr TableFormat kCodeInfot{CodeInfotRec::Size, kMinLine, kCodeInfotFields};

}  // namespace

// The caller's array must hold maxRows records of SysMsgRec::Size bytes; the loader sees only a
// void pointer and cannot check this. BNT_RecordGet gives a line count to size it by.
TZ_EXPORT int32_t BNT_SysMsgGet(const char* path, int32_t maxRows, void* records,
                                int32_t* rowCount) {
    return loadTable(kSysMsg, path, maxRows, records, rowCount);
}

TZ_EXPORT int32_t BNT_TxtCalGet(const char* path, int32_t maxRows, void* records,
                                int32_t* rowCount) {
    return loadTable(kCalInfo, path, maxRows, records, rowCount);
}

TZ_EXPORT int32_t BNT_TxtTblItemGet(const char* path, int32_t maxRows, void* records,
                                    int32_t* rowCount) {
    return loadTable(kTblItem, path, maxRows, records, rowCount);
}

// Rows loaded here are searched with BNT_TxtCodeInfoChg and BNT_TxtCodeInfoChg2, which read the
// same CodeInfoRec slots. Passing another table's rows to them compiles, but reads the wrong
// bytes.
TZ_EXPORT int32_t BNT_TxtCodeInfoGet(const char* path, int32_t maxRows, void* records,
                                     int32_t* rowCount) {
    return loadTable(kCodeInfo, path, maxRows, records, rowCount);
}

TZ_EXPORT int32_t BNT_TxtClsInfoGet(const char* path, int32_t maxRows, void* records,
                                    int32_t* rowCount) {
    return loadTable(kClsInfo, path, maxRows, records, rowCount);
}

// Searched with BNT_TxtCodeInfotChg and BNT_TxtCodeInfotChg2, which compare the first of the two
// codes and not the second.
TZ_EXPORT int32_t BNT_TxtCodeInfotGet(const char* path, int32_t maxRows, void* records,
                                      int32_t* rowCount) {
    return loadTable(kCodeInfot, path, maxRows, records, rowCount);
}
