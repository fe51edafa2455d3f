// The start of a benchmark given no installation and nothing more: the demo
// installation laid out for the run in a temporary folder, removed at the
// end. The test of a benchmark killed during its layout kills this one.
#include "benchsupport/BenchInstallation.h"

int main() {
    const benchsupport::BenchInstallation install(nullptr,
                                                  benchsupport::BenchInstallation::Given::Root);
    return install.ready() ? 0 : 1;
}
