/*
 * Turns a line-based text description into properties and objects of a Report.
 * buildFromDescription() splits the text into numbered lines and hands them to Builder::run(),
 * which fills in the {...} patterns of a line, cuts it into tokens and then sets a property,
 * stores a style, makes an object or enters a block by calling itself. A block is an index range
 * over the one vector of lines, so a repeat can run the same range again with another variable
 * value and origin. Settings travel as a key/value list with styles already expanded, from
 * settings() through place() to apply(). A problem is thrown as a Fault, and the first one ends
 * the build.
 */
#include "LayoutDescription.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "Utf16.h"
#include "report_layout/FontDispatch.h"

namespace report_layout::tools {
namespace {

// Thrown by the parsing helpers and by Builder, and caught in buildFromDescription(), which turns
// it into a DescriptionError. Helpers therefore take the line number along just to be able to
// report it.
struct Fault {
    int line;
    std::string message;
};

// `number` counts from 1 and includes blank and comment lines. Those are dropped from the vector,
// so it is not the index there plus one.
struct SourceLine {
    int number;
    std::string text;
};

// `quoted` keeps text apart from syntax: a label whose text is "{" opens no block, and a quoted
// word is refused among the settings.
struct Token {
    std::string text;
    bool quoted = false;
};

using Settings = std::vector<std::pair<std::string, std::string>>;  // key, value ("" for a flag)
using Variables = std::map<std::string, long>;

// Used for origins, which are absolute: the corner of the enclosing frame plus the steps of the
// repeats inside it.
struct Point {
    std::int32_t x = 0, y = 0;  // hundredths of a millimetre
};

// Finer than ObjectKind: Label and Text both become ObjectKind::Text, but place() has different
// rules for their text.
enum class Shape { Label, Text, Box, Frame, Line, Circle };

struct ShapeInfo {
    const char* word;
    Shape shape;
    ObjectKind kind;
    std::set<std::string> keys;  // the settings that apply to it
};

// The table is a function-local static, so the pointer place() keeps into it stays valid. A key
// that apply() learns to handle must be added to these sets too, or place() refuses it first.
const std::vector<ShapeInfo>& shapes() {
    static const std::set<std::string> textKeys = {
        "font",  "size", "bold",   "italic", "underline", "align", "valign", "margin",
        "color", "fill", "border", "sides",  "dash",      "dot",   "hidden", "multiline"};
    static const std::set<std::string> boxKeys = {"fill", "border", "sides",
                                                  "dash", "dot",    "hidden"};
    static const std::vector<ShapeInfo> table = {
        {"label", Shape::Label, ObjectKind::Text, textKeys},
        {"text", Shape::Text, ObjectKind::Text, textKeys},
        {"box", Shape::Box, ObjectKind::Box, boxKeys},
        {"frame", Shape::Frame, ObjectKind::Frame, boxKeys},
        {"line", Shape::Line, ObjectKind::Line, {"width", "color", "dash", "dot", "hidden"}},
        {"circle",
         Shape::Circle,
         ObjectKind::Circle,
         {"width", "color", "fill", "dash", "dot", "hidden"}},
    };
    return table;
}

// Report objects the control does not draw: named so that the refusal says why.
const std::set<std::string> kUndrawnKinds = {"number", "image", "barcode", "document"};

const std::map<std::string, std::int16_t> kPaperCodes = {
    {"A3", 8}, {"A4", 9}, {"A5", 11}, {"B4", 12}, {"B5", 13}};

// Settings are cut at blanks, so a face name with a space cannot be written after font=. These
// short words reach two such faces; any other value is taken as the face name itself.
const std::map<std::string, std::u16string> kFaceAliases = {
    {"mincho", u"\uFF2D\uFF33 \u660E\u671D"},               // ＭＳ 明朝 (IPA Mincho)
    {"gothic", u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"}};  // ＭＳ ゴシック (IPA Gothic)

// "center" belongs to align and "middle" to valign; choice() refuses a word that is missing from
// the table it is given.
const std::map<std::string, std::uint32_t> kHorizontal = {
    {"left", 0}, {"right", 1}, {"center", 2}, {"even", 3}};
const std::map<std::string, std::uint32_t> kVertical = {{"top", 0}, {"bottom", 1}, {"middle", 2}};

// Letters and underscores, no digits. evaluate() uses this to tell a variable from a number; r2 is
// neither and ends as a fault.
bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    }
    return true;
}

// Cuts a line at spaces and tabs. A quote opens a text only at the start of a token, so a"b" stays
// one unquoted token with its quotes. An unquoted token is never empty, which settings() relies on
// when it reads the first character.
std::vector<Token> tokenize(const std::string& text, int line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
        } else if (text[i] == '"') {
            Token t{"", true};
            ++i;
            // The end is tested before text[i] is read, so a text left open, even one ending in a
            // lone backslash, becomes a fault instead of a read past the line.
            for (;; ++i) {
                if (i >= text.size()) throw Fault{line, "a text without its closing \""};
                if (text[i] == '"') break;
                if (text[i] == '\\' && i + 1 < text.size()) {
                    // Steps onto the escaped character, so that \" is not taken for the closing
                    // quote.
                    const char e = text[++i];
                    if (e == 'n') {
                        t.text += "\r\n";
                    } else if (e == '"' || e == '\\') {
                        t.text += e;
                    } else {
                        throw Fault{line, std::string("unknown escape \\") + e};
                    }
                } else {
                    t.text += text[i];
                }
            }
            ++i;
            tokens.push_back(std::move(t));
        } else {
            const std::size_t end = text.find_first_of(" \t", i);
            tokens.push_back({text.substr(i, end == std::string::npos ? end : end - i)});
            i = end == std::string::npos ? text.size() : end;
        }
    }
    return tokens;
}

