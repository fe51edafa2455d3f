// The layout engine (RURADE31): reports loaded from and saved to layout
// files, their five layers, and each layer's tree of report objects with
// lookup by dotted name. All classes are interfaces made by the engine; the
// engine is the one export, RURADE31_CreateEngine.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Export.h"
#include "report_layout/ReportObject.h"
#include "report_layout/Storage.h"
#include "report_layout/Value.h"

namespace report_layout {

inline constexpr int kLayerCount = 5;
inline constexpr int kMaxReports = 1000;

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

class ObjectTree;

// One object of a layer: where it is, its name in its scope, and its stored
// properties (reached by id through the object library).
class LayoutObject {
  public:
    virtual ObjectKind kind() const = 0;
    virtual const std::u16string& name() const = 0;
    // kObjectRead when the name is empty or taken in the object's scope.
    virtual Status rename(std::u16string_view name) = 0;
    // The rectangle in the report's unit (Unit, CPI, LPI); the object keeps
    // it in 1/10000 mm, so a change of unit keeps its size.
    virtual Rect rect() const = 0;
    // kOutOfRange, changing nothing, when an edge lies beyond 2 m.
    virtual Status setRect(const Rect& rect) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual std::int32_t auxValue() const = 0;
    virtual void setAuxValue(std::int32_t value) = 0;
    virtual LayoutObject* parent() const = 0;
    virtual ObjectTree& tree() const = 0;

    virtual Status getIdOfName(std::u16string_view name, std::int32_t& id) const = 0;
    virtual Status getProperty(std::int32_t id, Value& out) = 0;
    virtual Status putProperty(std::int32_t id, const Value& value,
                               PutEffect* effect = nullptr) = 0;
    virtual ReportObject& block() = 0;

  protected:
    ~LayoutObject() = default;
};

// A layer's objects. `scope` is a frame, or nullptr for the layer's top level;
// an object of another tree as scope answers kBadArgument.
class ObjectTree {
  public:
    // 18001: a frame's name, "." and a child's name reach that child.
    virtual Status find(const LayoutObject* scope, std::u16string_view name,
                        LayoutObject*& out) const = 0;
    // 18002: a new object with a generated name unique in the scope; the
    // rectangle is in the report's unit, as LayoutObject::setRect takes it.
    virtual Status create(ObjectKind kind, LayoutObject* scope, const Rect& rect,
                          LayoutObject*& out) = 0;
    // 18003: a copy of `source` (with its children) in the scope.
    virtual Status copy(LayoutObject* scope, const LayoutObject& source, LayoutObject*& out) = 0;
    // 18007: number of objects directly in the scope.
    virtual std::int32_t count(const LayoutObject* scope) const = 0;
    // 18015: 1-based position in drawing order.
    virtual Status at(const LayoutObject* scope, std::uint32_t position,
                      LayoutObject*& out) const = 0;
    // Deletes an object and its children.
    virtual Status remove(LayoutObject* object) = 0;
    virtual void clear() = 0;
    // 18011: empties the variable contents of all objects.
    virtual Status clearContents() = 0;

  protected:
    ~ObjectTree() = default;
};

class Layer {
  public:
    virtual int number() const = 0;
    virtual std::uint16_t zOrder() const = 0;
    // 7002: moves the layer in the drawing order; kOutOfRange outside 1 to 5.
    virtual Status putZOrder(std::int32_t zOrder) = 0;
    virtual bool visible() const = 0;
    virtual void putVisible(bool visible) = 0;  // 7003
    virtual ObjectTree& objects() = 0;          // 7001

  protected:
    ~Layer() = default;
};

class Report {
  public:
    // Closing a report takes it out of its engine's table.
    virtual ~Report() = default;

    // Report properties by id (5001 to 5032), as the report kit numbers them.
    virtual Status getProperty(std::int32_t id, Value& out) const = 0;
    virtual Status putProperty(std::int32_t id, const Value& value) = 0;
    virtual const std::optional<std::u16string>& fileName() const = 0;
    std::optional<std::u16string> title() const {
        Value v;
        return getProperty(5002, v) == status::kOk ? v.asText() : std::nullopt;
    }

    // 16001: layer 1 to 5; kOutOfRange otherwise.
    virtual Status layer(std::int32_t number, Layer*& out) = 0;

    virtual Status load(std::u16string_view name) = 0;  // 15006
    // 15002: the name given, or the file name of the last load or save.
    virtual Status save(std::optional<std::u16string_view> name, bool overwrite) = 0;
    virtual Status clearData() = 0;  // 15004

    // The streams of a layout file in a storage; printOutput is set only for
    // the engine's own print-output files.
    virtual Status readFrom(Storage& storage, bool printOutput) = 0;
    virtual Status writeTo(Storage& storage, bool printOutput) = 0;
    virtual Status loadBytes(std::string_view bytes) = 0;
    virtual Status saveBytes(std::string& bytes) = 0;
};

class Engine {
  public:
    virtual ~Engine() = default;
    // The folder that relative layout names are joined to (none: used as given).
    virtual void setCurrentPath(std::optional<std::u16string> folder) = 0;
    // When set, loading keeps the layers' drawing order from the file.
    virtual void setKeepLayerOrder(bool keep) = 0;

    virtual Status createReport(std::unique_ptr<Report>& out) = 0;
    // 10010: a new report loaded from a file; none on failure.
    virtual Status createReportFromFile(std::u16string_view name, std::unique_ptr<Report>& out) = 0;
    virtual std::int32_t openReports() const = 0;

    virtual const StorageFactory& storages() const = 0;
    // The object library, loaded from the engine's own folder; nullptr when missing.
    virtual const ObjectLibrary* objectLibrary() const = 0;
};

}  // namespace report_layout

TZ_EXPORT report_layout::Engine* RURADE31_CreateEngine();

namespace report_layout {
inline std::unique_ptr<Engine> makeEngine() {
    return std::unique_ptr<Engine>(RURADE31_CreateEngine());
}
}  // namespace report_layout
