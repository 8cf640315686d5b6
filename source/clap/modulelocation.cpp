#include "modulelocation.h"

namespace velune {
namespace clapadapter {

std::filesystem::path resourceFolderForModule (const std::filesystem::path& modulePath)
{
	return modulePath.parent_path () / "Resources";
}

} // namespace clapadapter
} // namespace velune
