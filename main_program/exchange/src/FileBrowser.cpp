/*
 * Runs a drive box, a folder list and a file list together as one file chooser. A chosen drive and
 * a clicked folder both go through openFolder to show, which reads the folder before it touches a
 * widget, so an unreadable folder never leaves the lists half filled. show then stores folder_,
 * refills the files through readFiles and emits folderChanged; setPattern refills the files alone.
 * drives_ and the entries of the drive box run in the same order, so an index into one is valid
 * for the other.
 */
#include "exchange/FileBrowser.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ostrand/Messages.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
namespace {

// A folder entry keeps its full path under this role, because its visible text is indented and
// holds just the last name.
constexpr int kPathRole = Qt::UserRole;
// The uncut label of a drive, kept apart from the item text because fitDriveLabels overwrites that
// text with a shortened one.
constexpr int kLabelRole = Qt::UserRole + 1;

// Entries as wide as the list at most, so that a long path shows its both
// ends, cut in the middle, and no horizontal scroll bar covers an entry.
class FittingDelegate : public QStyledItemDelegate {
  public:
    explicit FittingDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::min(size.width(), list_->viewport()->width()));
        return size;
    }

  private:
    QListWidget* list_;
};

// setItemDelegate does not take ownership, so the delegate is freed through its QObject parent,
// the list. Adjust lays the entries out again when the list is resized, which makes the delegate
// measure them against the new viewport width.
QListWidget* fitting(QListWidget* list) {
    list->setItemDelegate(new FittingDelegate(list));
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    return list;
}

// Compares whole path steps: "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab", because the slash is
// added before the comparison. The root "/" needs its own case, since "//" would match no ordinary
// path.
bool holds(const QString& root, const QString& path) {
    return root == QLatin1String("/") || path == root || path.startsWith(root + u'/');
}

// Stops at one character so that "/" stays "/" and does not become empty; "/home/" becomes
// "/home". Paths are compared with drive roots as text, so both sides must have this form.
QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The visible subfolders of a folder, or the text of the failure.
bool subfolders(const QString& path, QStringList& names, QString& failure) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failure here where the others would throw. A failure
    // halfway through also ends the loop and is caught by the test below it, so a partly read
    // folder counts as unreadable and not as a short list.
    std::error_code ec;
    fs::directory_iterator it(path.toStdString(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        // A separate code, because an entry whose type cannot be read is just left out, while a
        // failure in ec ends the whole reading. is_directory follows symbolic links, so a link to
        // a folder is listed too.
        std::error_code typeError;
        if (!name.startsWith(u'.') && it->is_directory(typeError)) names.push_back(name);
    }
    if (ec) {
        failure =
            ui::fromCp932(platform::systemErrorText(ec.value())) + QStringLiteral(": ") + path;
        return false;
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return true;
}

}  // namespace

// The root comes first, then the home folder unless that is the root itself, then the volumes
// mounted below the three media places, sorted by path. The result therefore has at least one
// drive. A volume "STICK" at "/media/u/STICK" is labelled "/media/u/STICK [STICK]"; displayName
// gives the root path for a volume without a name, and then the path alone is the label.
std::vector<Drive> computerDrives() {
    std::vector<Drive> drives{{QStringLiteral("/"), QStringLiteral("/")}};
    const QString home = withoutTrailingSlash(QDir::homePath());
    if (home != QLatin1String("/")) drives.push_back({home, home});
    std::vector<Drive> media;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = withoutTrailingSlash(volume.rootPath());
        for (const char* place : {"/media/", "/run/media/", "/mnt/"})
            if (root.startsWith(QLatin1String(place))) {
                const QString name = volume.displayName();
                media.push_back(
                    {name.isEmpty() || name == root ? root : root + u' ' + u'[' + name + u']',
                     root});
                break;
            }
    }
    std::sort(media.begin(), media.end(),
              [](const Drive& a, const Drive& b) { return lessIgnoringCase(a.root, b.root); });
    drives.insert(drives.end(), media.begin(), media.end());
    return drives;
}

