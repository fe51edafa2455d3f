#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/Cp932.h"

namespace platform {
namespace {

struct CommonFailure {
    int err;
    std::string_view utf8;
};

constexpr CommonFailure kCommonFailures[] = {
    {ENOENT, "ファイル又はフォルダが存在しません"},
    {EACCES, "アクセス権がありません"},
    {EPERM, "アクセス権がありません"},
    {ENOSPC, "ディスクの空き容量が足りません"},
    {EDQUOT, "ディスクの空き容量が足りません"},
    {EROFS, "読み取り専用の場所です"},
    {EISDIR, "ファイルではなくフォルダです"},
    {ENAMETOOLONG, "ファイル名又はパスが長すぎます"},
    {ENOTUNIQ, "大文字と小文字だけが異なる同じ名前のファイル又はフォルダが複数あります"},
    {ENOTSUP, "通常のファイルではありません"},
};

}  // namespace

std::string systemErrorText(int err) {
    for (const CommonFailure& f : kCommonFailures)
        if (f.err == err) return utf8ToCp932(f.utf8).value();
    // The library's untranslated text: plain ASCII whatever the locale, so
    // code page 932 holds it as is.
    const char* text = ::strerrordesc_np(err);
    return text != nullptr ? text : "Unknown error " + std::to_string(err);
}

}  // namespace platform
