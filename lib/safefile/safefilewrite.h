// Writing a file so that nothing is lost and nothing else is destroyed: the
// new content goes to a temporary file beside the target, which then replaces
// the target in one step. Only a regular file is ever replaced (keeping its
// permissions); a symlink is written through to the file it points to; a
// device, FIFO, socket or folder is refused and left as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velune {
namespace safefile {

/** Fills the temporary file at `temporary` (it exists, empty); false with a
    one-line reason in `error` when it cannot. */
using FileWriter = std::function<bool (const std::filesystem::path& temporary, std::string& error)>;

/** The file a write to `path` replaces: `path` itself, or the file a symlink
    (chain) at `path` points to. False with a one-line error naming `path` and
    why when `path` exists and is no regular file (or no symlink to one). */
bool resolveWriteTarget (const std::filesystem::path& path, std::filesystem::path& target,
                         std::string& error);

/** Writes `path` through `write` as described above. False with a one-line
    error naming the path and the system's reason; then `path` is unchanged
    and no temporary file is left. */
bool writeFileSafely (const std::filesystem::path& path, const FileWriter& write, std::string& error);

/** writeFileSafely with `bytes` as the whole content. */
bool writeFileSafely (const std::filesystem::path& path, std::string_view bytes, std::string& error);

} // namespace safefile
} // namespace velune
