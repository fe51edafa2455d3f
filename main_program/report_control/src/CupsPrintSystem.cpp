// The print system of the program: CUPS through libcups. A job is handed to
// the queue the user chose, by name, over one connection to the scheduler:
// no connection is a scheduler that does not answer (libcups would call
// every queue missing then); the queue is looked up first, so that a queue
// deleted meanwhile is named as gone; and the submission's answer (the job
// id, or the scheduler's status and text) is what the job's fate is told
// from.
#include <cups/cups.h>

#include "report_control/PrintSystem.h"

namespace report_control {
namespace {

constexpr int kConnectMilliseconds = 30000;

bool unreachable(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
           status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED ||
           status == IPP_STATUS_ERROR_CUPS_PKI;
}

HandOver failure(HandOver::Outcome otherwise) {
    const ipp_status_t status = cupsLastError();
    HandOver answer;
    if (unreachable(status))
        answer.outcome = HandOver::Outcome::NoAnswer;
    else if (status == IPP_STATUS_ERROR_NOT_FOUND)
        answer.outcome = HandOver::Outcome::QueueGone;
    else
        answer.outcome = otherwise;
    answer.detail = std::string(ippErrorString(status)) + ": " + cupsLastErrorString();
    return answer;
}

class CupsPrintSystem : public PrintSystem {
  public:
    bool hasDefaultQueue() override {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        cupsFreeDests(dest ? 1 : 0, dest);
        return dest != nullptr;
    }

    HandOver submit(const std::string& queue, const std::string& title, const std::string& pdfPath,
                    const std::vector<JobOption>& options) override {
        // The dialog names an instance as "queue/instance" and has read its
        // saved options already; the job goes to the queue.
        const std::string name = queue.substr(0, queue.find('/'));
        if (name.empty()) return {HandOver::Outcome::QueueGone, 0, "no queue named"};
        const std::unique_ptr<http_t, decltype(&httpClose)> http(
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectMilliseconds, nullptr),
            &httpClose);
        if (!http)
            return {HandOver::Outcome::NoAnswer, 0,
                    std::string("no connection to the scheduler at ") + cupsServer()};
        cups_dest_t* dest = cupsGetNamedDest(http.get(), name.c_str(), nullptr);
        if (!dest) return failure(HandOver::Outcome::QueueGone);
        cupsFreeDests(1, dest);
        int count = 0;
        cups_option_t* cupsOptions = nullptr;
        for (const JobOption& option : options)
            count = cupsAddOption(option.name.c_str(), option.value.c_str(), count, &cupsOptions);
        const int job = cupsPrintFile2(http.get(), name.c_str(), pdfPath.c_str(), title.c_str(),
                                       count, cupsOptions);
        cupsFreeOptions(count, cupsOptions);
        if (job > 0) return {HandOver::Outcome::Queued, job, {}};
        return failure(HandOver::Outcome::Refused);
    }
};

std::unique_ptr<PrintSystem>& installed() {
    static std::unique_ptr<PrintSystem> system;
    return system;
}

}  // namespace

PrintSystem& printSystem() {
    if (!installed()) installed() = std::make_unique<CupsPrintSystem>();
    return *installed();
}

void setPrintSystem(std::unique_ptr<PrintSystem> system) { installed() = std::move(system); }

}  // namespace report_control