long parseInteger(std::string_view s, int line, std::string_view what) {
    long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An empty string or a value beyond long shows in `ec`, trailing characters as in 12a only in
    // `end`, so both are tested.
    if (ec != std::errc() || end != s.data() + s.size()) {
        throw Fault{line, std::string(what) + " is no whole number: " + std::string(s)};
    }
    return v;
}

double parseNumber(std::string_view s, int line, std::string_view what) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars accepts "inf" and "nan". A nan would also slip through the range test in
    // millimetres(), because comparing it with a limit is false.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        throw Fault{line, std::string(what) + " is no number: " + std::string(s)};
    }
    return v;
}

std::int32_t millimetres(std::string_view s, int line, std::string_view what) {
    const double v = parseNumber(s, line, what);
    if (std::fabs(v) > 2000.0) throw Fault{line, std::string(what) + " lies beyond 2 m"};
    // The limit above keeps the result within 200000 either way. Rounding matters: 0.29 * 100.0 is
    // slightly below 29 in binary, and a plain cast would give 28.
    return static_cast<std::int32_t>(std::lround(v * 100.0));
}

// A pattern's sum of products of whole numbers and repeat variables, as
// "r", "r+50" or "c*50+r".
long evaluate(std::string_view expression, const Variables& vars, int line) {
    // The inner loop multiplies the factors of one term and the outer loop adds or subtracts
    // terms, so * binds tighter. With c = 2 and r = 7, c*50+r gives 100 and then 107.
    long sum = 0;
    char sign = '+';
    while (true) {
        long product = 1;
        while (true) {
            std::size_t end = 0;
            // A minus ends a factor as well, so numbers carry no sign of their own: r*-1 leaves an
            // empty factor, which parseInteger() refuses.
            while (end < expression.size() && expression[end] != '*' && expression[end] != '+' &&
                   expression[end] != '-') {
                ++end;
            }
            const std::string_view factor = expression.substr(0, end);
            long value = 0;
            if (isIdentifier(factor)) {
                const auto var = vars.find(std::string(factor));
                if (var == vars.end()) {
                    throw Fault{line, "no repeat names the variable " + std::string(factor)};
                }
                value = var->second;
            } else {
                value = parseInteger(factor, line, "a pattern's term");
            }
            // Signed overflow is undefined in C++, so products and sums go through the checked
            // builtins, which report it instead.
            if (__builtin_mul_overflow(product, value, &product)) {
                throw Fault{line, "a pattern's value is too large"};
            }
            expression.remove_prefix(end);
            if (expression.empty() || expression[0] != '*') break;
            expression.remove_prefix(1);
        }
        if (sign == '+' ? __builtin_add_overflow(sum, product, &sum)
                        : __builtin_sub_overflow(sum, product, &sum)) {
            throw Fault{line, "a pattern's value is too large"};
        }
        if (expression.empty()) return sum;
        // The operator applies to the next term. A trailing one, as in r+, leads to another round
        // with an empty factor and so to a fault.
        sign = expression[0];
        expression.remove_prefix(1);
    }
}

