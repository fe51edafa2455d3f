// The drive, folder and file lists that the file and folder picker and the
// intake of submission files show: a drive list (the root, the user's home
// and mounted media), a folder list (the path from the drive's root to the
// chosen folder, then its subfolders) and a file list (the plain files of
// the chosen folder matching a pattern without regard to letter case). Dot
// files and folders are hidden. A drive or folder that cannot be read is
// reported as B0900 with the failure's text (platform::systemErrorText), and the lists go back to
// the root of the drive that holds the program's current folder. Entries
// too long for their list or box are cut in the middle, and show whole in
// their tips.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace ostrand::ui {
class Controls;
}

namespace ostrand::exchange {

struct Drive {
    QString label;
    QString root;  // absolute, without a trailing '/' except for "/" itself
};

// The drives of the computer: "/", the user's home and every mounted volume
// under /media, /run/media and /mnt.
std::vector<Drive> computerDrives();

class FileBrowser : public QObject {
    Q_OBJECT
  public:
    // Works the screen's lists named drvSelect (a combo box), dirSelect and
    // filSelect (list boxes); `drives` empty: the computer's drives.
    FileBrowser(const ui::Controls& controls, QObject* parent, std::vector<Drive> drives = {});

    QComboBox* driveList() const { return drvSelect_; }
    QListWidget* folderList() const { return dirSelect_; }
    QListWidget* fileList() const { return filSelect_; }

    // Starts at the root of the drive that holds the current folder.
    void startAtCurrentDrive();
    // Starts at the first of `folders` that can be read, without a word on
    // those that cannot; at the current drive's root when none can.
    void startAtFirstReadable(const QStringList& folders);
    // Shows a folder (absolute path); false after the failure box, the
    // lists being back on the current folder's drive.
    bool openFolder(const QString& path);
    const QString& folder() const { return folder_; }
    // The file list's pattern ("*.txt", "*.*", ...); the list is read again.
    void setPattern(const QString& pattern);
    // Names (not paths) the file list shows.
    QStringList fileNames() const;

  Q_SIGNALS:
    void folderChanged(const QString& folder);
    void fileClicked(const QString& name);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitDriveLabels();
    int driveHolding(const QString& path) const;
    void driveChosen(int index);
    void folderClicked(QListWidgetItem* item);
    bool show(const QString& path, QString& failure);
    void readFiles();

    std::vector<Drive> drives_;
    QComboBox* drvSelect_;
    QListWidget* dirSelect_;
    QListWidget* filSelect_;
    QString folder_;
    QString pattern_ = QStringLiteral("*.*");
};

}  // namespace ostrand::exchange
