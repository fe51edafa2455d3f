/*
 * Makes reports and holds the settings they share. The engine and the reports it constructs are
 * given the same EngineState as a shared_ptr, and the state's mutex guards the current path, the
 * layer-order flag and the count of open reports. Creating from a file first makes a report, which
 * takes a slot in that count, and then loads into it.
 */
#include <new>

#include "EngineCore.h"
#include "ReportImpl.h"

namespace report_layout {
namespace {

class EngineImpl final : public Engine {
  public:
    explicit EngineImpl(const ObjectLibrary* library) : state_(std::make_shared<EngineState>()) {
        state_->library = library;
    }

    void setCurrentPath(std::optional<std::u16string> folder) override {
        const std::lock_guard lock(state_->mutex);
        state_->currentPath = std::move(folder);
    }
    void setKeepLayerOrder(bool keep) override {
        const std::lock_guard lock(state_->mutex);
        state_->keepLayerOrder = keep;
    }

    Status createReport(std::unique_ptr<Report>& out) override {
        {
            // Test and increment share one lock, so two threads cannot both take the last slot: at
            // kMaxReports - 1 the first call raises the count and the second gets
            // kReportTableFull.
            const std::lock_guard lock(state_->mutex);
            if (state_->openReports >= kMaxReports) return status::kReportTableFull;
            ++state_->openReports;
        }
        out = std::make_unique<ReportImpl>(state_);
        return status::kOk;
    }

    Status createReportFromFile(std::u16string_view name, std::unique_ptr<Report>& out) override {
        std::unique_ptr<Report> report;
        if (const Status st = createReport(report); st != status::kOk) return st;
        Status st = status::kOk;
        try {
            st = report->load(name);
        } catch (const std::bad_alloc&) {
            st = status::kNoMemory;
        }
        // On failure the caller's pointer keeps its old value and the partly loaded report is
        // destroyed on return.
        if (st == status::kOk) out = std::move(report);
        return st;
    }

    std::int32_t openReports() const override {
        const std::lock_guard lock(state_->mutex);
        return state_->openReports;
    }

    const StorageFactory& storages() const override { return state_->storages; }
    const ObjectLibrary* objectLibrary() const override { return state_->library; }

  private:
    std::shared_ptr<EngineState> state_;
};

}  // namespace

std::unique_ptr<Engine> makeEngineWith(const ObjectLibrary* library) {
    return std::make_unique<EngineImpl>(library);
}

}  // namespace report_layout
