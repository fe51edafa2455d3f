/*
 * Steps from the form on the screen to its neighbour in the selected list and reads that form into
 * the program state. The position and record number move before the read, because the read uses
 * them, and go back when it fails. Messages are shown here, so the caller only acts on the result.
 */
#include "entry/ListedForms.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "SurveyRecords.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand::entry {

ListedFormRead readListedForm(int index) {
    ProgramState& s = state();
    const int32_t shownPos = s.SelectedKeyPos;
    const std::string shownRecNo = s.CurrentRecNo;
    // Index 0 means the previous form, any other value the next: from position 3 they lead to 2
    // and 4.
    const int32_t pos = shownPos + (index == 0 ? -1 : 1);
    // The smaller of count and rows held keeps pos - 1 inside the table.
    const int32_t listed =
        std::min(s.SelectedKeyCount, static_cast<int32_t>(s.SelectedKeys.rows.size()));
    if (pos < 1 || pos > listed) return ListedFormRead::OutsideList;
    const rec::CyosaSearchRec& key = s.SelectedKeys.rows[static_cast<std::size_t>(pos - 1)];
    s.SelectedKeyPos = pos;
    s.CurrentRecNo = trimBlanks(beforeNul(key.numberingNo, sizeof key.numberingNo));

    int32_t rtn = 0;
    const bool read =
        tz_TZLH_CyosaDataGet(s.CurrentChosahyoKbn, s.CurrentDataFile, s.CurrentRecNo, rtn);
    s.LastRtn = rtn;
    if (!read) {
        if (rtn == -1)
            setPendingMessage("B0030", sjis(u8"データ"), "", "");
        else
            setPendingMessage("B0010", sjis(u8"登録"), "TZLH_CyosaDataGet",
                              "RTN = " + std::to_string(rtn));
        tz_DispMsgBox();
        // The user stays on the form shown before, so its position and number must be current
        // again.
        s.SelectedKeyPos = shownPos;
        s.CurrentRecNo = shownRecNo;
        return ListedFormRead::Failed;
    }
    // A deleted form was read all the same, so unlike after a failure the position stays on it.
    if (rec::fieldAt(s.CurHeader, rec::header::kDeletedFlag) == "1") {
        setPendingMessage("B0900",
                          sjis(u8"ナンバリング番号 = ") + s.CurrentRecNo +
                              sjis(u8" は削除済みの為、データが存在しません。") + "\r" +
                              sjis(u8"再検索して下さい。"),
                          "", "");
        tz_DispMsgBox();
        return ListedFormRead::Deleted;
    }
    return ListedFormRead::Read;
}

}  // namespace ostrand::entry
