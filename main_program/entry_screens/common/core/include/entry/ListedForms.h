// Paging through the forms the search screen listed (SelectedKeys, with
// SelectedKeyPos and SelectedKeyCount): the form before or after the one
// shown, read from the store into memory.
#pragma once

namespace ostrand::entry {

enum class ListedFormRead {
    OutsideList,  // no form there: nothing changed
    Failed,       // the read failed and was reported; position kept
    Deleted,      // deleted meanwhile: B0900 shown, the form is in memory
    Read,         // the form is in memory
};

// Reads the listed form before (`index` 0) or after (1) the one shown,
// moving SelectedKeyPos and CurrentRecNo to it. A form missing from the
// store is B0030, any other failed read B0010 with the store's status;
// both keep the position and number of the form shown.
ListedFormRead readListedForm(int index);

}  // namespace ostrand::entry
