/*
 * Builds the data the insurer list tests run on: the insurer and code tables, and submission files
 * of fixed-length records. startPrefecture comes first, as send writes into the installation it
 * starts. What send writes is not in the management table until a test loads that table.
 */
#include "InsurerListFixture.h"

#include <cstdio>

#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"

namespace ostrand::exchange::test {

using testsupport::crlf;

void InsurerListTest::startPrefecture(const std::vector<std::string>& infoLines) {
    start({{"VAL", "VAL_USER_KBN", "2"}});
    testsupport::writeFile(install().table("HokensyaInfo.txt"), crlf(infoLines));
    const std::string codes = testsupport::readFile(install().table("CodeInfo.txt"));
    // The group and insurer type codes are added after the existing ones, which stay in place.
    testsupport::writeFile(install().table("CodeInfo.txt"),
                           codes + crlf({sj(u8"003,1,hihokensya_kibo,1,1 A群,A,0"),
                                         sj(u8"003,2,hihokensya_kibo,2,2 B群,B,0"),
                                         sj(u8"003,3,hihokensya_kibo,3,3 C群,C,0"),
                                         sj(u8"004,1,hokensya_syu,1,市町村,市町村,0"),
                                         sj(u8"004,2,hokensya_syu,2,国保組合,国保組合,0")}));
    // Startup runs after both tables are written, on a cleared state.
    resetState();
    ASSERT_EQ(tz_Startup(install().bin().string()), StartupOutcome::Ready);
    msgbox::clearJournal();
    state().ShownEraName = sj(u8"令和");
}

// For example, insurers(2, 101) gives lines for 13101 and 13102.
std::vector<std::string> InsurerListTest::insurers(int count, int first) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("13" + std::to_string(first + i) + sj(u8",保険者") +
                        std::to_string(first + i) + ",2,2,2,3");
    return lines;
}

void InsurerListTest::send(const std::string& insurer, int kind, const std::vector<SentForm>& forms,
                           int misnumbered) const {
    // Record length without the CRLF. kind must be 1 to 3, as it also indexes suffix below.
    const std::size_t size = kind == 1 ? 462 : kind == 2 ? 1855 : 287;
    std::string bytes;
    int n = 0;
    for (const SentForm& f : forms) {
        ++n;
        std::string l(size, ' ');
        char numbering[16];
        // The number must be exactly 10 characters to keep the later columns in place: insurer
        // "101" and form 1 give 1310100001. misnumbered counts from 1.
        std::snprintf(numbering, sizeof numbering, "13%s%05d", insurer.c_str(),
                      n == misnumbered ? 99999 : n);
        l.replace(0, 4, "2023");
        l.replace(4, 10, numbering);
        l.replace(14, 8, "20240101");
        l[22] = static_cast<char>('0' + kind);
        l[24] = f.status;
        l.replace(27, 6, "120000");
        l[35] = '0';
        l.replace(50, 2, "13");
        l.replace(52, 3, insurer);
        if (kind == 1) l.replace(55, 2, "01");
        if (kind == 2) l[57] = f.group;
        if (kind == 3) l[55] = f.group;
        bytes += l + "\r\n";
    }
    const char* suffix[] = {"", "HS", "SE", "KI"};
    testsupport::writeFile(
        install().folder("IN_DATA") / ("TZ_R05_13" + insurer + "_" + suffix[kind] + ".txt"), bytes);
}

}  // namespace ostrand::exchange::test
