// The tag by which the names of a writer's files in a shared data folder
// say who wrote them: "<host>-<pid>", this computer's name for files and
// the writer's process id. A process id means something only on the
// computer it runs on, so a later run may settle or remove a writer's
// files only when the tag names this computer and a process that ended.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// This process's tag.
std::string writerTag();

// True when `tag` names a writer of this computer whose process has ended
// (an unreaped one included). False for a running writer, for one of
// another computer, and for anything that is not a tag, such as the bare
// process id of the older names.
bool writerEnded(std::string_view tag);

}  // namespace platform
