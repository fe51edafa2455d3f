// Each printout's layout printed through the report control with every
// filled text at its widest and the first mark of each set shown: the PDF
// holds the page, and a picture of it is left under the build folder for
// review (demo-layout-pages/<key>.png).
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string_view>

#include "PrintoutObjects.h"
#include "report_control/PrintSeams.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"

namespace {

using namespace report_control;
using layout_check::Printout;
namespace fs = std::filesystem;

// The object at a dotted path, reached as the printouts reach it.
ReportItem reach(ReportLayer& layer, const std::string& path) {
    // For "A_F.A01", the layer finds A_F and A_F then finds A01; a path without a dot ends at the
    // layer's own object.
    const QStringList parts = QString::fromStdString(path).split(u'.');
    ReportItem item = layer.object(parts.front());
    for (qsizetype i = 1; i < parts.size(); ++i) item = item.object(parts[i]);
    return item;
}

// The text of the PDF as pdftotext writes it to standard output, with a form feed closing each
// page, which the page count below relies on. If the tool cannot run, the text is empty and the
// page count fails.
QString pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class LayoutPages : public ::testing::TestWithParam<Printout> {};

TEST_P(LayoutPages, PrintWithTheirWidestValues) {
    const Printout& p = GetParam();
    const fs::path dir = fs::path(DEMO_LAYOUT_PAGES_DIR);
    fs::create_directories(dir);
    const fs::path pdf = dir / (std::string(p.key) + ".pdf");
    // A PDF left by an earlier run must not stand in for one this run did not write.
    fs::remove(pdf);

    ReportControl control;
    auto report = control.loadReport(std::string(TZ_LAYOUT_DIR_PATH) + "/" + p.key + ".wr3");
    report->clearData();
    ReportLayer layer = report->layer(1);
    std::map<std::string, bool> markSetShown;
    for (const auto& r : p.objects) {
        if (r.kind == report_layout::ObjectKind::Text) {
            reach(layer, r.path).setText(QString::fromStdString(r.widest));
        } else if (r.kind == report_layout::ObjectKind::Circle) {
            // "A_F.A06_C1" and "A_F.A06_C2" both cut down to "A_F.A06", the name of their set. A
            // set not yet in the map reads as false, so its first mark is made visible and the
            // later ones are hidden.
            const std::string set = r.path.substr(0, r.path.rfind("_C"));
            reach(layer, r.path).setVisible(!markSetShown[set]);
            markSetShown[set] = true;
        }
    }
    // The answer has to be queued before showDialog asks for it; it sends the print job to the PDF
    // path.
    seam::scriptDialog({{seam::DialogAnswer::Target::Pdf, pdf.string(), {}}});
    auto printer = control.createPrinter();
    ASSERT_TRUE(printer->showDialog(nullptr));
    printer->setJobName(report->title());
    printer->openPrinter(nullptr);
    printer->reportPrint(*report);
    printer->closePrinter(true);

    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(u'\f'), 1) << "one page";
    for (const auto& r : p.objects) {
        // Only the first text with a comma, a grouped amount such as "999,999", is looked for. The
        // entry lists hold no such text, so nothing is compared for them.
        if (r.kind == report_layout::ObjectKind::Text && r.widest.find(',') != std::string::npos) {
            EXPECT_TRUE(text.contains(QString::fromStdString(r.widest))) << r.path;
            break;
        }
    }
    // The survey forms and their attachment sheets head the page with the
    // survey's name; no printout names a survey otherwise.
    if (std::string_view(p.key).starts_with("WR_CYOSAHYO") ||
        std::string_view(p.key).starts_with("WR_TENPU")) {
        EXPECT_TRUE(text.contains(u"ケルナ調査")) << "the survey named in the heading";
    }
    // Captures the unbroken run of characters before 調査, unless 票 follows, so that the form titles
    // with 調査票 are not taken for survey names.
    static const QRegularExpression surveyName(QStringLiteral("(\\S+)調査(?!票)"));
    for (const auto& m : surveyName.globalMatch(text))
        EXPECT_EQ(m.captured(1).toStdString(), "ケルナ") << m.captured(0).toStdString();
    // With -singlefile the picture gets no page number, so the output name without a suffix
    // becomes <key>.png. The result of the call is not part of the test.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                       QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()),
                       QString::fromStdString((dir / p.key).string())});
}

// The key serves as the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Printouts, LayoutPages, ::testing::ValuesIn(layout_check::printouts()),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application is constructed, so this has to come first; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
