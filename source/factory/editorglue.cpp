#include "editorglue.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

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
	VSTGUI::init (getPlatformModuleHandle ());
	const std::filesystem::path folder = resourceFolderForModule (getModulePath ());
	recordedResourceFolder () = folder.u8string ();
	VSTGUI::setResourceFolder (folder);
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
