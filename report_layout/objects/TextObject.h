// The text object: a string printed in its rectangle with its own font,
// margins, spacing, alignment and line-breaking rules; its block keeps the
// layout record and the character cells so that a loaded text lays out
// again without measuring. The number object builds on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BlockParts.h"
#include "FontObject.h"
#include "PartsObject.h"
#include "TextLayout.h"

namespace report_layout::objects {

inline constexpr std::int32_t kTextProperty = 300;

// Offsets in the text section, from its start (the number's is 8 later).
namespace text_at {
inline constexpr std::uint16_t kReserved = 4, kReqHeight = 8, kReqWidth = 12;
inline constexpr std::uint16_t kCharInterval = 20, kCharPitch = 24, kFontWidth = 48;
inline constexpr std::uint16_t kReservedOne = 96;
inline constexpr std::uint16_t kLabel = 56, kMaxLength = 60, kOrientation = 68;
inline constexpr std::uint16_t kRowInterval = 76, kRowPitch = 80, kVertWrite = 92;
inline constexpr std::uint16_t kBottomMargin = 100, kLeftMargin = 104, kRightMargin = 108;
inline constexpr std::uint16_t kTopMargin = 112, kRect = 136, kLayoutRecord = 326;
inline constexpr std::int32_t kHeaderOffset = 136;  // the section header's place in the section
}  // namespace text_at

struct TextKind {
    PartsKind parts;
    std::uint16_t section;  // the property section's offset in the block
    std::int32_t tableLength;
};

// The text object's fields, offsets from its section's start.
std::span<const FieldDef> textFieldTable();

class TextObject : public PartsObject {
  public:
    TextObject();

  protected:
    explicit TextObject(const TextKind& kind);

    std::vector<std::uint8_t> assemble() const override;
    Status apply(ConstBytes block) override;
    std::optional<Status> getSpecial(std::int32_t id, std::span<const Value> params,
                                     Value& out) override;
    std::optional<Status> putSpecial(std::int32_t id, const Value& value, const UnitScale& scale,
                                     PutEffect& effect) override;
    void afterFieldPut(const FieldDef& def, bool changed, PutEffect& effect) override;
    Status resetContents() override;
    void clearVariable() override;
    std::pair<std::size_t, std::size_t> keptOnInitNew() const override;

    // Load steps both kinds share: kind, font, table and section tests, the
    // fixed fields and the layout record.
    Status applyFixed(ConstBytes block);
    // The cell block of entry 100: a block of another length than the
    // text's cells is dropped (the layout measures again).
    Status applyCells(ConstBytes block);
    // Sets the text and lays it out; a load keeps valid stored measurements.
    Status setText(std::optional<std::u16string> text, bool remeasure);
    // Lays the current text out again: `invalidate` renews the metrics,
    // `remeasure` the cells.
    Status relayout(bool remeasure, bool invalidate);
    void relayoutAfter(Relayout what);

    // The cell block when it belongs to the current text; empty otherwise.
    ConstBytes storedCells() const;
    std::size_t at(std::uint16_t inSection) const { return textKind_.section + inSection; }
    std::span<std::uint8_t> record() {
        return image().subspan(at(text_at::kLayoutRecord), kLayoutRecordSize);
    }

    const TextKind& textKind_;
    FontObject font_;
    std::optional<std::u16string> text_;
    std::optional<std::u16string> prohibitTop_, prohibitBottom_;
    std::optional<std::vector<std::uint8_t>> cells_;

  private:
    Status layOut(const std::u16string& text, bool remeasure,
                  std::optional<std::vector<std::uint8_t>>& cells);
    TextSettings settings() const;
};

}  // namespace report_layout::objects
