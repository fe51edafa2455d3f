/*
 * Checks that common errno values give Japanese text in code page 932, which is turned back into
 * UTF-8 for the comparison, while other values keep the C library's English text.
 */
#include "platform/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/Cp932.h"

namespace {

// A text that cannot be converted leaves no value, and value() then throws, which fails the test.
std::string shown(int err) { return platform::cp932ToUtf8(platform::systemErrorText(err)).value(); }

TEST(SystemErrorText, CommonFailuresReadInJapaneseInCodePage932) {
    const struct {
        int err;
        const char* utf8;
    } cases[] = {
        {ENOENT, "ファイル又はフォルダが存在しません"},
        {EACCES, "アクセス権がありません"},
        {EPERM, "アクセス権がありません"},
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EDQUOT, "ディスクの空き容量が足りません"},
        {EROFS, "読み取り専用の場所です"},
        {EISDIR, "ファイルではなくフォルダです"},
        {ENAMETOOLONG, "ファイル名又はパスが長すぎます"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.err), c.utf8) << c.err;
        // Bytes of code page 932, not of UTF-8.
        EXPECT_NE(platform::systemErrorText(c.err), c.utf8) << c.err;
    }
}

TEST(SystemErrorText, OtherFailuresKeepTheLibrarysOwnText) {
    EXPECT_EQ(platform::systemErrorText(EIO), "Input/output error");
    EXPECT_EQ(platform::systemErrorText(EXDEV), "Invalid cross-device link");
    // No errno has this number; the library puts the number itself into its text.
    EXPECT_EQ(platform::systemErrorText(99999), "Unknown error 99999");
}

}  // namespace
