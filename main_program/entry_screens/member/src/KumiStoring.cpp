// The member screen's writes: "登　録" and "削　除", through the entry
// screens' storing step.
#include <QLabel>
#include <string>

#include "SurveyRecords.h"
#include "common/ErrorListFrame.h"
#include "entry/StoringStep.h"
#include "member/frmKumiHyo.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/WorkMode.h"
#include "ui/WaitCursor.h"

namespace ostrand::member {
namespace {

// The household count a save leaves behind: the next read-back finds it
// empty and sets no count marker.
void markCountUnread() {
    state().CurKumi.replace(rec::member::kPersonCount.offset, rec::member::kPersonCount.width,
                            std::string("\0 ", 2));
}

}  // namespace

void frmKumiHyo::cmdSave_Click() {
    if (!ChkHissuItem()) return;
    if (!confirmWrite(u8"登録")) return;
    ui::WaitCursor wait;
    const bool stored = cmdChk_Click() && storeShownForm();
    markCountUnread();
    if (!stored) return;
    if (currentWorkMode() == WorkMode::New) {
        CreateGrids(false);
        BtnCtrl();
        markCountUnread();
        return;
    }
    ClearType();
    nextListedOrClose(controls_["lblNext"]->isEnabled());
}

void frmKumiHyo::cmdDel_Click() {
    if (!confirmWrite(u8"削除")) return;
    ui::WaitCursor wait;
    if (!storeShownForm()) return;
    ClearType();
    nextListedOrClose(controls_["lblNext"]->isEnabled());
}

}  // namespace ostrand::member