// "{r}", "{r:03}", "{r+50:03}" and "{c*50+r:03}" become the value worked out
// from the repeats' variables, written with at least that many digits.
std::string substitute(const std::string& text, const Variables& vars, int line) {
    // run() calls this before tokenize(), so a pattern may stand in a name, a number, a setting or
    // a quoted text. Values written to `out` are not scanned again.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        // With no } further on, the rest is copied unchanged. This keeps the { that opens a block,
        // and it leaves an unfinished pattern such as R{r:03 for place() to refuse.
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        const std::string_view inner(text.data() + open + 1, close - open - 1);
        // Only the first character is tested: {r+50} is a pattern, while {} and {2*r} stay as
        // text. The scan goes on right after the brace, so later patterns on the line are still
        // found.
        if (inner.empty() || !isIdentifier(inner.substr(0, 1))) {  // a block's brace
            out += text.substr(i, open + 1 - i);
            i = open + 1;
            continue;
        }
        const std::size_t colon = inner.find(':');
        const long value = evaluate(inner.substr(0, colon), vars, line);
        int digits = 0;
        if (colon != inner.npos) {
            const std::string_view width = inner.substr(colon + 1);
            // In {r:03} the width is "03": the 0 is required and the 3 is the count. So 7 becomes
            // 007, while 1234 keeps its four digits.
            if (width.size() < 2 || width[0] != '0') {
                throw Fault{line, "a pattern's width reads :0W, as :03"};
            }
            digits = static_cast<int>(parseInteger(width.substr(1), line, "the pattern's width"));
        }
        std::string number = std::to_string(value < 0 ? -value : value);
        if (static_cast<int>(number.size()) < digits) {
            number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
        }
        // The sign goes before the padding and does not count towards the width: -5 under :03
        // becomes -005.
        out += text.substr(i, open - i) + (value < 0 ? "-" : "") + number;
        i = close + 1;
    }
    return out;
}

// State of one build: the report, the object tree of its layer 1 and the styles defined so far. It
// holds a reference to the report and a pointer into it, so it must not outlive the report.
class Builder {
  public:
    explicit Builder(Report& report) : report_(report) {
        Layer* layer = nullptr;
        report_.layer(1, layer);
        tree_ = &layer->objects();
    }

    // Handles lines[begin] up to, but not including, lines[end]. `scope` is the enclosing frame,
    // or null outside one; `origin` is added to the coordinates read here; `vars` holds the
    // variables of the surrounding repeats.
    void run(const std::vector<SourceLine>& lines, std::size_t begin, std::size_t end,
             LayoutObject* scope, Point origin, const Variables& vars) {
        for (std::size_t i = begin; i < end; ++i) {
            const int number = lines[i].number;
            std::vector<Token> tokens = tokenize(substitute(lines[i].text, vars, number), number);
            if (tokens.empty()) continue;
            // The brace must be a token of its own, so a blank has to precede it. It is popped so
            // that the later token counts cover the statement alone.
            const bool opens = !tokens.back().quoted && tokens.back().text == "{";
            if (opens) tokens.pop_back();
            const std::string& word = tokens[0].text;
            // The } of a block lies just outside the range its lines are run with, so one met here
            // has no partner.
            if (word == "}") throw Fault{number, "a } that closes no block"};
            const std::size_t close = opens ? blockEnd(lines, i, end) : i;
            if (word == "repeat") {
                if (!opens) throw Fault{number, "a repeat takes its lines in a { } block"};
                repeat(tokens, number, lines, i + 1, close, scope, origin, vars);
            } else if (word == "paper" || word == "title" || word == "style") {
                // A surrounding frame shows as `scope` and a surrounding repeat as a variable,
                // since repeat() adds one before running its lines.
                if (scope || !vars.empty() || opens) {
                    throw Fault{number, word + " belongs at the top level"};
                }
                setting(tokens, number);
            } else {
                LayoutObject* object = place(tokens, number, scope, origin, opens);
                if (opens) {
                    // The frame's corner becomes the children's origin. It is already absolute, so
                    // adding the outer origin again would shift them twice.
                    const Rect r = object->rect();
                    run(lines, i + 1, close, object, {r.left, r.top}, vars);
                }
            }
            // Skips the block just handled. Without a block `close` equals `i`, and the loop
            // simply moves on.
            i = close;
        }
    }

