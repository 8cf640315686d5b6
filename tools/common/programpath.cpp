#include "programpath.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velune {
namespace tools {

std::string besideProgram (const std::string& relativePath)
{
#ifdef _WIN32
	wchar_t name[MAX_PATH * 4];
	const DWORD length = GetModuleFileNameW (nullptr, name, static_cast<DWORD> (std::size (name)));
	const std::filesystem::path program (std::wstring (name, length));
#else
	std::error_code error;
	const std::filesystem::path program = std::filesystem::read_symlink ("/proc/self/exe", error);
#endif
	return (program.parent_path () / relativePath).lexically_normal ().string ();
}

std::string firstBesideProgram (const std::vector<std::string>& relativePaths)
{
	for (const std::string& relativePath : relativePaths)
	{
		const std::string path = besideProgram (relativePath);
		std::error_code ignored;
		if (std::filesystem::exists (path, ignored))
			return path;
	}
	return besideProgram (relativePaths.front ());
}

} // namespace tools
} // namespace velune
