// A screen's control table as data: one row per control (name, kind,
// caption, parent, place and size in twips, tooltip, colours, font, what
// assistive tools announce), laid out by one function that creates, names,
// places and chains the tab order in row order, as the screens' designs
// give them.
#pragma once

#include <QHash>
#include <QString>
#include <QStyle>
#include <cstdint>
#include <span>

class QWidget;

namespace ostrand::ui {

enum class ControlKind {
    Label,          // a caption; `bordered` draws its box
    PathLabel,      // a label showing paths, kept within its box (ui/PathLabel)
    Button,         // a push button with a caption
    PictureButton,  // a push button showing `icon`, its caption as tooltip text
    Frame,          // a group box with its caption
    Panel,          // a borderless area that holds other controls
    HScrollBar,
    VScrollBar,
    TextBox,   // a one-line entry field
    ComboBox,  // a list to pick one entry from
    ListBox,   // a list of entries shown at once
    Grid,      // the spreadsheet grid, one column and row until the screen sizes it
};

inline constexpr int64_t kNoColor = -1;

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* caption = "";
    // The control that holds it; nullptr for the window.
    const char* parent = nullptr;
    int left = 0;
    int top = 0;
    // 0: as wide or as high as its caption needs.
    int width = 0;
    int height = 0;
    const char* tip = "";
    // Colours as the screens keep them (0x00BBGGRR), or kNoColor.
    int64_t back = kNoColor;
    int64_t fore = kNoColor;
    double points = 9.0;
    bool bold = false;
    bool bordered = false;
    bool centred = false;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    // What assistive tools announce, when not the caption (a picture
    // button: its tooltip).
    const char* spoken = "";
    // The control this label or frame captions: a label becomes its buddy
    // and names it; a control showing a value announces the caption and
    // the value.
    const char* captionOf = nullptr;
};

// The controls of a window by their control names.
class Controls {
  public:
    QWidget* operator[](const QString& name) const { return byName_.value(name); }
    template <typename T>
    T* get(const char* name) const {
        return qobject_cast<T*>(byName_.value(QString::fromLatin1(name)));
    }
    void add(const QString& name, QWidget* widget) { byName_.insert(name, widget); }

  private:
    QHash<QString, QWidget*> byName_;
};

// Creates the rows' controls on `window` in row order, each under the
// control its row names as parent (created before it), ties the captions
// to the controls they name, and chains the tab order of those that take
// the focus (a grid's is its table's) in row order.
Controls buildControls(QWidget& window, std::span<const ControlRow> rows);

}  // namespace ostrand::ui
