/*
 * Builds one list of tab stops, the grids first and then the named controls the screen has, and
 * links each stop to the next. The order of names in kAfterGrids is therefore the order Tab takes.
 */
#include "common/TabWalk.h"

#include <QWidget>
#include <vector>

#include "grid/GridControl.h"
#include "ui/ScreenLook.h"

namespace ostrand::entry {
namespace {

constexpr const char* kAfterGrids[] = {
    "cmdChk",      "cmdSave", "cmdDel", "cmdPage0",   "cmdPage1", "cmdPrint",  "cmdHistory0",
    "cmdHistory1", "cmdList", "cmdCal", "cmdErrList", "ssErrLst", "cmdCancel", "cmdErrALL"};

}  // namespace

void chainTabWalk(const ui::Controls& controls, std::span<grid::GridControl* const> grids) {
    std::vector<QWidget*> stops(grids.begin(), grids.end());
    for (const char* name : kAfterGrids)
        if (QWidget* w = controls[QString::fromLatin1(name)]) stops.push_back(w);
    // Grids A and B followed by cmdChk give the links A to B and B to cmdChk; a single stop gives
    // none.
    for (std::size_t i = 1; i < stops.size(); ++i) ui::chainTabOrder({stops[i - 1], stops[i]});
}

}  // namespace ostrand::entry
