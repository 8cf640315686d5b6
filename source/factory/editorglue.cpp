#include "editorglue.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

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
	recordedResourceFolder () = resourceFolderForModule (getModulePath ());
	VSTGUI::setResourceFolder (recordedResourceFolder ());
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
