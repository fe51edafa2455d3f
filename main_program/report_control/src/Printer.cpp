// The printer object. Every job is written page by page through QPdfWriter
// into the safe writer's temporary file: beside the chosen name for a PDF,
// renamed over it when the job is printed; in the user's private runtime
// folder for a printer, readable by the user only, handed to the print
// system as one job when it is printed, and removed. The temporary files
// that killed jobs of this computer left there are removed first.
// Discarding removes the temporary file, so nothing is left and nothing is
// sent. A job that does not reach its printer or file raises PrintFailure.
#include "report_control/Printer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "AtomicFileDevice.h"
#include "BoundedPrintDialog.h"
#include "JobOptions.h"
#include "PageDump.h"
#include "PageScene.h"
#include "platform/AtomicFile.h"
#include "platform/RuntimeFolder.h"
#include "report_control/PrintSeams.h"
#include "report_control/PrintStartWatch.h"
#include "report_control/PrintSystem.h"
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
    // The pages, from the first one on, and the file they are written to.
    std::string outputPath;
    std::unique_ptr<AtomicFileDevice> pdfFile;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainter> painter;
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
            return QStringLiteral("dialog printer ") + QString::fromStdString(a.printerName);
    }
    return {};
}

bool printsToQueue(const PrintJob& j) { return j.choice.target == DialogAnswer::Target::Printer; }

// Where a printer job's pages are written until the print system takes
// them: the user's private runtime folder, so that no one else reads them;
// PrintFailure when the user has none.
std::string spoolTarget() {
    const std::optional<std::string> folder = platform::privateRuntimeFolder();
    if (!folder) {
        const std::string reason = std::strerror(errno);
        const std::string fallback = platform::fallbackRuntimeFolder();
        throw PrintFailure("no private folder for the print data, " + fallback + ": " + reason,
                           "印刷データを書き込めません。利用者専用のフォルダ[" + fallback +
                               "]を使えません（" + reason + "）");
    }
    return *folder + "/ostrand-print.pdf";
}

// The failure of a job's output file: for a PDF the file the user chose,
// for a printer the pages on their way to it.
[[noreturn]] void outputFailed(const PrintJob& j, int error) {
    const std::string reason = std::strerror(error);
    if (printsToQueue(j))
        throw PrintFailure("cannot write the print data " + j.outputPath + ": " + reason,
                           "印刷データを書き込めません（" + reason + "）");
    throw PrintFailure("cannot write " + j.choice.path + ": " + reason,
                       "ファイル[" + j.choice.path + "]に書き込めません（" + reason + "）");
}

// Whether page `page` (1-based) of the job goes to its output: a PDF holds
// the pages the dialog chose, a queue gets every page and the range as an
// option of the job.
bool holdsPage(const PrintJob& j, int32_t page) {
    if (printsToQueue(j)) return true;
    return (j.choice.firstPage <= 0 || page >= j.choice.firstPage) &&
           (j.choice.lastPage <= 0 || page <= j.choice.lastPage);
}

// The pages a queue's job asks for, as the print system takes them ("2-3",
// "1-3,5"); empty for every page. Of the options of one name the last one
// counts, as with the print system.
std::string queuedPages(const PrintJob& j) {
    std::string ranges;
    for (const JobOption& option : j.choice.options)
        if (option.name == "page-ranges") ranges = option.value;
    return ranges;
}

// Whether a queue's job asks only for pages past its last one: the print
// system would take it and print nothing. A range that runs past the last
// page goes as it is; the print system prints the pages there are.
bool queuedPagesMissing(const PrintJob& j) {
    const int first = QPageRanges::fromString(QString::fromStdString(queuedPages(j))).firstPage();
    return first > j.pages;
}