  private:
    // Starts at the opening line, whose { brings the depth to 1, and returns the line whose }
    // brings it back to 0. An opening brace counts at the end of a line, a closing one when alone
    // on it. Lines are read before substitution, so an unclosed quote inside the block is reported
    // from here.
    static std::size_t blockEnd(const std::vector<SourceLine>& lines, std::size_t open,
                                std::size_t end) {
        int depth = 0;
        for (std::size_t j = open; j < end; ++j) {
            const std::vector<Token> tokens = tokenize(lines[j].text, lines[j].number);
            if (tokens.empty()) continue;
            if (!tokens.back().quoted && tokens.back().text == "{") ++depth;
            if (tokens.size() == 1 && tokens[0].text == "}" && --depth == 0) return j;
        }
        throw Fault{lines[open].number, "a { without its closing }"};
    }

    void repeat(const std::vector<Token>& t, int line, const std::vector<SourceLine>& lines,
                std::size_t begin, std::size_t end, LayoutObject* scope, Point origin,
                const Variables& vars) {
        if (t.size() != 6 || !isIdentifier(t[1].text)) {
            throw Fault{line, "repeat reads: repeat <variable> <from> <to> <dx> <dy> {"};
        }
        // Nested repeats need different variables. After the block a name is free again, because
        // the value is set in a copy of `vars`.
        if (vars.count(t[1].text)) throw Fault{line, "the variable " + t[1].text + " is in use"};
        const long from = parseInteger(t[2].text, line, "the first value");
        const long to = parseInteger(t[3].text, line, "the last value");
        const std::int32_t dx = millimetres(t[4].text, line, "the step across");
        const std::int32_t dy = millimetres(t[5].text, line, "the step down");
        if (to < from || to - from >= 1000) throw Fault{line, "a repeat runs 1 to 1000 times"};
        Variables inner = vars;
        for (long v = from; v <= to; ++v) {
            inner[t[1].text] = v;
            // Counts passes from 0, so the first pass keeps the origin whatever value the variable
            // starts at. In "repeat p 1 3 0 10", p = 3 has k = 2 and moves the lines down by 2000.
            const auto k = static_cast<std::int32_t>(v - from);
            // `scope` is passed on unchanged, as a repeat makes no scope of its own. Named objects
            // directly in it need a pattern in their name, or the second pass finds the name
            // taken.
            run(lines, begin, end, scope, {origin.x + k * dx, origin.y + k * dy}, inner);
        }
    }

    void setting(const std::vector<Token>& t, int line) {
        const std::string& word = t[0].text;
        if (word == "paper") {
            // A wrong number of words is folded into "not found", so t[2] below is read only when
            // there are three tokens.
            const auto code = t.size() == 3 ? kPaperCodes.find(t[1].text) : kPaperCodes.end();
            if (code == kPaperCodes.end() ||
                (t[2].text != "portrait" && t[2].text != "landscape")) {
                throw Fault{line, "paper reads: paper A3|A4|A5|B4|B5 portrait|landscape"};
            }
            report_.putProperty(5011, Value::int16(code->second));
            report_.putProperty(5014, Value::int16(t[2].text == "portrait" ? 1 : 2));
        } else if (word == "title") {
            if (t.size() != 2 || !t[1].quoted) throw Fault{line, "title reads: title \"text\""};
            report_.putProperty(5002, Value::text(utf8ToUtf16(t[1].text)));
        } else {
            if (t.size() < 3 || !isIdentifier(t[1].text)) {
                throw Fault{line, "style reads: style <name> <settings>"};
            }
            if (styles_.count(t[1].text)) throw Fault{line, "the style " + t[1].text + " exists"};
            // The right side of an assignment is evaluated first, so a style that refers to itself
            // is not found and is refused.
            styles_[t[1].text] = settings(t, 2, line);
        }
    }

