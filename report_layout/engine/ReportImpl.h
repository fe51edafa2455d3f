// One loaded layout: its properties, its five layers, and loading and saving
// through the chunk container.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "LayerSet.h"
#include "ReportProperties.h"
#include "StorageImpl.h"

namespace report_layout {

// What the engine and its reports share; reports may outlive the engine.
struct EngineState {
    std::mutex mutex;
    int openReports = 0;
    std::optional<std::u16string> currentPath;
    bool keepLayerOrder = false;
    const ObjectLibrary* library = nullptr;
    StorageFactoryImpl storages;
};

// Joins a relative layout name to the current folder: a name with a drive
// letter, a UNC name or an absolute path is used as it is.
std::u16string resolveLayoutName(const std::optional<std::u16string>& currentPath,
                                 std::u16string_view name);

class ReportImpl final : public Report {
  public:
    explicit ReportImpl(std::shared_ptr<EngineState> engine);
    ~ReportImpl() override;
    ReportImpl(const ReportImpl&) = delete;
    ReportImpl& operator=(const ReportImpl&) = delete;

    Status getProperty(std::int32_t id, Value& out) const override;
    Status putProperty(std::int32_t id, const Value& value) override;
    const std::optional<std::u16string>& fileName() const override { return fileName_; }
    Status layer(std::int32_t number, Layer*& out) override;

    Status load(std::u16string_view name) override;
    Status save(std::optional<std::u16string_view> name, bool overwrite) override;
    Status clearData() override { return layers_.clearContents(); }

    Status readFrom(Storage& storage, bool printOutput) override;
    Status writeTo(Storage& storage, bool printOutput) override;
    Status loadBytes(std::string_view bytes) override;
    Status saveBytes(std::string& bytes) override;

  private:
    std::shared_ptr<EngineState> engine_;
    ReportProperties properties_;
    std::optional<std::u16string> fileName_;
    LayerSet layers_;
};

}  // namespace report_layout
