// Whether a form on screen is still the form stored: another program on the
// same store (a second copy of the program, another computer) may have
// changed or delete-marked it since the screen read it. Asked under the
// store's hold before an update or a delete, so that no write undoes
// another's change or brings a deleted form back.
#pragma once

#include <string>
#include <string_view>

namespace ostrand::entry {

enum class StoredSince {
    AsRead,   // stored as the screen read it
    Changed,  // written since
    Deleted,  // marked deleted since
    Unread,   // not found or not readable: the write meets the store's own answer
};

// The store at `storePath` against `asRead`, the line of form kind
// `chosahyoKbn` as the record in memory held it when the screen read it.
// The record in memory is kept as it is.
StoredSince storedSinceRead(const std::string& chosahyoKbn, const std::string& storePath,
                            std::string_view asRead);

// Shows that the form `asRead` was changed or deleted by another program
// and that `action` ("登録", "削除") wrote nothing: the form is to be opened
// again, a deleted one searched for again.
void reportStoredSince(StoredSince since, std::string_view asRead, const std::string& action);

}  // namespace ostrand::entry
