#include "exchange/frmFileSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <span>

#include "ExchangeRows.h"
#include "ScreenTexts.h"
#include "ostrand/ProgramState.h"
#include "platform/Paths.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

using ui::ControlKind;
using ui::ControlRow;

struct FileKind {
    const char* caption;
    const char* pattern;
};
constexpr FileKind kFileKinds[] = {
    {"ﾃｷｽﾄ形式 (*.txt)", "*.txt"}, {"ﾃﾞｰﾀ形式 (*.dat)", "*.dat"}, {"すべてのﾌｧｲﾙ (*.*)", "*.*"}};

// What differs between the two modes: the folder lists take the room of
// the missing file list.
struct Places {
    int width;
    int height;
    int frameHeight;
    int listWidth;
    int folderLeft;
    int folderWidth;
    int buttonsTop;
};
constexpr Places kFilePlaces{7470, 5820, 4335, 3000, 1350, 5595, 5280};
constexpr Places kFolderPlaces{6480, 5325, 3840, 5835, 1470, 4605, 4785};
constexpr char kPathTip[] = "ファイルの場所を表示します";

constexpr ControlRow label(const char* name, const char* caption, int left, int top, int height,
                           const char* captionOf) {
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = caption,
            .parent = "fraFile",
            .left = left,
            .top = top,
            .width = 1185,
            .height = height,
            .points = rows::kPoints,
            .captionOf = captionOf};
}

constexpr ControlRow path(const char* name, int left, int top, int width) {
    return {.name = name,
            .kind = ControlKind::Label,
            .parent = "fraFile",
            .left = left,
            .top = top,
            .width = width,
            .height = 495,
            .tip = kPathTip,
            .points = rows::kPoints};
}

constexpr ControlRow button(const char* name, const char* caption, int left, int top,
                            const char* tip) {
    return {.name = name,
            .kind = ControlKind::Button,
            .caption = caption,
            .left = left,
            .top = top,
            .width = 1500,
            .height = 420,
            .tip = tip,
            .points = rows::kPoints};
}

constexpr auto controlsOf(const char* title, const Places& p) {
    const int inner = p.width - 240;
    return std::array{
        rows::titleBar(title, 120, 120, inner),
        rows::surveyLine(120, 555, inner - 1290),
        // Right-aligned, as wide as the longest caption of a form kind.
        ControlRow{.name = "lblListName",
                   .kind = ControlKind::Label,
                   .left = p.width - 1320,
                   .top = 555,
                   .width = 1200,
                   .height = 210,
                   .points = rows::kPoints},
        ControlRow{.name = "fraFile",
                   .kind = ControlKind::Frame,
                   .left = 120,
                   .top = 855,
                   .width = inner,
                   .height = p.frameHeight,
                   .points = rows::kPoints},
        rows::driveList("fraFile", 165, 210, p.listWidth),
        rows::folderList("fraFile", 165, 630, p.listWidth, 2460),
        rows::fileList("fraFile", 3285, 630, 3600, 2460),
        label("lblFileKnd", "ﾌｧｲﾙの種類 ： ", 3285, 210, 330, "cmbFileKnd"),
        ControlRow{.name = "cmbFileKnd",
                   .kind = ControlKind::ComboBox,
                   .parent = "fraFile",
                   .left = 4470,
                   .top = 210,
                   .width = 2595,
                   .height = 330,
                   .tip = "ファイル種別を選択します",
                   .points = rows::kPoints},
        label("lblTitleDir", "ﾌｧｲﾙの場所 ： ", 165, 3180, 210, "lblFileDir"),
        path("lblFileDir", p.folderLeft, 3180, p.folderWidth),
        label("lblTitleFil", "ﾌｧｲﾙ名 ： ", 165, 3675, 210, "lblFileNm"),
        path("lblFileNm", 1350, 3675, 5595),
        button("cmdOk", "決定", p.width - 3210, p.buttonsTop, "選択内容を決定します"),
        button("cmdCancel", "戻る", p.width - 1620, p.buttonsTop, "前画面へ戻ります"),
    };
}

