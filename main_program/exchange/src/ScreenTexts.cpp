/*
 * Joins era, year and place names from the program state into the screens' header lines, and shows
 * messages by id. The joining is done in code page 932 and converted to Qt text once, at the end.
 */
#include "ScreenTexts.h"

#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/QtText.h"

namespace ostrand::exchange {

QString surveyLine() {
    const ProgramState& s = state();
    return ui::fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                                    s.Settings["VAL_TODOUFUKEN_NAME"] + sjis(u8"　") +
                                    s.Settings["VAL_HOKENSYA_NAME"]));
}

QString prefectureLine() {
    const ProgramState& s = state();
    return ui::fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                                    s.Settings["VAL_TODOUFUKEN_NAME"]));
}

void showMessage(const char* id, std::string x, std::string y, std::string z) {
    // The message must be set before tz_DispMsgBox runs; callers then read the answer from
    // ProgramState::MsgAnswer.
    setPendingMessage(id, std::move(x), std::move(y), std::move(z));
    tz_DispMsgBox();
}

}  // namespace ostrand::exchange
