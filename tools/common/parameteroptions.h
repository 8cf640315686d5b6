// The plug-in's parameters as command-line options, from the parameter
// table: "--level dB", "--rvb-time s", ... (the title in lower case, spaces
// as dashes) and the switch "--bypass"; and "--preset PRESET", a preset to
// start from (presetfile.h).
#pragma once

#include "commandline.h"
#include "parameterentry.h"
#include "toolhelp.h"

#include <string>
#include <vector>

namespace velune {
namespace tools {

/** The settings a command line gives: a preset to start from (empty: none), by its name or
    its file, then the values of single parameters, which override the preset's. */
struct ParameterOptions
{
	std::string preset;
	std::vector<ParameterEntry> values;
	bool bypass = false;
};

/** Takes the command line's current argument when it is a parameter option or --preset. */
OptionTaken takeParameterOption (CommandLine& line, ParameterOptions& options, std::string& error);

/** The normalized values of the options, entered through `controller` as a
    host's entry fields take them; false with a one-line error naming the
    parameter and its range for a value that is not a number or out of range. */
bool enterParameterOptions (Steinberg::Vst::IEditController& controller,
                            const ParameterOptions& options, std::vector<ParameterValue>& values,
                            std::string& error);

/** The help of the parameter options and --preset, from the parameter table. */
std::vector<HelpOption> parameterOptionsHelp ();

/** For the help: where a preset's name is looked up. */
std::string presetLookupHelp ();

} // namespace tools
} // namespace velune