// An empty list of drives stands for the computer's own; a list that is given is used as it is.
// The widgets belong to the screen and must exist in its controls under these three names.
FileBrowser::FileBrowser(const ui::Controls& controls, QObject* parent, std::vector<Drive> drives)
    : QObject(parent),
      drives_(drives.empty() ? computerDrives() : std::move(drives)),
      drvSelect_(controls.get<QComboBox>("drvSelect")),
      dirSelect_(fitting(controls.get<QListWidget>("dirSelect"))),
      filSelect_(fitting(controls.get<QListWidget>("filSelect"))) {
    for (const Drive& d : drives_) {
        drvSelect_->addItem(d.label, d.root);
        drvSelect_->setItemData(drvSelect_->count() - 1, d.label, kLabelRole);
        drvSelect_->setItemData(drvSelect_->count() - 1, d.label, Qt::ToolTipRole);
    }
    drvSelect_->installEventFilter(this);
    dirSelect_->installEventFilter(this);

    connect(drvSelect_, &QComboBox::activated, this, &FileBrowser::driveChosen);
    connect(dirSelect_, &QListWidget::itemClicked, this, &FileBrowser::folderClicked);
    connect(filSelect_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT fileClicked(item->text()); });
    // Moving with the arrow keys announces a file as a click does. A click that also changes the
    // current entry emits fileClicked twice with the same name, so receivers must bear the
    // repetition. The item is null when the list loses its current entry.
    connect(filSelect_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr) Q_EMIT fileClicked(item->text());
    });
}

bool FileBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drvSelect_ && event->type() == QEvent::Resize) fitDriveLabels();
    // The keyboard opens the current folder with Enter, as a click does.
    if (watched == dirSelect_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && dirSelect_->currentItem()) {
            folderClicked(dirSelect_->currentItem());
            // The key ends here: folderClicked has already rebuilt the list, and the entry the key
            // was pressed on may be gone.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The drive labels cut in the middle to the box's width, whole in their tips.
void FileBrowser::fitDriveLabels() {
    // The style is asked for the width of the text area alone, without frame and arrow, so that
    // the shortened label fits what is really drawn.
    QStyleOptionComboBox option;
    option.initFrom(drvSelect_);
    option.editable = false;
    const int room =
        drvSelect_->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, drvSelect_)
            .width();
    for (int i = 0; i < drvSelect_->count(); ++i)
        drvSelect_->setItemText(
            i, drvSelect_->fontMetrics().elidedText(drvSelect_->itemData(i, kLabelRole).toString(),
                                                    Qt::ElideMiddle, room));
}

// Picks the drive with the longest root that holds the path. With the drives "/" and "/home/u",
// the path "/home/u/doc" gives 1 and "/etc" gives 0. Index 0 is also the answer when no root holds
// the path, so the result is a valid index as long as drives_ is not empty.
int FileBrowser::driveHolding(const QString& path) const {
    int best = 0;
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (holds(drives_[i].root, path) &&
            drives_[i].root.size() > drives_[static_cast<std::size_t>(best)].root.size())
            best = static_cast<int>(i);
    return best;
}

// Opens the root of the drive that holds the working directory, not the working directory itself.
void FileBrowser::startAtCurrentDrive() {
    const QString root =
        drives_
            .at(static_cast<std::size_t>(driveHolding(withoutTrailingSlash(QDir::currentPath()))))
            .root;
    QString failure;
    if (!show(root, failure)) {
        // Not even the current drive can be read: the lists stay empty.
        dirSelect_->clear();
        filSelect_->clear();
    }
}

// Tries the folders in order and stops at the first one that can be read. Relative paths are
// passed over, and failures on the way are not shown.
void FileBrowser::startAtFirstReadable(const QStringList& folders) {
    QString failure;
    for (const QString& folder : folders)
        if (folder.startsWith(u'/') && show(withoutTrailingSlash(folder), failure)) return;
    startAtCurrentDrive();
}

