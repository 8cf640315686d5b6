// velune-lv2-describe OUT-DIR [PRESET.vstpreset...]
// Writes the LV2 bundle's Turtle files into OUT-DIR: manifest.ttl and the
// plug-in's description from the parameter table, and presets.ttl from the
// given VST 3 preset files (only when there are any). Run by the build.
#include "factorypresets.h"
#include "manifest.h"
#include "lv2uris.h"
#include "plugcontroller.h"
#include "plugindescription.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

using namespace velune::lv2;

int fail (const std::string& message)
{
	std::cerr << "velune-lv2-describe: " << message << "\n";
	return 1;
}

bool writeFile (const std::filesystem::path& path, const std::string& text, std::string& error)
{
	std::ofstream file (path, std::ios::binary | std::ios::trunc);
	file << text;
	file.close ();
	if (!file)
		error = "cannot write " + path.string ();
	return static_cast<bool> (file);
}

} // namespace

int main (int argc, char** argv)
{
	if (argc < 2)
		return fail ("usage: velune-lv2-describe OUT-DIR [PRESET.vstpreset...]");
	const std::filesystem::path folder = argv[1];
	std::string error;

	std::string description;
	if (!describePlugin (description, error))
		return fail (error);

	Steinberg::Vst::HostApplication host;
	Steinberg::IPtr<Steinberg::Vst::PlugController> controller =
	    Steinberg::owned (new Steinberg::Vst::PlugController);
	controller->initialize (&host);
	std::vector<FactoryPreset> presets;
	std::vector<std::string> presetUris;
	for (int index = 2; index < argc; ++index)
	{
		FactoryPreset preset;
		if (!readVstPreset (argv[index], *controller, preset, error))
			return fail (error);
		presets.push_back (preset);
		presetUris.push_back (presetUri (preset.name));
	}
	controller->terminate ();

	std::error_code made;
	std::filesystem::create_directories (folder, made);
	std::filesystem::remove (folder / kPresetsFile, made);
	if (!writeFile (folder / "manifest.ttl", describeManifest (presetUris), error) ||
	    !writeFile (folder / kDescriptionFile, description, error) ||
	    (!presets.empty () && !writeFile (folder / kPresetsFile, describePresets (presets), error)))
		return fail (error);
	return 0;
}
