/*
 * Keeps the one process-wide state object and puts it, or parts of it, back to starting values.
 */
#include "ostrand/ProgramState.h"

#include "ostrand/OtherHouseholds.h"
#include "ostrand/Sjis.h"
#include "platform/Paths.h"

namespace ostrand {

void ProgramState::clearPendingMessage() {
    MsgId.clear();
    MsgParamX.clear();
    MsgParamY.clear();
    MsgParamZ.clear();
}

void ProgramState::resetHistory() {
    HistoryRing.fill(std::string());
    HistorySlot = 0;
    HistorySeq = 0;
    HistoryEmpty = true;
}

ProgramState& state() {
    static ProgramState s;
    return s;
}

void resetState() {
    ProgramState& s = state();
    // Assigning a fresh object keeps the address: references taken from state() earlier stay valid
    // but see the emptied values.
    s = ProgramState{};
    forgetStoredHouseholds();
    s.SystemShortName = sjis(u8"報告システム");
    s.PG_NAME = sjis(u8"ケルナ　報告システム");
}

std::string sysLogPath() {
    const ProgramState& s = state();
    return platform::joinPath(s.Settings["LOG"], s.Settings["SYS_LOG"]);
}

}  // namespace ostrand