    // Flattens the tokens from `from` on, putting a style's settings in place of its @name. Order
    // and repeated keys are kept because apply() lets the later one win: @cap size=14 yields
    // size=7 and then size=14.
    Settings settings(const std::vector<Token>& t, std::size_t from, int line) const {
        Settings out;
        for (std::size_t i = from; i < t.size(); ++i) {
            if (t[i].quoted) throw Fault{line, "a text stands last, after the settings"};
            const std::string& s = t[i].text;
            if (s[0] == '@') {
                const auto style = styles_.find(s.substr(1));
                if (style == styles_.end()) throw Fault{line, "no style named " + s.substr(1)};
                out.insert(out.end(), style->second.begin(), style->second.end());
            } else {
                // Split at the first =, so a value may contain another one.
                const std::size_t eq = s.find('=');
                out.emplace_back(s.substr(0, eq), eq == s.npos ? "" : s.substr(eq + 1));
            }
        }
        return out;
    }

    // The statement word, the numbers and the setting names are checked before create(). A taken
    // name or a bad setting value comes up after it, when the object is already in the tree.
    LayoutObject* place(std::vector<Token> t, int line, LayoutObject* scope, Point origin,
                        bool opens) {
        const std::string& word = t[0].text;
        if (kUndrawnKinds.count(word)) {
            throw Fault{line, word +
                                  " objects are not drawn by the report control: use label, "
                                  "text, box, frame, line or circle"};
        }
        const ShapeInfo* info = nullptr;
        for (const ShapeInfo& s : shapes()) {
            if (word == s.word) info = &s;
        }
        if (!info) throw Fault{line, "unknown statement " + word};
        if (opens && info->shape != Shape::Frame) throw Fault{line, "only a frame holds objects"};
        std::optional<std::string> text;
        if (!t.empty() && t.back().quoted) {
            text = t.back().text;
            t.pop_back();
        }
        if (info->shape == Shape::Label && !text) throw Fault{line, "a label needs its text"};
        if (info->shape != Shape::Label && text) {
            throw Fault{line, "only a label has a text of its own"};
        }
        if (t.size() < 6)
            throw Fault{line, word + " reads: " + word + " <name> <x> <y> <w> <h> ..."};
        const std::string& name = t[1].text;
        // The dot separates frame and child in a path such as HED_F.FUKEN_NAME.
        if (name.find('.') != std::string::npos) {
            throw Fault{line, "the name " + name + " holds a \".\""};
        }
        // substitute() copies an unclosed pattern as it stands, so it surfaces here as a brace in
        // the name.
        if (name.find_first_of("{}") != std::string::npos) {
            throw Fault{line, "the name " + name + " holds a pattern without its closing }"};
        }
        const std::int32_t x = origin.x + millimetres(t[2].text, line, "x");
        const std::int32_t y = origin.y + millimetres(t[3].text, line, "y");
        // For a line these two are not a size but the far end, measured from the origin like x and
        // y: "10 100 160 100" runs from x 1000 to x 16000.
        const std::int32_t a = millimetres(t[4].text, line, "the width");
        const std::int32_t b = millimetres(t[5].text, line, "the height");
        // A line runs from its rectangle's top-left corner to its bottom-right.
        const Rect rect = info->shape == Shape::Line ? Rect{x, y, origin.x + a, origin.y + b}
                                                     : Rect{x, y, x + a, y + b};
        if (info->shape != Shape::Line && (a < 0 || b < 0)) {
            throw Fault{line, "a width or height below 0"};
        }
        const Settings list = settings(t, 6, line);
        // Styles are not tied to a shape, so their keys are first checked here: a style with size=
        // is accepted when defined but refused on a box.
        for (const auto& [key, value] : list) {
            if (!info->keys.count(key)) throw Fault{line, key + " does not apply to a " + word};
        }
        LayoutObject* object = nullptr;
        if (const Status st = tree_->create(info->kind, scope, rect, object); st != status::kOk) {
            throw Fault{line, "the engine cannot make the object (" + std::to_string(st) + ")"};
        }
        // "-" keeps the name the engine gave the object, such as Text1 or Line1.
        if (name != "-" && object->rename(utf8ToUtf16(name)) != status::kOk) {
            throw Fault{line, "the name " + name + " is taken in its scope"};
        }
        apply(*object, *info, list, line);
        // Label and Text share one object kind; this flag is what sets a label apart in the
        // report.
        if (info->shape == Shape::Label) {
            put(*object, u"Label", Value::boolean(true), line);
            put(*object, u"Text", Value::text(utf8ToUtf16(*text)), line);
        }
        return object;
    }

