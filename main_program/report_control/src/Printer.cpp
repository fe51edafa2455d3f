// The printer object. A PDF is written page by page through QPdfWriter into
// the safe writer's temporary file beside the chosen name and renamed over
// it when the job is printed; the temporary files that killed jobs of this
// computer left beside it are removed first. A printer job keeps its pages
// as scenes and hands them to QPrinter only then. Discarding removes the
// temporary file or drops the scenes, so nothing is left and nothing is
// sent.
#include "report_control/Printer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AtomicFileDevice.h"
#include "PageDump.h"
#include "PageScene.h"
#include "platform/AtomicFile.h"
#include "report_control/PrintSeams.h"
#include "report_control/ReportControl.h"

namespace report_control {

using seam::DialogAnswer;

struct PrintJob {
    QString suggestedFolder, suggestedName;
    QString jobName;
    bool cancelDialog = false;
    DialogAnswer choice;
    bool chosen = false;
    bool open = false;
    bool cancelled = false;
    int32_t cancelPage = 0;
    int32_t pages = 0;
    QString dumpPath;
    // A PDF job.
    std::unique_ptr<AtomicFileDevice> pdfFile;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> painter;
    // A printer job.
    std::vector<PageScene> scenes;
    QPointer<QDialog> cancelBox;
};

namespace {

// The folder of the PDF the user chose last in this run of the program.
QString& lastPdfFolder() {
    static QString folder;
    return folder;
}

// Qt's own dialogs in Japanese, loaded once unless the program already has.
void installJapaneseDialogs() {
    static bool done = false;
    if (done) return;
    done = true;
    if (QCoreApplication::translate("QPrintDialog", "Print") != QLatin1String("Print")) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// The wait cursor is lifted while a dialog waits for the user.
class ArrowWhileWaiting {
  public:
    ArrowWhileWaiting() : active_(QApplication::overrideCursor() != nullptr) {
        if (active_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileWaiting() {
        if (active_) QApplication::restoreOverrideCursor();
    }

  private:
    bool active_;
};

QString describeChoice(const DialogAnswer& a) {
    switch (a.target) {
        case DialogAnswer::Target::Cancel:
            return QStringLiteral("dialog cancel");
        case DialogAnswer::Target::Pdf:
            return QStringLiteral("dialog pdf ") + QString::fromStdString(a.path);
        case DialogAnswer::Target::Printer:
            return QStringLiteral("dialog printer ") +
                   QString::fromStdString(a.printerName.empty() ? a.path : a.printerName);
    }
    return {};
}

void appendDump(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ControlError("cannot write the page dump " + path.toStdString());
    file.write(text.toUtf8());
}

}  // namespace

Printer::Printer() : job_(std::make_unique<PrintJob>()) {}

Printer::~Printer() {
    if (job_->open) {
        try {
            closePrinter(false);
        } catch (...) {
            // A job dropped on the way out is discarded as well as it can be.
        }
    }
}

void Printer::setSuggestedPdf(const QString& folder, const QString& fileName) {
    job_->suggestedFolder = folder;
    job_->suggestedName = fileName;
}

bool Printer::showDialog(QWidget* owner) {
    DialogAnswer answer;
    if (!seam::nextDialogAnswer(answer)) {
        installJapaneseDialogs();
        QPrinter printer(QPrinter::HighResolution);
        const QString folder = lastPdfFolder().isEmpty() ? job_->suggestedFolder : lastPdfFolder();
        if (QPrinterInfo::defaultPrinter().isNull())
            printer.setOutputFileName(QDir(folder).filePath(job_->suggestedName));
        QPrintDialog dialog(&printer, owner);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        int result;
        {
            ArrowWhileWaiting arrow;
            result = dialog.exec();
        }
        if (result != QDialog::Accepted) {
            answer = {};
        } else if (printer.outputFormat() == QPrinter::PdfFormat &&
                   !printer.outputFileName().isEmpty()) {
            answer = {DialogAnswer::Target::Pdf, printer.outputFileName().toStdString(), {}};
            lastPdfFolder() = QFileInfo(printer.outputFileName()).absolutePath();
        } else {
            answer = {DialogAnswer::Target::Printer, {}, printer.printerName().toStdString()};
        }
    }
    seam::record(describeChoice(answer).toStdString());
    job_->choice = answer;
    job_->chosen = answer.target != DialogAnswer::Target::Cancel;
    return job_->chosen;
}

void Printer::setJobName(const QString& name) { job_->jobName = name; }

void Printer::setCancelDialog(bool show) { job_->cancelDialog = show; }

void Printer::openPrinter(QWidget* owner) {
    if (!job_->chosen) throw ControlError("OpenPrinter without a printer chosen");
    seam::record("open " + job_->jobName.toStdString());
    job_->open = true;
    job_->cancelled = false;
    job_->pages = 0;
    job_->cancelPage = seam::takeCancelPage();
    job_->dumpPath = QString::fromLocal8Bit(qgetenv("TZSYS_PRINT_DUMP"));
    if (!job_->dumpPath.isEmpty()) {
        QFile dump(job_->dumpPath);
        if (!dump.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw ControlError("cannot write the page dump " + job_->dumpPath.toStdString());
    }
    if (job_->cancelDialog && !seam::scripted() && qEnvironmentVariableIsEmpty("TZSYS_PRINT_PDF")) {
        auto* box = new QDialog(owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(QStringLiteral("印刷"));
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new QLabel(QStringLiteral("印刷中・・・"), box));
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"), box);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(cancel);
        PrintJob* job = job_.get();
        QObject::connect(cancel, &QPushButton::clicked, box, [job] { job->cancelled = true; });
        box->show();
        job_->cancelBox = box;
    }
}

int32_t Printer::status() {
    if (job_->cancelBox) QCoreApplication::processEvents();
    if (job_->open && job_->cancelPage == job_->pages + 1) job_->cancelled = true;
    if (job_->cancelled) seam::record("status 4096");
    return job_->cancelled ? kPrinterStatusCancel : 0;
}

void Printer::reportPrint(LoadedReport& report) {
    PrintJob& j = *job_;
    if (!j.open) throw ControlError("ReportPrint without an open job");
    PageScene scene = buildScene(report);
    if (!j.dumpPath.isEmpty()) appendDump(j.dumpPath, dumpPage(report, j.pages + 1));
    if (j.choice.target == DialogAnswer::Target::Pdf) {
        if (!j.pdf) {
            platform::removeLeftoverTemporaries(j.choice.path);
            j.pdfFile = std::make_unique<AtomicFileDevice>(j.choice.path);
            if (!j.pdfFile->open(QIODevice::WriteOnly)) {
                j.pdfFile.reset();
                throw ControlError("cannot write " + j.choice.path + ": " + std::strerror(errno));
            }
            j.pdf = std::make_unique<QPdfWriter>(j.pdfFile.get());
            j.pdf->setTitle(j.jobName);
            j.pdf->setCreator(QStringLiteral("Ostrand"));
            j.pdf->setPageLayout(scene.pageLayout());
            j.painter = std::make_unique<QPainter>();
            if (!j.painter->begin(j.pdf.get())) {
                j.painter.reset();
                j.pdf.reset();
                j.pdfFile.reset();
                throw ControlError("cannot write " + j.choice.path);
            }
        } else {
            j.pdf->setPageLayout(scene.pageLayout());
            j.pdf->newPage();
        }
        paintScene(*j.painter, scene);
    } else {
        j.scenes.push_back(std::move(scene));
    }
    ++j.pages;
    seam::record("page " + std::to_string(j.pages));
}

namespace {

void printScenes(const PrintJob& j, const std::vector<PageScene>& scenes) {
    QPrinter printer(QPrinter::HighResolution);
    if (j.choice.printerName.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(j.choice.path));
    } else {
        printer.setPrinterName(QString::fromStdString(j.choice.printerName));
    }
    printer.setDocName(j.jobName);
    printer.setFullPage(true);
    printer.setPageLayout(scenes.front().pageLayout());
    QPainter painter;
    if (!painter.begin(&printer)) throw ControlError("the printer did not start the job");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (i > 0) {
            printer.setPageLayout(scenes[i].pageLayout());
            printer.newPage();
        }
        paintScene(painter, scenes[i]);
    }
    if (!painter.end()) throw ControlError("the printer did not take the job");
}

}  // namespace

void Printer::closePrinter(bool print) {
    PrintJob& j = *job_;
    seam::record(print ? "close print" : "close discard");
    if (j.cancelBox) j.cancelBox->close();
    j.open = false;
    if (j.painter) {
        const bool written = j.painter->end();
        j.painter.reset();
        j.pdf.reset();
        // Dropped uncommitted, the file takes its temporary file with it.
        const std::unique_ptr<AtomicFileDevice> file = std::move(j.pdfFile);
        if (!print) return;
        if (!written) throw ControlError("cannot write " + j.choice.path);
        if (!file->commit())
            throw ControlError("cannot write " + j.choice.path + ": " + std::strerror(errno));
        return;
    }
    const std::vector<PageScene> scenes = std::move(j.scenes);
    j.scenes.clear();
    if (print && !scenes.empty()) printScenes(j, scenes);
}

}  // namespace report_control
