#include "editorglue.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

#include <exception>
#include <filesystem>
#include <string>

namespace Steinberg {
namespace Vst {
namespace {

std::string& recordedResourceFolder ()
{
	static std::string folder;
	return folder;
}

ModuleInitializer editorGlue ([] () {
	// Runs inside the host's call of the module entry: nothing may be thrown
	// from here. Without a folder the editor does not open; the rest works.
	try
	{
		VSTGUI::init (getPlatformModuleHandle ());
		const std::filesystem::path folder = resourceFolderForModule (getModulePath ());
		recordedResourceFolder () = folder.u8string ();
		VSTGUI::setResourceFolder (folder);
	}
	catch (const std::exception&)
	{
		recordedResourceFolder ().clear ();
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

const char* veluneEditorResourceFolder ()
{
	return Steinberg::Vst::recordedResourceFolder ().c_str ();
}
