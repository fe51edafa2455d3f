/*
 * Shows a code page 932 text file in a read-only window without line wrapping. showLogFile creates
 * the viewer and has load read, decode and fill it before the window is shown, so a file that
 * cannot be read brings up no empty window. Decoding falls back from the whole file to single
 * lines, which keeps one bad line from hiding the rest.
 */
#include "ui/LogViewer.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenFollower.h"

namespace ostrand::ui {
namespace {

// Cutting at the newline byte cannot split a character, as code page 932 trail bytes start at
// 0x40. For "a\nb" the pieces are bytes 0 to 1, then byte 2, as the last line needs no newline.
QString decodeLines(const std::string& bytes) {
    if (const std::optional<QString> whole = decodeCp932(bytes)) return *whole;
    QString out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        end = end == std::string::npos ? bytes.size() : end + 1;
        const std::optional<QString> line =
            decodeCp932(std::string_view(bytes).substr(at, end - at));
        out += line ? *line : QStringLiteral("（この行は読めない文字を含みます）\n");
        at = end;
    }
    return out;
}

}  // namespace

LogViewer::LogViewer(QWidget* parent) : QDialog(parent), view_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("logViewer"));
    view_->setObjectName(QStringLiteral("txtLog"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setFont(QFont(QStringLiteral("IPAGothic"), 10));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    resize(800, 600);
    followScreen(*this);
}

bool LogViewer::load(const std::string& cp932Path) {
    const std::optional<std::string> native = platform::nativePath(cp932Path);
    if (!native) return false;
    std::string bytes;
    if (!platform::readFile(platform::resolveExisting(*native).value_or(*native), bytes))
        return false;
    QString text = decodeLines(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view_->setPlainText(text);
    setWindowTitle(QFileInfo(QString::fromStdString(*native)).fileName());
    return true;
}

QString LogViewer::text() const { return view_->toPlainText(); }

LogViewer* showLogFile(const std::string& cp932Path, QWidget* parent) {
    auto* viewer = new LogViewer(parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->load(cp932Path)) {
        delete viewer;
        return nullptr;
    }
    viewer->show();
    return viewer;
}

}  // namespace ostrand::ui
