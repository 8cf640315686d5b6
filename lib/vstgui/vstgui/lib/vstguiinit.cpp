#include "vstguiinit.h"

namespace VSTGUI {

namespace {

void*& moduleHandleRecord ()
{
	static void* handle = nullptr;
	return handle;
}

std::filesystem::path& resourceFolder ()
{
	static std::filesystem::path folder;
	return folder;
}

} // namespace

void init (void* moduleHandle)
{
	moduleHandleRecord () = moduleHandle;
}

void* getModuleHandle ()
{
	return moduleHandleRecord ();
}

void setResourceFolder (const std::filesystem::path& path)
{
	resourceFolder () = path;
}

const std::filesystem::path& getResourceFolder ()
{
	return resourceFolder ();
}

std::filesystem::path getResourcePath (const std::string& name)
{
	const std::filesystem::path path = std::filesystem::u8path (name);
	if (path.is_absolute ())
		return path;
	return getResourceFolder () / path;
}

} // namespace VSTGUI
