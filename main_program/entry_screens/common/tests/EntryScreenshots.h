// What the entry screens' screenshot tools share: reaching a new form from
// the insurer menu, the program state of a stored form opened for
// correction, and the first sample line of an installation.
#pragma once

#include <cstdint>
#include <string>

#include "ScreenshotSession.h"

class QWidget;

namespace ostrand::test {

// The insurer menu: the form kind's option button, "調査票登録", then
// "新　規" of the work-category dialog; saves the entry screen as
// `picture`, then closes it and the dialog. False when the screen did not
// come up.
bool saveNewFormFromMenu(ScreenshotSession& session, QWidget* config, const char* kindOption,
                         const char* screenName, const char* picture);

// The program state the search screen leaves for a stored form of that
// kind opened in modify mode at place `pos` of `count` listed forms.
void enterModifyMode(const char* chosahyoKbn, int32_t pos, int32_t count);

// The first line, without its CR, of a sample file of the installation
// whose BIN folder is given.
std::string firstSampleLine(const char* binFolder, const char* folder, const char* file);

}  // namespace ostrand::test
