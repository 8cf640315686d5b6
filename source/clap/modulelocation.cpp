#include "modulelocation.h"

namespace velune {
namespace clapadapter {

std::filesystem::path resourceFolderForModule (const std::filesystem::path& modulePath)
{
	return std::filesystem::path (modulePath).replace_extension ();
}

} // namespace clapadapter
} // namespace velune