constexpr auto kFileControls = controlsOf("ファイル名参照", kFilePlaces);
constexpr auto kFolderControls = controlsOf("ファイルの保存場所", kFolderPlaces);
// What a folder is picked without.
constexpr const char* kFileOnly[] = {"filSelect", "lblFileKnd", "cmbFileKnd", "lblTitleFil",
                                     "lblFileNm"};

// A path shown whole, wrapped as need be.
QLabel* showingPath(QLabel* label) {
    label->setWordWrap(true);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

frmFileSelect::frmFileSelect(QWidget* opener, std::vector<Drive> drives)
    : ModalScreen(opener), folderMode_(state().FileSelectMode != 0) {
    setObjectName(QStringLiteral("frmFileSelect"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(rows::kPoints));
    const std::span<const ControlRow> table =
        folderMode_ ? std::span<const ControlRow>(kFolderControls) : kFileControls;
    const Places& places = folderMode_ ? kFolderPlaces : kFilePlaces;
    setHeading(*this, QString::fromUtf8(table.front().caption));
    setFixedSize(px(places.width), px(places.height));
    const Controls controls = buildControls(*this, table);
    controls.get<QLabel>("lblItem")->setText(surveyLine());
    QLabel* lblListName = controls.get<QLabel>("lblListName");
    lblListName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblListName->setText(fromCp932(state().ChosahyoCaption));
    lblListName->setVisible(!state().ChosahyoCaption.empty());
    browser_ = new FileBrowser(controls, this, std::move(drives));
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    for (int i = 0; i < 3; ++i) cmbFileKnd_->addItem(QString::fromUtf8(kFileKinds[i].caption), i);
    lblFileDir_ = showingPath(controls.get<QLabel>("lblFileDir"));
    lblFileNm_ = showingPath(controls.get<QLabel>("lblFileNm"));
    if (folderMode_)
        for (const char* name : kFileOnly) controls[QString::fromLatin1(name)]->hide();
    cmdOk_ = controls.get<QPushButton>("cmdOk");
    auto* cmdCancel = controls.get<QPushButton>("cmdCancel");

    connect(browser_, &FileBrowser::folderChanged, this, [this](const QString& folder) {
        lblFileDir_->setText(folder);
        lblFileNm_->clear();
        BtnCtrl();
    });
    connect(browser_, &FileBrowser::fileClicked, this, [this](const QString& name) {
        lblFileNm_->setText(name);
        BtnCtrl();
    });
    connect(cmbFileKnd_, &QComboBox::activated, this, [this](int index) {
        browser_->setPattern(QString::fromLatin1(kFileKinds[index].pattern));
        lblFileNm_->clear();
        BtnCtrl();
    });
    connect(cmdOk_, &QPushButton::clicked, this, &frmFileSelect::decide);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel);
}

bool frmFileSelect::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    cmbFileKnd_->setCurrentIndex(2);
    browser_->setPattern(QStringLiteral("*.*"));
    const ProgramState& s = state();
    browser_->startAtFirstReadable(
        {fromCp932(s.FileSelectFolder),
         QString::fromStdString(platform::nativePath(s.Settings["OUT_DATA"]).value_or(""))});
    lblFileDir_->setText(browser_->folder());
    BtnCtrl();
    return true;
}

void frmFileSelect::BtnCtrl() {
    const bool folder = !lblFileDir_->text().trimmed().isEmpty();
    cmdOk_->setEnabled(folder && (folderMode_ || !lblFileNm_->text().trimmed().isEmpty()));
}

void frmFileSelect::decide() {
    QString path = lblFileDir_->text().trimmed();
    if (!folderMode_) {
        if (!path.endsWith(u'/')) path += u'/';
        path += lblFileNm_->text().trimmed();
    }
    std::string chosen;
    const QString item = folderMode_ ? QStringLiteral("ﾌｧｲﾙの場所") : QStringLiteral("ﾌｧｲﾙ名");
    if (!takeCp932(path, item, chosen)) return;
    ProgramState& s = state();
    s.FileSelectPath = chosen;
    s.FileSelectFolder = toCp932(browser_->folder()).value_or(std::string());
    s.FileSelectMode = 0;
    accept();
}

}  // namespace ostrand::exchange
