// The names of AtomicFileWriter's temporary files, shared by the writer
// and the sweeps that remove what killed writers left.
#pragma once

#include <string>

namespace platform {

// The start of a temporary file's name that this process writes for the
// target named `name` (no folder): ".<name>.tmp-<host>-<pid>-"; mkostemp
// puts six letters or digits after it.
std::string temporaryPrefix(const std::string& name);

}  // namespace platform