// False means that the message has been shown and the lists were sent back to the current drive,
// so the caller must not assume that `path` is open.
bool FileBrowser::openFolder(const QString& path) {
    ui::WaitCursor wait;
    QString failure;
    if (show(withoutTrailingSlash(path), failure)) return true;
    // Messages take code page 932 text. A path with characters outside that page has no such form,
    // and then the UTF-8 text is passed on.
    setPendingMessage("B0900", ui::toCp932(failure).value_or(failure.toStdString()), {}, {});
    tz_DispMsgBox();
    startAtCurrentDrive();
    return false;
}

void FileBrowser::driveChosen(int index) {
    if (index >= 0 && index < static_cast<int>(drives_.size()))
        openFolder(drives_[static_cast<std::size_t>(index)].root);
}

void FileBrowser::folderClicked(QListWidgetItem* item) {
    // The path is copied out of the item first, because show clears the list and thereby deletes
    // the item.
    if (item != nullptr) openFolder(item->data(kPathRole).toString());
}

bool FileBrowser::show(const QString& path, QString& failure) {
    QStringList names;
    if (!subfolders(path, names, failure)) return false;
    const int drive = driveHolding(path);
    const QString root = drives_[static_cast<std::size_t>(drive)].root;
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice,
    // so this does not come back through driveChosen.
    drvSelect_->setCurrentIndex(drive);

    dirSelect_->clear();
    // The open folders from the drive's root down to the chosen one, each
    // indented one step further, then the chosen one's subfolders.
    QStringList steps{root};
    // For the root "/home/u" and the path "/home/u/a/b" this is "/a/b", and the steps become
    // "/home/u", "/home/u/a" and "/home/u/a/b". Below the root "/" the rest has no leading slash;
    // skipping empty parts makes both cases split alike.
    const QString below = path.mid(root.size());
    for (const QString& part : below.split(u'/', Qt::SkipEmptyParts)) {
        // Only the root "/" ends with the separator already.
        const QString above = steps.back();
        steps.push_back((above.endsWith(u'/') ? above : above + u'/') + part);
    }
    for (int depth = 0; depth < steps.size(); ++depth) {
        const QString text = depth == 0 ? root : steps[depth].section(u'/', -1);
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + text, dirSelect_);
        item->setData(kPathRole, steps[depth]);
        item->setToolTip(steps[depth]);
        item->setIcon(dirSelect_->style()->standardIcon(QStyle::SP_DirOpenIcon));
    }
    // At this point the chosen folder is the last row; the subfolders are added below it
    // afterwards.
    dirSelect_->setCurrentRow(static_cast<int>(steps.size()) - 1);
    const QString parent = withoutTrailingSlash(path);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(QString(steps.size() * 2, u' ') + name, dirSelect_);
        item->setData(kPathRole, (parent == QLatin1String("/") ? parent : parent + u'/') + name);
        item->setToolTip(item->data(kPathRole).toString());
        item->setIcon(dirSelect_->style()->standardIcon(QStyle::SP_DirClosedIcon));
    }
    // folder_ must be set before readFiles, which reads it, and the signal comes last so that
    // receivers find the new files already listed; frmFileRead counts them in its handler.
    folder_ = path;
    readFiles();
    Q_EMIT folderChanged(folder_);
    return true;
}

void FileBrowser::setPattern(const QString& pattern) {
    pattern_ = pattern;
    readFiles();
}

void FileBrowser::readFiles() {
    // Without the block, clearing and refilling could change the current entry and emit
    // fileClicked for a file nobody chose.
    filSelect_->blockSignals(true);
    filSelect_->clear();
    if (!folder_.isEmpty())
        for (const std::string& name :
             platform::listMatching(folder_.toStdString(), pattern_.toStdString()))
            filSelect_->addItem(QString::fromStdString(name));
    for (int i = 0; i < filSelect_->count(); ++i)
        filSelect_->item(i)->setToolTip(filSelect_->item(i)->text());
    // No file is current after a refill, so the first one the user moves to counts as a change and
    // is announced.
    filSelect_->setCurrentRow(-1);
    filSelect_->blockSignals(false);
}

QStringList FileBrowser::fileNames() const {
    QStringList names;
    for (int i = 0; i < filSelect_->count(); ++i) names.push_back(filSelect_->item(i)->text());
    return names;
}

}  // namespace ostrand::exchange
