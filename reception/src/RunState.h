// The state of one reception run: the command line, the settings read from
// the configuration file, the loaded tables, the counters and the message
// kept for the reception log.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ReadLog.h"
#include "TzMasterTblInfo.h"

namespace reception {

// Exit codes of the program (their texts: text::kExitTexts).
enum ExitCode : int {
    kNormal = 0,
    kNormalWithFindings = 1,
    kParameterError = 2,
    kInputMissing = 3,
    kInternalError = 4,
    kFileIoError = 5,
    kMemoryShortage = 6,
    kMasterError = 7,
    kIniError = 8,
    kInputSizeError = 9,
    kBadItemData = 12,
    kPreCheckError = 15,
};

// The four tables the program loads, in loading order.
enum TableIndex { kCodeTable, kCalendarTable, kSysMsgTable, kErrMsgTable, kTableCount };

// The loaded tables and the block handed to the check libraries.
struct MasterTables {
    std::array<std::vector<char>, 3> rows;  // code, calendar, system messages back to back
    std::vector<ErrMsgRec> checkMessages;
    std::array<int32_t, kTableCount> counts{};  // the files' line counts
    std::array<int32_t, kTableCount> loaded{};  // rows loaded
    TzMasterTblInfo info{};
};

// The [VAL] amounts and ages the household check takes.
struct HouseholdCaps {
    int32_t iryo = 0, iryoLast = 0, kaigo = 0, kaigoLast = 0, kouki = 0, koukiLast = 0;
    int32_t kiso = 0, nenkin = 0;
};

struct RunState {
    int kind = 0;             // 0 until known, else 1 insurer, 2 household, 3 member form
    int flag = 0;             // distribution flag 1 or 2
    std::string inputNative;  // the input file as the file system names it
    std::string inputText;    // the same path as code page 932 text, for the logs

    // Code page 932 paths relative to BIN; empty until read.
    std::string logFolder, dataFolder, tableFolder;
    std::array<std::string, kTableCount> tablePaths;
    std::string storePath;

    std::array<char, 48> referenceDate{};  // EraDateRecord of the survey's reference date
    std::string surveyYear, prefectureNo, insurerNo, insurerCategory, group;
    int32_t roujinAge = 0;
    HouseholdCaps caps;
    MasterTables tables;

    std::tm startTime{}, endTime{};
    int32_t readCount = 0, findingCount = 0, warningOnlyCount = 0;
    std::string keptMessage;  // the last message, without its line end
    bool messageKept = false;
    ReadLog readLog;
    bool sysLogLossTold = false;  // a lost system log line was said on standard error
};

// The local time now (a zero time when the clock cannot be read).
std::tm now();

}  // namespace reception
