// A label that shows file or folder paths, one a line of its text, in the
// box the screen gives it. A path longer than a line goes on at its folder
// separators (or blanks) over the lines the box holds; one that even so
// does not fit is shortened in its middle with an ellipsis, keeping its
// start and its file name, and the whole text is then in the tool tip and
// the accessible description.
//
// The label's text stays the whole paths: a screen that reads its label
// reads what was set, never what is drawn.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <optional>

namespace ostrand::ui {

class PathLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PathLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The lines as drawn for the text and box of now, and whether they leave
    // part of the text out.
    const QStringList& shownLines() const;
    bool shortened() const;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    // The room the lines are drawn in, inside the frame, margin and indent.
    QRect textBox() const;
    // Fits the text again when it, the box or the font changed since the
    // last fit. QLabel tells no one when its text is set, so each use of the
    // fit (drawing, the tool tip, the accessors) asks; the accessible
    // description follows with it.
    void follow() const;

    struct Fitted {
        QString text;
        QRect box;
        QFont font;
        bool operator==(const Fitted&) const = default;
    };
    mutable std::optional<Fitted> fittedFor_;
    mutable QStringList shown_;
    mutable bool shortened_ = false;
};

}  // namespace ostrand::ui
