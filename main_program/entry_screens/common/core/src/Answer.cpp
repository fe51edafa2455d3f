/*
 * Tells whether the last message box answer in the program state was Yes or OK.
 */
#include "entry/Answer.h"

#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"

namespace ostrand::entry {

bool answeredYes() {
    const int32_t answer = state().MsgAnswer;
    return answer == msgbox::AnswerYes || answer == msgbox::AnswerOk;
}

}  // namespace ostrand::entry
