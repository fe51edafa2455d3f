// The print system of the program: CUPS through libcups, on connections of
// its own whose connect and every answer are bounded by a few seconds:
// libcups otherwise waits 30 s for a connect and 60 s for each answer, on
// the window's thread.
//
// The probe asks the scheduler for its default queue; any answer, "none"
// included, is an answer. Without one, this thread's default connection of
// libcups, which Qt's print support uses, is sent to a socket that cannot
// exist, so that the printer dialog finds no queue at once; the next probe
// sends it back to the scheduler the user's settings name.
//
// A job is handed over in requests of our own, as libcups's print calls
// look the queue up through further connections with their own waits, and
// take a document whose answer never came for one the scheduler took:
// Create-Job on the queue the user chose (a queue deleted meanwhile is
// named as gone from its answer), Send-Document with the file, and the job
// is queued only when the answer to the document says so. A job made but
// not taken is cancelled; as the scheduler drops a request whose
// connection was closed before it read it, the cancel's connection stays
// open until its answer comes, however late.
#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "report_control/PrintSystem.h"

namespace report_control {
namespace {

constexpr int kConnectMilliseconds = 4000;
constexpr double kAnswerSeconds = 4.0;
// "/dev/null" is no folder: a connect to this socket fails at once.
constexpr const char* kNowhere = "/dev/null/no-print-system";

using Connection = std::unique_ptr<http_t, decltype(&httpClose)>;
using Response = std::unique_ptr<ipp_t, decltype(&ippDelete)>;
using File = std::unique_ptr<FILE, decltype(&std::fclose)>;

std::string schedulerName() {
    const std::string server = cupsServer();
    return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

// A connection to the scheduler whose waits are bounded; null, `detail`
// saying why, when there is none.
Connection connectScheduler(std::string& detail) {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectMilliseconds, nullptr),
                    &httpClose);
    if (http)
        httpSetTimeout(http.get(), kAnswerSeconds, nullptr, nullptr);
    else
        detail = "no connection to " + schedulerName() + ": " + cupsLastErrorString();
    return http;
}

// True when the request sent on `http` got no answer at all: none in time,
// or the connection broke.
bool unanswered(http_t* http) { return httpGetStatus(http) == HTTP_STATUS_ERROR; }

std::string unansweredDetail(http_t* http) {
    const int error = httpError(http);
    return "no answer from " + schedulerName() + ": " +
           (error ? std::strerror(error) : "the connection was closed");
}

bool unreachable(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
           status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED ||
           status == IPP_STATUS_ERROR_CUPS_PKI;
}

// What the answer to a request on `http` says of the job: Queued when the
// request succeeded.
HandOver judge(const Response& response, http_t* http) {
    if (!response && unanswered(http))
        return {HandOver::Outcome::NoAnswer, 0, unansweredDetail(http)};
    // Set from the answer, or from its HTTP status when it held no IPP.
    const ipp_status_t status = cupsLastError();
    if (response && status < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return {HandOver::Outcome::Queued, 0, {}};
    HandOver answer;
    if (unreachable(status))
        answer.outcome = HandOver::Outcome::NoAnswer;
    else if (status == IPP_STATUS_ERROR_NOT_FOUND)
        answer.outcome = HandOver::Outcome::QueueGone;
    else
        answer.outcome = HandOver::Outcome::Refused;
    answer.detail = std::string(ippErrorString(status)) + ": " + cupsLastErrorString();
    return answer;
}

// A request on the queue `name` of the scheduler, by this user.
ipp_t* queueRequest(ipp_op_t operation, const std::string& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

ipp_t* createJob(const std::string& name, const std::string& title,
                 const std::vector<JobOption>& options) {
    ipp_t* request = queueRequest(IPP_OP_CREATE_JOB, name);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    int count = 0;
    cups_option_t* cupsOptions = nullptr;
    for (const JobOption& option : options)
        count = cupsAddOption(option.name.c_str(), option.value.c_str(), count, &cupsOptions);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, cupsOptions, IPP_TAG_JOB);
    cupsFreeOptions(count, cupsOptions);
    return request;
}

ipp_t* sendDocument(const std::string& name, int job, const std::string& title) {
    ipp_t* request = queueRequest(IPP_OP_SEND_DOCUMENT, name);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 CUPS_FORMAT_AUTO);
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    return request;
}

// The connections of cancels sent and not answered yet; one is let go of
// once its answer came or the scheduler closed it.
std::vector<Connection>& pendingCancels() {
    static std::vector<Connection> connections;
    return connections;
}

// Cancels a job whose document was not taken, on a connection of its own:
// the job's own may be in the middle of a request. The answer is not
// waited for: a scheduler that did not answer the document may read the
// cancel only once it answers again.
void cancelJob(const std::string& name, int job) {
    std::vector<Connection>& pending = pendingCancels();
    std::erase_if(pending, [](const Connection& http) { return httpWait(http.get(), 0); });
    std::string detail;
    Connection http = connectScheduler(detail);
    if (!http) return;
    ipp_t* request = queueRequest(IPP_OP_CANCEL_JOB, name);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    const http_status_t sent =
        cupsSendRequest(http.get(), request, ("/printers/" + name).c_str(), ippLength(request));
    ippDelete(request);
    if (sent == HTTP_STATUS_CONTINUE || sent == HTTP_STATUS_OK) pending.push_back(std::move(http));
}

class CupsPrintSystem : public PrintSystem {
  public:
    Probe probe() override {
        cupsSetServer(nullptr);
        Probe probe;
        if (const Connection http = connectScheduler(probe.detail)) {
            const Response answer(
                cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"), &ippDelete);
            probe.answers = answer || !unanswered(http.get());
            if (!probe.answers) probe.detail = unansweredDetail(http.get());
        }
        if (!probe.answers) cupsSetServer(kNowhere);
        return probe;
    }

    HandOver submit(const std::string& queue, const std::string& title, const std::string& pdfPath,
                    const std::vector<JobOption>& options) override {
        // The dialog names an instance as "queue/instance" and has read its
        // saved options already; the job goes to the queue.
        const std::string name = queue.substr(0, queue.find('/'));
        if (name.empty()) return {HandOver::Outcome::QueueGone, 0, "no queue named"};
        const File document(std::fopen(pdfPath.c_str(), "rbe"), &std::fclose);
        if (!document)
            return {HandOver::Outcome::Refused, 0,
                    "cannot read " + pdfPath + ": " + std::strerror(errno)};
        std::string detail;
        const Connection http = connectScheduler(detail);
        if (!http) return {HandOver::Outcome::NoAnswer, 0, detail};
        const std::string resource = "/printers/" + name;
        const Response created(
            cupsDoRequest(http.get(), createJob(name, title, options), resource.c_str()),
            &ippDelete);
        HandOver answer = judge(created, http.get());
        if (answer.outcome != HandOver::Outcome::Queued) return answer;
        const int job =
            ippGetInteger(ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER), 0);
        if (job <= 0) return {HandOver::Outcome::Refused, 0, "the scheduler gave no job id"};
        const Response taken(cupsDoIORequest(http.get(), sendDocument(name, job, title),
                                             resource.c_str(), fileno(document.get()), -1),
                             &ippDelete);
        answer = judge(taken, http.get());
        if (answer.outcome == HandOver::Outcome::Queued)
            answer.jobId = job;
        else
            cancelJob(name, job);
        return answer;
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
