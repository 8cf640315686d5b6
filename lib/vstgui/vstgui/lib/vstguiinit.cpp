#include "vstguiinit.h"

#include <filesystem>

namespace VSTGUI {

namespace {
std::string& resourceFolder ()
{
	static std::string folder;
	return folder;
}
} // namespace

void setResourceFolder (const std::string& path)
{
	resourceFolder () = path;
}

const std::string& getResourceFolder ()
{
	return resourceFolder ();
}

std::string getResourcePath (const std::string& name)
{
	std::filesystem::path path (name);
	if (path.is_absolute ())
		return name;
	return (std::filesystem::path (getResourceFolder ()) / path).string ();
}

} // namespace VSTGUI
