// The print system a printer job is handed to: the job's pages as one PDF
// file, the queue the user chose by name and the options of the printer
// dialog. The job goes to that queue or nowhere; what happened is what the
// print system answered. CUPS serves the program; tests put a double in
// its place, so that they need no print system.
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
        NoAnswer,   // the print system could not be reached
    };
    Outcome outcome = Outcome::NoAnswer;
    int jobId = 0;
    std::string detail;  // the print system's own words, UTF-8
};

class PrintSystem {
  public:
    virtual ~PrintSystem() = default;
    // Whether a default queue is set, for what the printer dialog selects
    // first.
    virtual bool hasDefaultQueue() = 0;
    // Submits `pdfPath` as one job named `title` to the queue `queue` (a
    // name as the printer dialog gives it, "name" or "name/instance").
    virtual HandOver submit(const std::string& queue, const std::string& title,
                            const std::string& pdfPath, const std::vector<JobOption>& options) = 0;
};

// The print system of the process: CUPS unless a test put another.
PrintSystem& printSystem();
// Test seam: the print system from now on; null puts CUPS back.
void setPrintSystem(std::unique_ptr<PrintSystem> system);

}  // namespace report_control
