#include "editorglue.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

#include <exception>
#include <filesystem>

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
		recordedResourceFolder () = resourceFolderForModule (getModulePath ());
		VSTGUI::setResourceFolder (recordedResourceFolder ());
	}
	catch (const std::exception&)
	{
		recordedResourceFolder ().clear ();
		VSTGUI::setResourceFolder ({});
	}
});

} // namespace

std::string resourceFolderForModule (const std::string& modulePath)
{
	const std::filesystem::path contents = std::filesystem::path (modulePath).parent_path ().parent_path ();
	return (contents / "Resources").string ();
}

} // namespace Vst
} // namespace Steinberg

const char* veluneEditorResourceFolder ()
{
	return Steinberg::Vst::recordedResourceFolder ().c_str ();
}