    // Properties are looked up by name and set by id. A failure of either step ends the build with
    // the status in the message.
    static void put(LayoutObject& object, std::u16string_view name, const Value& value, int line) {
        std::int32_t id = 0;
        Status st = object.getIdOfName(name, id);
        if (st == status::kOk) st = object.putProperty(id, value);
        if (st != status::kOk) {
            throw Fault{line, "the object refuses " + utf16ToUtf8(name).value_or("?") + " (" +
                                  std::to_string(st) + ")"};
        }
    }

    // Exactly six digits keep `v` within three bytes, so v >> 16 is the red byte alone. FF8000
    // becomes 0x000080FF.
    static std::uint32_t colour(const std::string& rgb, int line) {
        std::uint32_t v = 0;
        const auto [end, ec] = std::from_chars(rgb.data(), rgb.data() + rgb.size(), v, 16);
        if (rgb.size() != 6 || ec != std::errc() || end != rgb.data() + rgb.size()) {
            throw Fault{line, "a colour reads RRGGBB in hexadecimal: " + rgb};
        }
        // Stored as 0x00BBGGRR.
        return ((v & 0xFF) << 16) | (v & 0xFF00) | (v >> 16);
    }

    static std::uint32_t choice(const std::map<std::string, std::uint32_t>& table,
                                const std::string& key, const std::string& value, int line) {
        const auto it = table.find(value);
        if (it == table.end()) throw Fault{line, key + " takes no value " + value};
        return it->second;
    }

