#include "vstguiinit.h"

#include <cairo.h>
#include <dlfcn.h>
#include <filesystem>

namespace VSTGUI {

namespace {

/** Keeps cairo, and with it pixman and FreeType, loaded for the rest of the process once a
    module holding this toolkit is loaded: cairo keeps caches of the fonts the toolkit made,
    and pixman allocates at load what it never frees when it is unloaded, so unloading them
    with a plug-in module is not supported by them. */
struct GraphicsLibrariesStayLoaded
{
	GraphicsLibrariesStayLoaded ()
	{
		Dl_info info {};
		if (dladdr (reinterpret_cast<void*> (&cairo_version), &info) && info.dli_fname)
			dlopen (info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
	}
} graphicsLibrariesStayLoaded;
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
