/*
 * Fills combo boxes and list widgets through one template, which works because both have clear and
 * addItem. The arguments are checked before the box is touched; after that it is cleared first and
 * read for second, so a list that cannot be read leaves it empty.
 */
#include "ui/CodeBoxes.h"

#include <QComboBox>
#include <QListWidget>
#include <vector>

#include "ostrand/CodeLists.h"
#include "ostrand/SysErr.h"
#include "ui/QtText.h"

namespace ostrand::ui {
namespace {

template <typename Box>
bool fill(const std::string& tableName, const std::string& codeKind, const std::string& code,
          int32_t nameForm, Box& box, std::string& failed, int32_t& rtn) {
    failed.clear();
    rtn = 0;
    // Returns with `failed` empty and `rtn` 0, which sets missing arguments apart from a failed
    // read.
    if (!codeListArgumentsGiven(tableName, codeKind, code)) return false;
    return trapped({"tz_SetObject", u8"ｵﾌﾞｼﾞｪｸﾄ設定", u8"ｺｰﾄﾞ情報を取得、ｵﾌﾞｼﾞｪｸﾄに出力"}, [&] {
        box.clear();
        std::vector<std::string> entries;
        if (!codeListEntries(tableName, codeKind, code, nameForm, ListUse::Box, entries, failed,
                             rtn))
            return false;
        // Entries arrive in code page 932 and are converted one by one, in the order they were
        // read.
        for (const std::string& entry : entries) box.addItem(fromCp932(entry));
        return true;
    });
}

}  // namespace

bool tz_SetObject(const std::string& tableName, const std::string& codeKind,
                  const std::string& code, int32_t nameForm, QComboBox& box, std::string& failed,
                  int32_t& rtn) {
    return fill(tableName, codeKind, code, nameForm, box, failed, rtn);
}

bool tz_SetObject(const std::string& tableName, const std::string& codeKind,
                  const std::string& code, int32_t nameForm, QListWidget& box, std::string& failed,
                  int32_t& rtn) {
    return fill(tableName, codeKind, code, nameForm, box, failed, rtn);
}

}  // namespace ostrand::ui
