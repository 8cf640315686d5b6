// Qtractor's session files (.qtr, XML) for the host tests: a session written
// with the plug-in on an audio track, and the plug-in as Qtractor saved it.
// The plug-in's format is a parameter: PluginUnderTest says how Qtractor names
// the plug-in, where it finds it and how it keeps its values and state, so
// that one test runs for each format Qtractor loads.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace velune {
namespace testing {

enum class PluginFormat
{
	lv2,
	clap,
};

struct PluginUnderTest
{
	PluginFormat format;
	/** The type attribute of Qtractor's <plugin> element, and the test's name for it. */
	std::string qtractorType;
	/** What Qtractor's <filename> holds: an LV2 plug-in's URI, a CLAP module's path. */
	std::string filename;
	/** Where Qtractor looks for the plug-in: the build's folder and nothing else. */
	std::map<std::string, std::string> environment;
};

/** The plug-in's name in test output (googletest's printer for parameters). */
inline void PrintTo (const PluginUnderTest& plugin, std::ostream* out)
{
	*out << plugin.qtractorType;
}

/** A parameter's plain value (in its units) by its tag. */
using PlainValues = std::map<Steinberg::Vst::ParamID, double>;

/** The value Qtractor keeps for parameter `tag` at `plain`: an LV2 port's plain value; a
    CLAP parameter's normalized value as Qtractor holds it, a float it writes with six
    digits. */
double qtractorValue (const PluginUnderTest& plugin, Steinberg::Vst::ParamID tag, double plain);

/** A session of one audio track, `trackName`, with the plug-in at `values` (the
    parameters not given at their defaults), its editor of Qtractor's type `editorType`
    (0: Qtractor's own choice). */
std::string qtractorSession (const PluginUnderTest& plugin, const std::string& trackName,
                             const PlainValues& values, int editorType = 0);

struct SavedPlugin
{
	/** Qtractor's values of the parameters (qtractorValue), by tag. */
	std::map<Steinberg::Vst::ParamID, double> values;
	/** The plug-in's 124-byte component state, as the plug-in gave it to Qtractor. */
	std::vector<uint8_t> componentState;
};

/** The first plug-in of the type in `sessionFile`; false with a one-line error when the
    file, the plug-in or its state cannot be read. */
bool readSavedPlugin (const PluginUnderTest& plugin, const std::string& sessionFile, SavedPlugin& saved,
                      std::string& error);

} // namespace testing
} // namespace velune
