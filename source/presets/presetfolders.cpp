// Where VST 3 hosts and the editor look for this plug-in's presets, on each system.
#include "presetlibrary.h"
#include "plugvendor.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <cstdlib>
#endif

namespace velune {
namespace presets {

namespace fs = std::filesystem;
using Steinberg::Vst::kPlugName;
using Steinberg::Vst::kPlugVendor;

namespace {

/** The plug-in's folder below a folder of VST 3 presets: <vendor>/<name>. */
fs::path ofThisPlugin (const fs::path& presetsFolder)
{
	return presetsFolder / fs::u8path (kPlugVendor) / fs::u8path (kPlugName);
}

#ifdef _WIN32
fs::path knownFolder (REFKNOWNFOLDERID id)
{
	PWSTR path = nullptr;
	fs::path folder;
	if (SUCCEEDED (SHGetKnownFolderPath (id, 0, nullptr, &path)) && path)
		folder = path;
	CoTaskMemFree (path);
	return folder;
}

fs::path presetsIn (REFKNOWNFOLDERID id)
{
	const fs::path folder = knownFolder (id);
	return folder.empty () ? folder : ofThisPlugin (folder / "VST3 Presets");
}

std::vector<fs::path> systemPresetFolders ()
{
	const fs::path programData = presetsIn (FOLDERID_ProgramData);
	return programData.empty () ? std::vector<fs::path> {} : std::vector<fs::path> {programData};
}
#else
std::vector<fs::path> systemPresetFolders ()
{
	return {ofThisPlugin ("/usr/share/vst3/presets"), ofThisPlugin ("/usr/local/share/vst3/presets")};
}
#endif

} // namespace

fs::path userPresetFolder ()
{
#ifdef _WIN32
	return presetsIn (FOLDERID_Documents);
#else
	const char* home = std::getenv ("HOME");
	return home && *home ? ofThisPlugin (fs::path (home) / ".vst3" / "presets") : fs::path ();
#endif
}

std::vector<PresetFolder> presetFolders (const fs::path& resourceFolder)
{
	std::vector<PresetFolder> folders;
	if (!resourceFolder.empty ())
		folders.push_back ({resourceFolder / "presets", PresetGroup::factory});
	if (fs::path user = userPresetFolder (); !user.empty ())
		folders.push_back ({user, PresetGroup::user});
	for (const fs::path& folder : systemPresetFolders ())
		folders.push_back ({folder, PresetGroup::user});
	return folders;
}

} // namespace presets
} // namespace velune
