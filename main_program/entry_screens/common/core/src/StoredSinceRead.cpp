/*
 * Tells whether the stored form is still the one the screen read, and reports it when another
 * program changed or deleted it. The comparison borrows the record in memory: its content is
 * saved, overwritten by the stored line and put back at the end. storeForm asks this while it
 * holds the store, so the answer still stands when it writes.
 */
#include "entry/StoredSinceRead.h"

#include "SurveyRecords.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Messages.h"
#include "ostrand/Sjis.h"

namespace ostrand::entry {

StoredSince storedSinceRead(const std::string& chosahyoKbn, const std::string& storePath,
                            std::string_view asRead) {
    // The stored line is read into the record in memory, so that it is
    // blank-filled and cut exactly as the line read for the screen was.
    const std::string inMemory = currentRecordLine(chosahyoKbn);
    const std::string numberingNo(rec::fieldAt(asRead, rec::header::kNumberingNo));
    int32_t rtn = 0;
    // Stays so when the read fails; storeForm refuses only Changed and Deleted and goes on with
    // Unread.
    StoredSince since = StoredSince::Unread;
    if (tz_TZLH_CyosaDataGetFrom(chosahyoKbn, storePath, numberingNo, rtn)) {
        const std::string stored = currentRecordLine(chosahyoKbn);
        // Equality is tested first, so a form already deleted when the screen read it counts as
        // unchanged.
        if (stored == asRead)
            since = StoredSince::AsRead;
        else if (rec::fieldAt(stored, rec::header::kDeletedFlag) == "1")
            since = StoredSince::Deleted;
        else
            since = StoredSince::Changed;
    }
    // Runs after a failed read as well, since the caller goes on working with the record in
    // memory.
    takeRecordLine(chosahyoKbn, inMemory);
    return since;
}

// Any value but Deleted is worded as a change, so call it only for Changed or Deleted.
void reportStoredSince(StoredSince since, std::string_view asRead, const std::string& action) {
    const bool deleted = since == StoredSince::Deleted;
    setPendingMessage("B0900",
                      sjis(u8"ナンバリング番号 = ") +
                          std::string(rec::fieldAt(asRead, rec::header::kNumberingNo)) +
                          sjis(deleted ? u8" は他のプログラムで削除された為、"
                                       : u8" は他のプログラムで変更された為、") +
                          action + sjis(u8"できません。") + "\r" +
                          sjis(deleted ? u8"再検索して下さい。" : u8"調査票を開き直して下さい。"),
                      "", "");
    tz_DispMsgBox();
}

}  // namespace ostrand::entry
