#include "safefilewrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

namespace velune {
namespace safefile {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSymlinkHops = 40;

// The few file calls this needs, on POSIX and on Windows.
#ifdef _WIN32
int openFile (const fs::path& file, int flags) { return _wopen (file.c_str (), flags | _O_BINARY, _S_IREAD | _S_IWRITE); }
constexpr int kCreateNew = _O_CREAT | _O_EXCL | _O_WRONLY;
constexpr int kOverwrite = _O_WRONLY | _O_TRUNC;
long writeSome (int fd, const char* bytes, size_t count) { return _write (fd, bytes, static_cast<unsigned> (count)); }
int closeFile (int fd) { return _close (fd); }
long processId () { return _getpid (); }
bool isWritable (const fs::path& file) { return _waccess (file.c_str (), 2) == 0; }
void flushToDisk (const fs::path&) {}
void takeOverOwner (const fs::path&, const fs::path&) {}
#else
int openFile (const fs::path& file, int flags) { return open (file.c_str (), flags | O_CLOEXEC, 0666); }
constexpr int kCreateNew = O_CREAT | O_EXCL | O_WRONLY;
constexpr int kOverwrite = O_WRONLY | O_TRUNC;
long writeSome (int fd, const char* bytes, size_t count) { return ::write (fd, bytes, count); }
int closeFile (int fd) { return close (fd); }
long processId () { return getpid (); }
bool isWritable (const fs::path& file) { return access (file.c_str (), W_OK) == 0; }

/** Puts the written bytes on the disk before they replace anything. */
void flushToDisk (const fs::path& file)
{
	const int fd = openFile (file, O_RDONLY);
	if (fd >= 0)
	{
		fsync (fd);
		close (fd);
	}
}

/** Where allowed (as root), the replacement keeps the owner of the file it replaces. */
void takeOverOwner (const fs::path& existing, const fs::path& replacement)
{
	struct stat info {};
	if (stat (existing.c_str (), &info) == 0 && chown (replacement.c_str (), info.st_uid, info.st_gid) != 0)
		return;  // not ours to give: the replacement stays ours
}
#endif

std::string quoted (const fs::path& path)
{
	return "'" + path.u8string () + "'";
}

std::string systemReason (int error)
{
	return std::strerror (error);
}

const char* kindOf (fs::file_type type)
{
	switch (type)
	{
		case fs::file_type::directory: return "a folder";
		case fs::file_type::character: return "a character device";
		case fs::file_type::block: return "a block device";
		case fs::file_type::fifo: return "a FIFO";
		case fs::file_type::socket: return "a socket";
		default: return "no regular file";
	}
}

/** Creates a new, empty file beside `target` that no other writer has open;
    it gets the permissions of any new file (the umask applies). Its name is
    hidden and does not end like the target's, so nothing that scans the
    folder takes it for a finished file. */
bool createTemporaryBeside (const fs::path& target, fs::path& temporary, int& error)
{
	static unsigned counter = 0;
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		fs::path name = ".";
		name += target.filename ();
		name += ".part-" + std::to_string (processId ()) + "-" + std::to_string (++counter);
		temporary = target.parent_path () / name;
		const int fd = openFile (temporary, kCreateNew);
		if (fd >= 0)
		{
			closeFile (fd);
			return true;
		}
		if (errno != EEXIST)
		{
			error = errno;
			return false;
		}
	}
	error = EEXIST;
	return false;
}

/** Gives the replacement the permissions (and, where allowed, the owner) of the
    file it replaces. */
void takeOverAttributes (const fs::path& existing, const fs::path& replacement)
{
	std::error_code ignored;
	const fs::file_status status = fs::status (existing, ignored);
	if (!fs::is_regular_file (status))
		return;
	fs::permissions (replacement, status.permissions (), fs::perm_options::replace, ignored);
	takeOverOwner (existing, replacement);
}

/** Writes all of `bytes` into the existing file `file`; 0 or the system's error. */
int writeWhole (const fs::path& file, std::string_view bytes)
{
	const int fd = openFile (file, kOverwrite);
	if (fd < 0)
		return errno;
	size_t done = 0;
	int error = 0;
	while (done < bytes.size () && error == 0)
	{
		const long n = writeSome (fd, bytes.data () + done, bytes.size () - done);
		if (n > 0)
			done += static_cast<size_t> (n);
		else if (n == 0)
			error = ENOSPC;
		else if (errno != EINTR)
			error = errno;
	}
	if (closeFile (fd) != 0 && error == 0)
		error = errno;
	return error;
}

} // namespace

bool resolveWriteTarget (const fs::path& path, fs::path& target, std::string& error)
{
	fs::path current = path;
	for (int hops = 0;; ++hops)
	{
		std::error_code code;
		const fs::file_status status = fs::symlink_status (current, code);
		if (status.type () == fs::file_type::not_found)
		{
			target = current;
			return true;
		}
		if (code)
		{
			error = "cannot write " + quoted (path) + ": " + code.message ();
			return false;
		}
		if (fs::is_regular_file (status))
		{
			target = current;
			return true;
		}
		if (!fs::is_symlink (status))
		{
			error = "will not write " + quoted (path) + ": it is " + kindOf (status.type ()) +
			        ", not a regular file";
			return false;
		}
		const fs::path link = fs::read_symlink (current, code);
		if (code || hops == kMaxSymlinkHops)
		{
			error = "cannot write " + quoted (path) + ": " +
			        (code ? code : std::make_error_code (std::errc::too_many_symbolic_link_levels)).message ();
			return false;
		}
		current = link.is_absolute () ? link : current.parent_path () / link;
	}
}

bool writeFileSafely (const fs::path& path, const FileWriter& write, std::string& error)
{
	fs::path target;
	if (!resolveWriteTarget (path, target, error))
		return false;
	const auto fail = [&] (const std::string& reason) {
		error = "cannot write " + quoted (path) + ": " + reason;
		return false;
	};
	std::error_code ignored;
	if (fs::exists (target, ignored) && !isWritable (target))
		return fail (systemReason (errno));
	int code = 0;

	fs::path temporary;
	if (!createTemporaryBeside (target, temporary, code))
		return fail (systemReason (code));
	std::string reason;
	if (!write (temporary, reason))
	{
		fs::remove (temporary, ignored);
		return fail (reason);
	}
	flushToDisk (temporary);
	takeOverAttributes (target, temporary);
	std::error_code renameError;
	fs::rename (temporary, target, renameError);
	if (renameError)
	{
		fs::remove (temporary, ignored);
		return fail (renameError.message ());
	}
	return true;
}

bool writeFileSafely (const fs::path& path, std::string_view bytes, std::string& error)
{
	return writeFileSafely (
	    path,
	    [bytes] (const fs::path& temporary, std::string& reason) {
		    const int code = writeWhole (temporary, bytes);
		    if (code != 0)
			    reason = systemReason (code);
		    return code == 0;
	    },
	    error);
}

} // namespace safefile
} // namespace velune
