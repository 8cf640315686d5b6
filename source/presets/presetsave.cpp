// Saving the current values as a preset of the user's.
#include "presetfileio.h"
#include "presetlibrary.h"
#include "presetstate.h"

#include <system_error>

namespace velune {
namespace presets {

namespace fs = std::filesystem;
using Steinberg::Vst::kBypassId;

fs::path presetFile (const fs::path& folder, const std::string& name)
{
	return folder / fs::u8path (name + ".vstpreset");
}

SaveResult savePreset (const fs::path& folder, const std::string& name, const PresetValues& values,
                       bool replace, std::string& message)
{
	if (!checkPresetName (name, message))
		return SaveResult::refused;
	if (folder.empty ())
	{
		message = "there is no folder for your presets on this system";
		return SaveResult::failed;
	}
	const fs::path file = presetFile (folder, name);
	std::error_code code;
	if (!replace && fs::exists (fs::symlink_status (file, code)))
	{
		message = "a preset named \"" + name + "\" exists already";
		return SaveResult::exists;
	}
	fs::create_directories (folder, code);
	if (code)
	{
		message = "cannot make the preset folder '" + folder.u8string () + "': " + code.message ();
		return SaveResult::failed;
	}
	PresetValues saved = values;
	saved[kBypassId] = 0.;
	if (!writePresetFile (file, {stateOfValues (saved), std::string ()}, message))
		return SaveResult::failed;
	return SaveResult::saved;
}

} // namespace presets
} // namespace velune
