#include "editorglue.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

#include <exception>
#include <filesystem>

namespace Steinberg {
namespace Vst {
namespace {

ModuleInitializer editorGlue ([] () {
	// Runs inside the host's call of the module entry: nothing may be thrown
	// from here. Without a folder the editor does not open; the rest works.
	try
	{
		VSTGUI::init (getPlatformModuleHandle ());
		VSTGUI::setResourceFolder (resourceFolderForModule (getModulePath ()));
	}
	catch (const std::exception&)
	{
		VSTGUI::setResourceFolder ({});
	}
});

} // namespace

std::filesystem::path resourceFolderForModule (const std::filesystem::path& modulePath)
{
	return modulePath.parent_path ().parent_path () / "Resources";
}

} // namespace Vst
} // namespace Steinberg
