// The meeting point of the layout engine (RURADE31) and the object library
// (RAVOVU31): the kinds of report object, the persist and property
// interface of one object, and the library entry that makes objects. Both
// sides are built by one compiler; only pure-virtual classes cross the
// boundary, so nothing but the entry function needs an exported symbol.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Export.h"
#include "report_layout/LayoutStream.h"
#include "report_layout/Status.h"
#include "report_layout/UnitScale.h"
#include "report_layout/Value.h"

namespace report_layout {

enum class ObjectKind : std::uint16_t {
    Line = 16384,
    Box = 16385,
    Circle = 16386,
    Text = 16400,
    Number = 16401,
    Image = 16416,
    Barcode = 16432,
    Frame = 16720,
    Document = 16896,
};

inline constexpr std::array<ObjectKind, 9> kAllObjectKinds = {
    ObjectKind::Line,    ObjectKind::Box,    ObjectKind::Circle,
    ObjectKind::Text,    ObjectKind::Number, ObjectKind::Image,
    ObjectKind::Barcode, ObjectKind::Frame,  ObjectKind::Document};

// Stored 8-byte kind code: uint32 kind << 16, then uint32 0x100.
inline constexpr std::uint32_t kKindCodeVersion = 0x100;

enum InvokeKind : std::int32_t { kInvokeGet = 1, kInvokePut = 2 };

// What a successful put changed: the ids to announce and whether the object
// must be drawn again.
struct PutEffect {
    std::array<std::int32_t, 8> ids{};
    std::int32_t count = 0;
    bool redraw = false;

    void announce(std::int32_t id) {
        if (count < static_cast<std::int32_t>(ids.size())) ids[count++] = id;
    }
};

// One report object of the object library: its stored properties, their
// property block (save and load) and their access by name and id.
class ReportObject {
  public:
    virtual ~ReportObject() = default;
    virtual ObjectKind kind() const = 0;

    // Persist side.
    virtual std::int32_t isDirty() const = 0;
    virtual Status clearDirty() = 0;
    virtual Status initNew() = 0;
    // Reads the block at the stream's position; never reads past the stream's
    // end (the engine hands over a window on the block's item).
    virtual Status load(LayoutStream& stream) = 0;
    // Writes exactly getSizeMax() bytes in one write.
    virtual Status save(LayoutStream& stream) const = 0;
    virtual Status getSizeMax(std::int32_t& size) const = 0;

    // Property side: exact, case-sensitive names; get (kInvokeGet) or put
    // (kInvokePut, exactly one value). Lengths convert through `scale`.
    virtual Status getIdOfName(std::u16string_view name, std::int32_t& id) const = 0;
    virtual Status invoke(std::int32_t id, std::int32_t kind, std::span<const Value> params,
                          Value& result, const UnitScale& scale, PutEffect* effect) = 0;

    // Empties what a print run fills in (texts, embedded documents).
    virtual Status clearContents() = 0;
};

class ObjectLibrary {
  public:
    // kNotAFrame when the library cannot make objects of that kind.
    virtual Status createObject(ObjectKind kind, std::unique_ptr<ReportObject>& out) const = 0;

  protected:
    ~ObjectLibrary() = default;
};

// The object library's one export: its (process-lifetime) library object.
using ObjectLibraryEntry = const ObjectLibrary* (*)();
inline constexpr char kObjectLibraryFile[] = "libRAVOVU31.so";
inline constexpr char kObjectLibraryEntryName[] = "RAVOVU31_ObjectLibrary";

}  // namespace report_layout

TZ_EXPORT const report_layout::ObjectLibrary* RAVOVU31_ObjectLibrary();
