// A print system for tests, in place of CUPS: queues by name that take or
// refuse jobs, a scheduler that may be down, and the jobs it took, each
// with its options, the bytes of its PDF and where that file lay.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "report_control/PrintSystem.h"

namespace report_control::testing {

class PrintSystemDouble : public PrintSystem {
  public:
    struct Job {
        int id = 0;
        std::string queue, title;
        std::vector<JobOption> options;
        std::string pdf;  // the submitted file's bytes
        std::string path;
        mode_t mode = 0;  // the file's permission bits
    };

    // Installs a new double as the process's print system and returns it;
    // setPrintSystem(nullptr) takes it away again.
    static PrintSystemDouble& install();

    // Queue name and whether it takes jobs; a name not here is gone.
    std::map<std::string, bool> queues;
    bool schedulerUp = true;
    // Called at each submission before the double answers, as a change of
    // the print system while the job is handed over.
    std::function<void()> beforeAnswer;
    std::vector<Job> jobs;

    Probe probe() override;
    HandOver submit(const std::string& queue, const std::string& title, const std::string& pdfPath,
                    const std::vector<JobOption>& options) override;
};

}  // namespace report_control::testing