    // Goes over the list twice. The border of a side depends on dash, dot, sides and border
    // together, in whatever order they were written, so these are gathered first; the second pass
    // sets the other keys one by one.
    void apply(LayoutObject& object, const ShapeInfo& info, const Settings& list, int line) {
        const bool boxed = info.shape != Shape::Line && info.shape != Shape::Circle;
        std::uint32_t lineType = 0;
        float borderWidth = 0;
        std::string sides = "ltrb";
        for (const auto& [key, value] : list) {
            if (key == "dash") lineType = 1;
            if (key == "dot") lineType = 2;
            if (key == "sides") sides = value;
            if (key == "border") {
                // As the later setting wins, border=none takes back a border that came from a
                // style.
                borderWidth =
                    value == "none" ? 0.0f : static_cast<float>(parseNumber(value, line, key));
            }
        }
        // Has to come before the second pass, where fill turns it off again; set afterwards, it
        // would undo the fill.
        if (info.shape != Shape::Line) put(object, u"BackTransparence", Value::boolean(true), line);
        if (boxed) {
            put(object, u"BorderSync", Value::boolean(false), line);
            static const std::pair<char, std::u16string_view> kSides[] = {
                {'t', u"Top"}, {'b', u"Bottom"}, {'l', u"Left"}, {'r', u"Right"}};
            for (const auto& [letter, side] : kSides) {
                const bool drawn = borderWidth > 0 && sides.find(letter) != std::string::npos;
                put(object, u"BorderVisible" + std::u16string(side), Value::boolean(drawn), line);
                // A side that is not drawn gets no width or type. With "border=0.25 sides=b dash"
                // only the bottom receives 0.25 and type 1.
                if (!drawn) continue;
                put(object, u"BorderWidth" + std::u16string(side), Value::single(borderWidth),
                    line);
                put(object, u"BorderType" + std::u16string(side), Value::uint32(lineType), line);
            }
        } else {
            put(object, u"LineType", Value::uint32(lineType), line);
        }
        FontDispatch* font = nullptr;
        // `font` stays null for other kinds. The font settings are listed for label and text
        // alone, and place() has checked the keys, so fontPut is not reached without a Text
        // object.
        if (info.kind == ObjectKind::Text) {
            Value v;
            object.getProperty(-512, v);
            font = static_cast<FontDispatch*>(const_cast<void*>(v.asObject()));
        }
        const auto fontPut = [&](FontMember member, const Value& v, const std::string& key) {
            Value result;
            if (font->invoke(member, kInvokePut, std::span<const Value>(&v, 1), result) !=
                status::kOk) {
                throw Fault{line, "the font refuses " + key};
            }
        };
        for (const auto& [key, value] : list) {
            if (key == "hidden") {
                object.setVisible(false);
            } else if (key == "fill") {
                put(object, u"BackColor", Value::uint32(colour(value, line)), line);
                put(object, u"BackTransparence", Value::boolean(false), line);
            } else if (key == "color") {
                // Box and frame do not accept color, so here `boxed` means a label or a text.
                put(object, boxed ? u"ForeColor" : u"LineColor", Value::uint32(colour(value, line)),
                    line);
            } else if (key == "width") {
                put(object, u"LineWidth",
                    Value::single(static_cast<float>(parseNumber(value, line, key))), line);
            } else if (key == "font") {
                const auto alias = kFaceAliases.find(value);
                fontPut(
                    kFontName,
                    Value::text(alias != kFaceAliases.end() ? alias->second : utf8ToUtf16(value)),
                    key);
            } else if (key == "size") {
                fontPut(kFontSize, Value::single(static_cast<float>(parseNumber(value, line, key))),
                        key);
            } else if (key == "bold" || key == "italic" || key == "underline") {
                fontPut(key == "bold"     ? kFontBold
                        : key == "italic" ? kFontItalic
                                          : kFontUnderline,
                        Value::boolean(true), key);
            } else if (key == "align") {
                put(object, u"TextLayoutHorz", Value::uint32(choice(kHorizontal, key, value, line)),
                    line);
            } else if (key == "valign") {
                put(object, u"TextLayoutVert", Value::uint32(choice(kVertical, key, value, line)),
                    line);
            } else if (key == "multiline") {
                put(object, u"MultiLine", Value::boolean(true), line);
            } else if (key == "margin") {
                // One value serves the four margins, in hundredths of a millimetre: margin=0.5
                // stores 50.
                const Value m = Value::length(millimetres(value, line, key));
                for (const std::u16string_view side :
                     {u"TopMargin", u"BottomMargin", u"LeftMargin", u"Right Margin"}) {
                    put(object, side, m, line);
                }
            }
        }
    }

    Report& report_;
    ObjectTree* tree_ = nullptr;
    // The stored settings have their @names already resolved, so a style can build only on styles
    // defined above it.
    std::map<std::string, Settings> styles_;
};

std::vector<SourceLine> splitLines(std::string_view description) {
    // Editors may save UTF-8 with a byte order mark and CR LF line ends.
    if (description.starts_with("\xEF\xBB\xBF")) description.remove_prefix(3);
    std::vector<SourceLine> lines;
    int number = 0;
    std::size_t i = 0;
    while (i < description.size()) {
        const std::size_t end = description.find('\n', i);
        std::string text(description.substr(i, end == description.npos ? end : end - i));
        i = end == description.npos ? description.size() : end + 1;
        // Counted before blank and comment lines are skipped, so that faults name the line an
        // editor shows.
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::size_t first = text.find_first_not_of(" \t");
        // # starts a comment only as the first visible character of a line; further on it is
        // ordinary text.
        if (first == std::string::npos || text[first] == '#') continue;
        lines.push_back({number, std::move(text)});
    }
    return lines;
}

}  // namespace

// What was set or made before a fault stays in `report`, as nothing here takes it back, so a
// caller that gets an error should not go on with that report.
std::optional<DescriptionError> buildFromDescription(std::string_view description, Report& report) {
    try {
        const std::vector<SourceLine> lines = splitLines(description);
        report.putProperty(5003, Value::uint16(1));
        Builder(report).run(lines, 0, lines.size(), nullptr, {}, {});
        return std::nullopt;
    } catch (const Fault& f) {
        return DescriptionError{f.line, f.message};
    }
}

}  // namespace report_layout::tools
