// What a data reception that ended midway left of a store file, dealt with
// before the program reads or writes the store: at start-up for every form
// kind, when a form kind is chosen, and by the reception run itself. A
// backup with no store is put back without a word; a backup beside a store
// becomes the store again and the store found is kept under an
// "interrupted" name, and the user is told once to receive the file again.
// The store's lock decides who does it: a program holding it is working on
// the store and puts a left backup back itself.
#pragma once

#include <string>

#include "platform/StoreAside.h"

namespace ostrand {

// Tells the user what putting the store at `storePath` (code page 932) back
// came to: B0900 names the store kept beside it, or the backup that could
// not be put back (false, then; the store must not be written).
bool reportPutBack(const platform::PutBack& putBack, const std::string& storePath);

// Puts back a left backup of the store at `storePath` unless another
// program holds the store's lock; false only when it could not be put back.
bool recoverStoreLeftovers(const std::string& storePath);

// The same for the stores of the three form kinds ([DIR]DATA and the kinds'
// [NAME] keys), each with its kind's submission file that a run cut short
// left aside (SubmissionLeftAside.h).
void recoverEveryStoreLeftover();

}  // namespace ostrand
