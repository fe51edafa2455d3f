// The font object of a text, number or barcode object, as its `Font`
// property (id -512) hands it out in an object value: its members are
// reached by id only.
#pragma once

#include <cstdint>
#include <span>

#include "report_layout/Status.h"
#include "report_layout/Value.h"

namespace report_layout {

enum FontMember : std::int32_t {
    kFontName = 2,        // text, 1 to 32 characters
    kFontSize = 3,        // single, 2.0 to 255.0 points
    kFontBold = 4,        // boolean; sets the weight to 700 or 400
    kFontItalic = 5,      // boolean
    kFontUnderline = 6,   // boolean
    kFontStrikethru = 7,  // boolean
    kFontWeight = 8,      // uint16; bold from 700 on
    kFontCharset = 9,     // uint16
};

class FontDispatch {
  public:
    // Get (kInvokeGet) or put (kInvokePut, exactly one value) of a member.
    virtual Status invoke(std::int32_t member, std::int32_t kind, std::span<const Value> params,
                          Value& result) = 0;

  protected:
    ~FontDispatch() = default;
};

}  // namespace report_layout
