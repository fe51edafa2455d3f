/*
 * Checks reading text line by line, counting lines, splitting fields at commas and writing lines
 * ended by CR LF. For LineReader, readAll calls next() until End or ReadError and records each
 * call as a Read, so a case compares the whole sequence, closing status included. FailingBuffer
 * plays a device that breaks off partway, which lets the tests tell a read error from an ordinary
 * end of the data.
 */
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace {

using platform::LineReader;
using platform::LineStatus;

// A stream buffer over bytes whose underlying read fails after `limit` bytes.
class FailingBuffer : public std::streambuf {
  public:
    FailingBuffer(std::string bytes, std::size_t limit) : bytes_(std::move(bytes)), limit_(limit) {}

  protected:
    int_type underflow() override {
        // Tested before the end of the data: with 8 bytes and a limit of 8, the read after the
        // last byte fails instead of reporting the end. The stream's own read functions catch the
        // exception and set badbit.
        if (pos_ >= limit_) throw std::runtime_error("device error");
        if (pos_ >= bytes_.size()) return traits_type::eof();
        one_ = bytes_[pos_++];
        // Offers a single byte at a time, so the stream has to come back for each one and the
        // failure falls exactly after `limit` bytes.
        setg(&one_, &one_, &one_ + 1);
        // Converts by way of unsigned char, so a byte 0xFF is not mistaken for eof().
        return traits_type::to_int_type(one_);
    }

  private:
    std::string bytes_;
    std::size_t limit_;
    std::size_t pos_ = 0;
    char one_ = 0;
};

struct Read {
    LineStatus status;
    std::string line;
    std::size_t length;
};

std::vector<Read> readAll(std::istream& in, std::size_t maxLength) {
    LineReader reader(in, maxLength);
    std::vector<Read> reads;
    for (;;) {
        std::string line;
        const LineStatus status = reader.next(line);
        // Recorded before the check for the end, so every expected list closes with End or
        // ReadError.
        reads.push_back({status, line, reader.physicalLength()});
        if (status == LineStatus::End || status == LineStatus::ReadError) return reads;
    }
}

// The length counts only for Ok and TooLong; the 0 beside End and ReadError in the tables is a
// filler. The line is compared for every status, so it has to be empty at the end.
bool operator==(const Read& a, const Read& b) {
    return a.status == b.status && a.line == b.line &&
           (a.status != LineStatus::Ok && a.status != LineStatus::TooLong ? true
                                                                          : a.length == b.length);
}

// gtest finds this by the namespace of Read and uses it to print a failed comparison.
void PrintTo(const Read& r, std::ostream* os) {
    *os << "{" << static_cast<int>(r.status) << ", \"" << r.line << "\", " << r.length << "}";
}

constexpr auto Ok = LineStatus::Ok;
constexpr auto End = LineStatus::End;
constexpr auto TooLong = LineStatus::TooLong;

TEST(LineReader, Corpus) {
    // Read with a limit of 4 bytes. "abcdef\r\n" gives TooLong with "abcd" and the full length 6,
    // and the next call starts after the LF. A CR counts as a line ending only before an LF, so
    // "abcd\r" has 5 bytes and is too long, while "abcd\r\n" just fits.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<Read> expected;
    } cases[] = {
        {"empty file", "", {{End, "", 0}}},
        {"crlf lines", "ab\r\ncd\r\n", {{Ok, "ab", 2}, {Ok, "cd", 2}, {End, "", 0}}},
        {"lf only", "ab\ncd\n", {{Ok, "ab", 2}, {Ok, "cd", 2}, {End, "", 0}}},
        {"empty lines", "\r\n\n", {{Ok, "", 0}, {Ok, "", 0}, {End, "", 0}}},
        {"last line without lf", "ab\r\ncd", {{Ok, "ab", 2}, {Ok, "cd", 2}, {End, "", 0}}},
        {"cr at the end is data", "ab\r", {{Ok, "ab\r", 3}, {End, "", 0}}},
        {"lone cr is data", "a\rb\r\n", {{Ok, "a\rb", 3}, {End, "", 0}}},
        {"only one cr is stripped", "ab\r\r\n", {{Ok, "ab\r", 3}, {End, "", 0}}},
        {"1A is data",
         "a\x1A"
         "b\r\n\x1A",
         {{Ok,
           "a\x1A"
           "b",
           3},
          {Ok, "\x1A", 1},
          {End, "", 0}}},
        {"exactly the limit", "abcd\r\n", {{Ok, "abcd", 4}, {End, "", 0}}},
        {"cr after the limit", "abcd\r", {{TooLong, "abcd", 5}, {End, "", 0}}},
        {"too long, reading goes on",
         "abcdef\r\nxy\r\n",
         {{TooLong, "abcd", 6}, {Ok, "xy", 2}, {End, "", 0}}},
        {"one byte too long", "abcde\n", {{TooLong, "abcd", 5}, {End, "", 0}}},
        {"too long without lf", "abcdefgh", {{TooLong, "abcd", 8}, {End, "", 0}}},
        {"double-byte text", "\x95\x5C\x83\x5C\r\n", {{Ok, "\x95\x5C\x83\x5C", 4}, {End, "", 0}}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        EXPECT_EQ(readAll(in, 4), c.expected) << c.name;
    }
}

TEST(LineReader, CountsLines) {
    std::istringstream in("a\r\nbbbbbbb\r\nc\r\n");
    LineReader reader(in, 3);
    std::string line;
    reader.next(line);
    // Seven bytes against a limit of 3: the cut line still counts as one line, so "c" is the
    // third.
    EXPECT_EQ(reader.next(line), TooLong);
    EXPECT_EQ(reader.lineNumber(), 2u);
    reader.next(line);
    EXPECT_EQ(line, "c");
    EXPECT_EQ(reader.lineNumber(), 3u);
}

TEST(LineReader, StreamFailingAfterNBytes) {
    const std::string bytes = "ab\r\ncd\r\n";
    // A line broken off by the failure is dropped, not returned: after 3 bytes "ab\r" has been
    // read, yet the only result is ReadError with an empty line. After 4 bytes the LF has arrived,
    // so "ab" is returned first.
    const struct {
        std::size_t limit;
        std::vector<Read> expected;
    } cases[] = {
        {0, {{LineStatus::ReadError, "", 0}}},
        {3, {{LineStatus::ReadError, "", 0}}},
        {4, {{Ok, "ab", 2}, {LineStatus::ReadError, "", 0}}},
        {7, {{Ok, "ab", 2}, {LineStatus::ReadError, "", 0}}},
        {8, {{Ok, "ab", 2}, {Ok, "cd", 2}, {LineStatus::ReadError, "", 0}}},
    };
    for (const auto& c : cases) {
        FailingBuffer buffer(bytes, c.limit);
        std::istream in(&buffer);
        EXPECT_EQ(readAll(in, 10), c.expected) << "fails after " << c.limit;
    }
}

TEST(CountLines, CountsEveryLineAndAnUnendedLastOne) {
    // Only LF ends a line, so "a\rb\r" is a single unended one. The lines of 70000 bytes are
    // longer than 64 KiB, so a count made in blocks of that size has to carry on from one to the
    // next.
    const struct {
        std::string bytes;
        std::size_t lines;
    } cases[] = {
        {"", 0},
        {"a", 1},
        {"a\r\n", 1},
        {"a\r\nb", 2},
        {"\n\n", 2},
        {"a\rb\r", 1},
        {std::string(70000, 'x') + "\n" + std::string(70000, 'y') + "\r\n", 2},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        EXPECT_EQ(platform::countLines(in), c.lines) << c.bytes.size();
    }
    // Fails after "ab\r\nc": no count is given, not even that of the line already complete.
    FailingBuffer buffer("ab\r\ncd\r\n", 5);
    std::istream failing(&buffer);
    EXPECT_EQ(platform::countLines(failing), std::nullopt);
}

// Commas at either end add no field either, so an empty field cannot be expressed; spaces are
// kept. The fields are views and hold no text of their own.
TEST(SplitCommaFields, RunsOfCommasAreOneSeparator) {
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(platform::splitCommaFields("a,b,c"), (Fields{"a", "b", "c"}));
    EXPECT_EQ(platform::splitCommaFields(",a,,b,"), (Fields{"a", "b"}));
    EXPECT_EQ(platform::splitCommaFields(" a , b"), (Fields{" a ", " b"}));
    EXPECT_EQ(platform::splitCommaFields(",,,"), Fields{});
    EXPECT_EQ(platform::splitCommaFields(""), Fields{});
}

TEST(WriteLineCrLf, AppendsCrLfAndReportsFailure) {
    std::ostringstream out;
    EXPECT_TRUE(platform::writeLineCrLf(out, "a\x95\x5C"));
    EXPECT_TRUE(platform::writeLineCrLf(out, ""));
    EXPECT_EQ(out.str(), "a\x95\x5C\r\n\r\n");

    // A stream without a buffer is bad from the start, so every write to it fails.
    std::ostream broken(nullptr);
    EXPECT_FALSE(platform::writeLineCrLf(broken, "x"));
}

}  // namespace
