/*
 * Answers submissions from plain public fields that a test sets, and stores each accepted job for
 * the test to inspect. A submission runs the hook, then checks the scheduler, the queue's
 * existence and its readiness in that order, so the first failing check decides the outcome.
 */
#include "PrintSystemDouble.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace report_control::testing {

PrintSystemDouble& PrintSystemDouble::install() {
    auto system = std::make_unique<PrintSystemDouble>();
    // Taken before the move; it stays valid only while the double is installed.
    PrintSystemDouble& installed = *system;
    setPrintSystem(std::move(system));
    return installed;
}

Probe PrintSystemDouble::probe() {
    if (!schedulerUp) return {false, "server-error-service-unavailable"};
    return {true, {}};
}

HandOver PrintSystemDouble::submit(const std::string& queue, const std::string& title,
                                   const std::string& pdfPath,
                                   const std::vector<JobOption>& options) {
    if (beforeAnswer) beforeAnswer();
    if (!schedulerUp) return {HandOver::Outcome::NoAnswer, 0, "server-error-service-unavailable"};
    // Only the part before a slash names the queue: "Q/draft" looks up "Q".
    const auto found = queues.find(queue.substr(0, queue.find('/')));
    if (found == queues.end()) return {HandOver::Outcome::QueueGone, 0, "client-error-not-found"};
    if (!found->second) return {HandOver::Outcome::Refused, 0, "server-error-not-accepting-jobs"};
    std::ifstream in(pdfPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    struct stat status {};
    ::stat(pdfPath.c_str(), &status);
    // Ids count from 1. The bytes are copied now, so the job outlives its file; the mask drops the
    // file type from the mode.
    jobs.push_back({static_cast<int>(jobs.size()) + 1, queue, title, options, bytes.str(), pdfPath,
                    status.st_mode & 07777});
    return {HandOver::Outcome::Queued, jobs.back().id, {}};
}

}  // namespace report_control::testing
