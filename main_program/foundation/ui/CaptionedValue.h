// Labels that show a value (a date, a number, a path) beside a caption.
// A screen reader announces such a label as its caption and the value it
// shows at that moment, whatever the screen last put into it.
#pragma once

#include <QString>

class QLabel;

namespace ostrand::ui {

// Makes `value` announce `caption` (its blanks and a trailing colon cut)
// followed by the text it shows.
void announceWithCaption(QLabel& value, const QString& caption);

// What the accessibility bus reads as the name of a label so marked.
QString captionedValue(const QString& caption, const QString& value);

}  // namespace ostrand::ui
