#include "programpath.h"

#include <filesystem>

namespace velune {
namespace tools {

std::string besideProgram (const std::string& relativePath)
{
	std::error_code error;
	const std::filesystem::path program = std::filesystem::read_symlink ("/proc/self/exe", error);
	return (program.parent_path () / relativePath).lexically_normal ().string ();
}

} // namespace tools
} // namespace velune
