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

#include <QLabel>
#include <QStringList>

namespace ostrand::ui {

class PathLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PathLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Take the place of QLabel's, so that the tool tip and the description
    // follow the text at once.
    void setText(const QString& text);
    void clear();

    // The lines as drawn now, and whether they leave part of the text out.
    const QStringList& shownLines() const { return shown_; }
    bool shortened() const { return shortened_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    // The room the lines are drawn in, inside the frame, margin and indent.
    QRect textBox() const;
    void refit();

    QStringList shown_;
    bool shortened_ = false;
};

}  // namespace ostrand::ui
