/*
 * Takes the demo installation's folder from TZ_DEMO_ROOT; when that is unset, empty or no folder,
 * the test is marked failed and gets an empty path.
 */
#include "testsupport/DemoRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

std::filesystem::path demoRoot() {
    const char* root = std::getenv("TZ_DEMO_ROOT");
    if (root == nullptr || *root == '\0' || !std::filesystem::is_directory(root)) {
        ADD_FAILURE() << "no demo installation: run the test through ctest, which lays it out "
                         "and sets TZ_DEMO_ROOT";
        return {};
    }
    return root;
}

}  // namespace testsupport
