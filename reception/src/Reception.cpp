#include "Reception.h"

#include "CheckAndStore.h"
#include "PreCheck.h"
#include "RunState.h"
#include "StartUp.h"
#include "SysLog.h"
#include "Text.h"
#include "platform/Clock.h"

namespace reception {

std::tm now() { return platform::localNow().value_or(std::tm{}); }

int runReception(const std::vector<std::string>& args) {
    RunState state;
    // The Start line names the kind before the command line is checked.
    if (args.size() == 3) state.kind = platform::leadingNumber(args[1]);
    writeSysLog(state, SysLogLine::Start, 0);
    state.startTime = now();

    int result = initTables(state, args);
    if (result == 0) {
        result = preCheck(state);
        if (result == kPreCheckError) {
            // The pre-check has written the reception log itself.
            writeSysLog(state, SysLogLine::End, result);
            return result;
        }
        if (result == 0) result = checkAndStore(state);
    }
    state.endTime = now();
    writeReadLog(state, kFullLog);
    writeSysLog(state, SysLogLine::End, result);
    return result;
}

}  // namespace reception
