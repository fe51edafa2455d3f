// The print system a printer job is handed to: the job's pages as one PDF
// file, the queue the user chose by name and the options of the printer
// dialog. The job goes to that queue or nowhere; what happened is what the
// print system answered, and no answer is waited for more than a few
// seconds. CUPS serves the program; tests put a double in its place, so
// that they need no print system.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace report_control {

// One job option as the print system names it ("copies", "2").
struct JobOption {
    std::string name;
    std::string value;
    bool operator==(const JobOption&) const = default;
};

struct HandOver {
    enum class Outcome {
        Queued,     // the print system made the job `jobId`
        QueueGone,  // no queue of that name (any more)
        Refused,    // the queue refused the job
        NoAnswer,   // the print system could not be reached or did not answer
    };
    Outcome outcome = Outcome::NoAnswer;
    int jobId = 0;
    std::string detail;  // the print system's own words, UTF-8
};

// Whether the print system answered when it was asked before the printer
// dialog.
struct Probe {
    bool answers = false;
    std::string detail;  // why not, UTF-8
};

class PrintSystem {
  public:
    virtual ~PrintSystem() = default;
    // Asks the print system whether it answers, once, before anything else
    // in the process asks it for the printer dialog. While it does not,
    // nothing in the process waits on it until the next probe: the
    // dialog's own lookups find no queue at once.
    virtual Probe probe() = 0;
    // Submits `pdfPath` as one job named `title` to the queue `queue` (a
    // name as the printer dialog gives it, "name" or "name/instance"). The
    // job is queued once the print system has taken the document; a job it
    // made without taking the document is cancelled where it can be.
    virtual HandOver submit(const std::string& queue, const std::string& title,
                            const std::string& pdfPath, const std::vector<JobOption>& options) = 0;
};

// The print system of the process: CUPS unless a test put another.
PrintSystem& printSystem();
// Test seam: the print system from now on; null puts CUPS back.
void setPrintSystem(std::unique_ptr<PrintSystem> system);

}  // namespace report_control
