// The other households of the store file that the household check compares
// with the record in work (OtherSetaiList): element 0 holds no household,
// the households are elements 1 to size() - 1 in file order. A list names
// the households of a source by position, so that preparing the list for
// each record of a re-check copies no household; the check reads only the
// compared items of each, and an element's texts are made when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrand {

// One other household of the store file: its header and household part.
struct OtherSetai {
    std::string header;
    std::string setai;
};

// The items of another household that the household check compares, as
// stored (A21, B44 and E44 of the household part).
struct ComparedItems {
    std::string_view a21, b44, e44;
};

// The compared items of a household part (CurSetai's layout) as stored.
ComparedItems comparedItems(std::string_view householdPart);

// The households a list is taken from, by position.
class OtherHouseholdSource {
  public:
    virtual ~OtherHouseholdSource() = default;
    virtual std::size_t size() const = 0;
    // Views into the source, good until it next changes.
    virtual ComparedItems compared(std::size_t position) const = 0;
    // The texts, made now; a source may raise a RuntimeError when it can
    // no longer make them.
    virtual OtherSetai household(std::size_t position) const = 0;
};

class OtherHouseholdList {
  public:
    using Positions = std::vector<uint32_t>;

    // 0 when the list was never prepared (cleared); else 1 + households.
    std::size_t size() const { return prepared_ ? 1 + picked_->size() - leftOut_.size() : 0; }
    bool empty() const { return size() == 0; }
    // Element `i` (0 is the empty element), made now; `at` raises
    // std::out_of_range past the end. Made from a read store file, the
    // texts are read back from the file, which raises
    // RuntimeError(rterr::PathFileAccess) when another program changed the
    // file since: the list is stale, and preparing it again reads anew.
    OtherSetai operator[](std::size_t i) const;
    OtherSetai at(std::size_t i) const;
    // The compared items of element `i` (empty for element 0), without
    // making its texts.
    ComparedItems compared(std::size_t i) const;

    // Not prepared: no element at all.
    void clear();
    // Element 0 only.
    void reset();
    // Elements 1 on: the households of `source` at the positions `picked`
    // (ascending) but for those at `leftOut` (indexes into `picked`,
    // ascending). `revision` tells apart the states of a source that is
    // changed in place.
    void assign(std::shared_ptr<const OtherHouseholdSource> source,
                std::shared_ptr<const Positions> picked, std::vector<std::size_t> leftOut,
                std::size_t revision = 0);
    // One more household at the end; the list then holds its households'
    // texts itself.
    void push_back(OtherSetai household);

    // The households the elements are taken from, and the position of
    // element `i` (from 1) among them.
    const std::shared_ptr<const OtherHouseholdSource>& source() const { return source_; }
    std::size_t revision() const { return revision_; }
    std::size_t positionOf(std::size_t i) const;

  private:
    static std::shared_ptr<const OtherHouseholdSource> noHouseholds();

    bool prepared_ = false;
    std::shared_ptr<const OtherHouseholdSource> source_ = noHouseholds();
    std::shared_ptr<const Positions> picked_ = std::make_shared<const Positions>();
    std::vector<std::size_t> leftOut_;
    std::size_t revision_ = 0;
};

}  // namespace ostrand
