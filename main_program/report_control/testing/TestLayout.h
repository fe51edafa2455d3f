// Layouts for the tests and benchmarks of the printing code, written with
// the layout library's own writer: an A4 report in hundredths of a
// millimetre (rectangles in page coordinates, children too) with texts,
// labels, boxes, frames, lines and circles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "report_layout/Report.h"

namespace report_control::testing {

struct TextStyle {
    std::u16string face = u"\uFF2D\uFF33 \u660E\u671D";  // ＭＳ 明朝
    float size = 10.5f;
    bool bold = false;
    bool underline = false;
    std::uint32_t horizontal = 0;  // 0 left, 1 right, 2 centre
    std::uint32_t vertical = 2;    // 0 top, 1 bottom, 2 centre
    bool borders = false;
    std::uint32_t colour = 0;  // 0x00BBGGRR
};

class TestLayout {
  public:
    explicit TestLayout(std::u16string title, bool landscape = false);
    ~TestLayout();

    using Object = report_layout::LayoutObject;
    using Rect = report_layout::Rect;

    // A filled text (emptied by clear data), or a label keeping `text`.
    Object* text(Object* scope, std::u16string name, Rect rect, const TextStyle& style = {});
    Object* label(Object* scope, std::u16string name, Rect rect, std::u16string text,
                  const TextStyle& style = {});
    Object* box(Object* scope, std::u16string name, Rect rect, std::uint32_t fill = 0xFFFFFF);
    Object* frame(Object* scope, std::u16string name, Rect rect);
    Object* line(Object* scope, std::u16string name, Rect rect, float widthPoints = 1.0f);
    Object* circle(Object* scope, std::u16string name, Rect rect);

    void save(const std::filesystem::path& path);
    report_layout::Report& report() { return *report_; }

  private:
    Object* make(report_layout::ObjectKind kind, Object* scope, std::u16string name, Rect rect);

    std::unique_ptr<report_layout::Engine> engine_;
    std::unique_ptr<report_layout::Report> report_;
};

}  // namespace report_control::testing
