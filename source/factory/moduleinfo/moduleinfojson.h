// moduleinfo.json, the file in Contents/Resources/ of a VST 3 bundle that tells hosts
// (VST 3 SDK 3.7.5 and later) about the module's factory without loading the module.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>
#include <vector>

namespace velune {
namespace moduleinfo {

/** What the file describes: the module and what its factory answers. */
struct ModuleInfo
{
	std::string name;     // the bundle's name without ".vst3"
	std::string version;  // the module's version
	Steinberg::PFactoryInfo factory;
	std::vector<Steinberg::PClassInfo2> classes;  // in the factory's order
};

/** The file's text, in the SDK's format and order of keys, as strict JSON (which is also
    the JSON5 the SDK reads): "Name", "Version", "Factory Info" (vendor, URL, e-mail and the
    flags), and "Classes", each with its class ID as 32 hexadecimal digits of the FUID's
    four words (the same on every platform), category, name, vendor (the factory's where
    the class names none, as hosts take it), version, SDK version, subcategories (split at
    '|', left out when there are none), class flags, cardinality and no snapshots. No
    "Compatibility": the module replaces no earlier plug-in. */
std::string moduleInfoJson (const ModuleInfo& info);

} // namespace moduleinfo
} // namespace velune
