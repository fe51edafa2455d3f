// Prints 100 pages of a generated household-scale layout (ten person frames
// of 42 filled texts and 30 more texts on the layer, 450 in all) into a PDF
// through the report control, and prints the pages per second and the
// shares of filling (clear data and text puts) and rendering (drawing the
// pages and writing the file). Goal: the 100 pages in under 3 s.
//
// With a queue the same pages go to that queue of the computer's CUPS, the
// hand-over timed with the rendering:
//   print_bench [--queue <name> [--option <name>=<value>]... [--hold]]
// --hold waits for a line on the standard input before the job is handed
// over, so that a trial can change the queue or stop the scheduler then.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "TestLayout.h"
#include "report_control/PrintSeams.h"
#include "report_control/Printer.h"
#include "report_control/ReportControl.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 100, kPersons = 10, kPersonTexts = 42, kLayerTexts = 30;

std::u16string name(const char* prefix, int n) {
    return QStringLiteral("%1%2")
        .arg(QLatin1String(prefix))
        .arg(n, 2, 10, QLatin1Char('0'))
        .toStdU16String();
}

void writeLayout(const std::filesystem::path& path) {
    report_control::testing::TestLayout layout(u"世帯票ベンチ");
    report_control::testing::TextStyle small;
    small.size = 7.5f;
    small.borders = true;
    for (int t = 0; t < kLayerTexts; ++t) {
        const int x = 1000 + (t % 6) * 3100, y = 800 + (t / 6) * 600;
        layout.text(nullptr, name("H", t), {x, y, x + 3000, y + 550}, small);
    }
    for (int p = 0; p < kPersons; ++p) {
        const int top = 4000 + p * 2500;
        auto* frame = layout.frame(nullptr, name("D_F", p), {1000, top, 20000, top + 2400});
        for (int t = 0; t < kPersonTexts; ++t) {
            const int x = 1050 + (t % 14) * 1350, y = top + 50 + (t / 14) * 780;
            layout.text(frame, name("D", t), {x, y, x + 1300, y + 740}, small);
        }
    }
    layout.save(path);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::string queue;
    std::vector<report_control::JobOption> options;
    bool hold = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--queue" && i + 1 < argc) {
            queue = argv[++i];
        } else if (arg == "--option" && i + 1 < argc) {
            const std::string option = argv[++i];
            const std::size_t equals = option.find('=');
            options.push_back({option.substr(0, equals),
                               equals == std::string::npos ? "" : option.substr(equals + 1)});
        } else if (arg == "--hold") {
            hold = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--queue <name> [--option <name>=<value>]... [--hold]]\n",
                         argv[0]);
            return 2;
        }
    }
    const auto dir = std::filesystem::temp_directory_path() / "print_bench";
    std::filesystem::create_directories(dir);
    writeLayout(dir / "bench.wr");

    report_control::seam::setScripted(true);
    using Target = report_control::seam::DialogAnswer::Target;
    if (queue.empty())
        report_control::seam::scriptDialog({{Target::Pdf, (dir / "bench.pdf").string()}});
    else
        report_control::seam::scriptDialog({{Target::Printer, {}, queue, options}});
    report_control::ReportControl control;
    auto report = control.loadReport((dir / "bench.wr").string());
    auto printer = control.createPrinter();
    try {
        // A queue is chosen only while the print system answers.
        printer->showDialog(nullptr);
        printer->openPrinter(nullptr);
    } catch (const report_control::ControlError& e) {
        std::printf("not printed: %s\n", e.what());
        return 1;
    }

    Clock::duration fill{}, render{};
    auto start = Clock::now();
    for (int page = 1; page <= kPages; ++page) {
        const auto t0 = Clock::now();
        report->clearData();
        report_control::ReportLayer layer = report->layer(1);
        for (int t = 0; t < kLayerTexts; ++t)
            layer.object(QString::fromStdU16String(name("H", t)))
                .setText(QStringLiteral("東京都 %1").arg(page * 1000 + t));
        for (int p = 0; p < kPersons; ++p) {
            report_control::ReportItem frame =
                layer.object(QString::fromStdU16String(name("D_F", p)));
            for (int t = 0; t < kPersonTexts; ++t)
                frame.object(QString::fromStdU16String(name("D", t)))
                    .setText(QStringLiteral("%1,%2").arg(p + 1).arg(t * 37));
        }
        const auto t1 = Clock::now();
        printer->reportPrint(*report);
        fill += t1 - t0;
        render += Clock::now() - t1;
    }
    if (hold) {
        const auto held = Clock::now();
        std::printf("%d pages rendered; a line on the standard input hands the job over\n", kPages);
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        start += Clock::now() - held;
    }
    const auto t2 = Clock::now();
    try {
        printer->closePrinter(true);
    } catch (const report_control::ControlError& e) {
        std::printf("not printed: %s\n", e.what());
        return 1;
    }
    const auto close = Clock::now() - t2;
    render += close;
    const double total = seconds(Clock::now() - start);
    if (!queue.empty())
        std::printf("%s; closing and handing over %.2f s\n",
                    report_control::seam::journal().back().c_str(), seconds(close));
    std::printf("%d pages of %d filled texts in %.2f s: %.1f pages/s (goal: under 3 s)\n", kPages,
                kLayerTexts + kPersons * kPersonTexts, total, kPages / total);
    std::printf("fill %.0f%% (%.2f s), rendering %.0f%% (%.2f s)\n", 100 * seconds(fill) / total,
                seconds(fill), 100 * seconds(render) / total, seconds(render));
    std::filesystem::remove_all(dir);
    return 0;
}