// The failure of a job whose chosen pages are none of its `pages`.
PrintFailure pagesMissing(const PrintJob& j) {
    const std::string pages = std::to_string(j.pages);
    if (printsToQueue(j)) {
        const std::string range = queuedPages(j);
        const std::string& queue = j.choice.printerName;
        return PrintFailure("the pages " + range + " are not among the " + pages +
                                " of the job for the printer " + queue,
                            "指定された頁[" + range + "]は印刷内容にありません（全" + pages +
                                "頁）。プリンタ[" + queue + "]に印刷できませんでした");
    }
    const std::string range = std::to_string(j.choice.firstPage) + "-" +
                              (j.choice.lastPage > 0 ? std::to_string(j.choice.lastPage) : "");
    return PrintFailure(
        "the pages " + range + " are not among the " + pages + " of the job for " + j.choice.path,
        "指定された頁[" + range + "]は印刷内容にありません（全" + pages + "頁）。ファイル[" +
            j.choice.path + "]に出力できませんでした");
}

// Hands a printer job's pages to the print system: a job on the queue the
// user chose, or PrintFailure with what the print system answered.
void handOver(const PrintJob& j, AtomicFileDevice& file) {
    HandOver answer;
    const std::string& queue = j.choice.printerName;
    const bool written = file.handOver([&](const std::string& path) {
        answer = printSystem().submit(queue, j.jobName.toStdString(), path, j.choice.options);
    });
    if (!written) outputFailed(j, errno);
    const std::string detail = answer.detail.empty() ? "" : " (" + answer.detail + ")";
    const std::string said = answer.detail.empty() ? "" : "（" + answer.detail + "）";
    switch (answer.outcome) {
        case HandOver::Outcome::Queued:
            seam::record("job " + std::to_string(answer.jobId) + " " + queue);
            return;
        case HandOver::Outcome::QueueGone:
            throw PrintFailure("the printer " + queue + " is gone" + detail,
                               "プリンタ[" + queue + "]がありません。印刷できませんでした" + said);
        case HandOver::Outcome::Refused:
            throw PrintFailure("the printer " + queue + " refused the job" + detail,
                               "プリンタ[" + queue + "]が印刷を受け付けませんでした" + said);
        case HandOver::Outcome::NoAnswer:
            throw PrintFailure(
                "the print system does not answer" + detail,
                "印刷システムが応答しません。プリンタ[" + queue + "]に印刷できませんでした" + said);
    }
}

// Starts the job's file with the page of `scene`: the PDF's temporary file,
// or the print data only the user may read.
void openOutput(PrintJob& j, const PageScene& scene) {
    j.outputPath = printsToQueue(j) ? spoolTarget() : j.choice.path;
    platform::removeLeftoverTemporaries(j.outputPath);
    j.pdfFile = std::make_unique<AtomicFileDevice>(j.outputPath, printsToQueue(j) ? 0600 : 0644);
    if (!j.pdfFile->open(QIODevice::WriteOnly)) {
        const int error = errno;
        j.pdfFile.reset();
        outputFailed(j, error);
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
        outputFailed(j, EIO);
    }
}

void appendDump(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ControlError("cannot write the page dump " + path.toStdString());
    file.write(text.toUtf8());
}

