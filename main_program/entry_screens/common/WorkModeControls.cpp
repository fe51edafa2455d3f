/*
 * Hides and disables controls by looking up the work mode in a table of control names. Apart from
 * the paging controls, nothing is shown or enabled again, so a later call with another mode does
 * not undo an earlier one.
 */
#include "common/WorkModeControls.h"

#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace ostrand::entry {
namespace {

struct ModeControls {
    std::initializer_list<const char*> hidden;
    std::initializer_list<const char*> disabled;
};

constexpr const char* kPageControls[] = {"cmdPage0", "cmdPage1",  "lblPageWaku",
                                         "lblPage",  "lblBefore", "lblNext"};

}  // namespace

void showWorkModeControls(const ui::Controls& controls, WorkMode workMode, bool paging) {
    static const ModeControls kModes[] = {
        {{"cmdDel"}, {}},
        {{"cmdDel"}, {}},
        {{"cmdSave", "cmdChk"}, {"cmdHistory0", "cmdHistory1"}},
        {{"cmdSave", "cmdChk", "cmdDel"}, {"cmdHistory0", "cmdHistory1"}},
    };
    if (paging)
        for (const char* name : kPageControls)
            controls[QString::fromLatin1(name)]->setVisible(workMode != WorkMode::New);
    // Rows follow the mode values from 1: mode 3 takes index 2 and loses cmdSave and cmdChk. A
    // value outside 1 to 4 takes the nearest row instead of reading past the table.
    const ModeControls& mode = kModes[std::clamp(static_cast<int32_t>(workMode), 1, 4) - 1];
    for (const char* name : mode.hidden) controls[QString::fromLatin1(name)]->hide();
    for (const char* name : mode.disabled) controls[QString::fromLatin1(name)]->setEnabled(false);
}

}  // namespace ostrand::entry