// The printer dialog's answer for `job`: cancel when the user cancels;
// `unanswered` set when the print system fell silent at 印刷.
DialogAnswer chooseInDialog(const PrintJob& job, QWidget* owner, const FailureNotice& notice,
                            std::optional<PrintFailure>& unanswered) {
    installJapaneseDialogs();
    // A print started elsewhere is watched from where it started.
    std::optional<PrintStartWatch> ownWatch;
    if (!PrintStartWatch::current()) ownWatch.emplace();
    PrintStartWatch& watch = *PrintStartWatch::current();
    // Before Qt's print support asks it anything: one that does not
    // answer then keeps nothing waiting. Escape pressed before the dialog
    // or the notice is up ends the print as the dialog's cancel does,
    // without either: the user no longer waits for the print.
    const std::optional<PrintFailure> silent = unansweredAtChoice();
    deliverQueuedInput();
    if (watch.escapePressed()) return {};
    if (silent && notice) notice(*silent);
    if (watch.escapePressed()) return {};
    QPrinter printer(QPrinter::HighResolution);
    const QString folder = lastPdfFolder().isEmpty() ? job.suggestedFolder : lastPdfFolder();
    // The file output offers the job's PDF; a default queue is still
    // selected first where there is one.
    printer.setOutputFileName(QDir(folder).filePath(job.suggestedName));
    if (!silent && !QPrinterInfo::defaultPrinterName().isEmpty())
        printer.setOutputFormat(QPrinter::NativeFormat);
    BoundedPrintDialog dialog(&printer, owner, notice);
    // The keys pressed while Qt's print support built the dialog.
    deliverQueuedInput();
    if (watch.escapePressed()) return {};
    watch.endWhenShown(dialog);
    int result;
    {
        ArrowWhileWaiting arrow;
        result = dialog.exec();
    }
    if (watch.escapePressed()) return {};
    unanswered = dialog.unanswered();
    // The job goes to the queue the list shows, by name: where Qt's
    // print support could not look it up (removed since the list was
    // made), Qt's printer fell back to the default queue, and the print
    // system says what became of the job on the queue the user saw.
    const QString queue = dialog.chosenQueue();
    if (unanswered) return {DialogAnswer::Target::Printer, {}, queue.toStdString()};
    if (result != QDialog::Accepted) return {};
    if (queue.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty()) {
        DialogAnswer answer(DialogAnswer::Target::Pdf, printer.outputFileName().toStdString());
        if (printer.printRange() == QPrinter::PageRange) {
            answer.firstPage = printer.fromPage();
            answer.lastPage = printer.toPage();
        }
        lastPdfFolder() = QFileInfo(printer.outputFileName()).absolutePath();
        return answer;
    }
    return {DialogAnswer::Target::Printer, {}, queue.toStdString(), jobOptions(printer)};
}

}  // namespace

Printer::Printer(FailureNotice notice)
    : notice_(std::move(notice)), job_(std::make_unique<PrintJob>()) {}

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
    std::optional<PrintFailure> unanswered;
    if (!seam::nextDialogAnswer(answer)) {
        answer = chooseInDialog(*job_, owner, notice_, unanswered);
    } else if (answer.target == DialogAnswer::Target::Printer) {
        // A scripted queue is chosen as the dialog's 印刷 chooses one.
        unanswered = unansweredAtChoice();
    }
    // What comes after the dialog, the cancel box among it, takes its input.
    if (PrintStartWatch* watch = PrintStartWatch::current()) watch->end();
    seam::record(describeChoice(answer).toStdString());
    if (unanswered) throw *unanswered;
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
    const int32_t page = j.pages + 1;
    if (!j.dumpPath.isEmpty()) appendDump(j.dumpPath, dumpPage(report, page));
    if (holdsPage(j, page)) {
        if (!j.pdf) {
            openOutput(j, scene);
        } else {
            j.pdf->setPageLayout(scene.pageLayout());
            j.pdf->newPage();
        }
        paintScene(*j.painter, scene);
    }
    j.pages = page;
    seam::record("page " + std::to_string(page));
}

void Printer::closePrinter(bool print) {
    PrintJob& j = *job_;
    seam::record(print ? "close print" : "close discard");
    if (j.cancelBox) j.cancelBox->close();
    j.open = false;
    if (!j.painter) {
        // No page written: a job without pages leaves nothing, as does one
        // whose chosen pages all lie past its last page, which says so.
        if (print && j.pages > 0) throw pagesMissing(j);
        return;
    }
    const bool written = j.painter->end();
    j.painter.reset();
    j.pdf.reset();
    // Dropped unfinished, the file takes its temporary file with it.
    const std::unique_ptr<AtomicFileDevice> file = std::move(j.pdfFile);
    if (!print) return;
    if (!written) outputFailed(j, EIO);
    if (printsToQueue(j)) {
        // Not sent: its print data goes with the file.
        if (queuedPagesMissing(j)) throw pagesMissing(j);
        handOver(j, *file);
    } else if (!file->commit()) {
        outputFailed(j, errno);
    }
}

}  // namespace report_control
