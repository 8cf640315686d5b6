#include "manifest.h"

#include "lv2uris.h"
#include "turtle.h"

#include <sstream>

namespace velune {
namespace lv2 {

std::string describeManifest (const std::vector<std::string>& presetUris)
{
	std::ostringstream text;
	text << kTurtlePrefixes << "\n"
	     << "<" << kPluginUri << ">\n"
	     << "    a lv2:Plugin ;\n"
	     << "    lv2:binary <" << kPluginModule << "> ;\n"
	     << "    rdfs:seeAlso <" << kDescriptionFile << "> .\n";
	for (const std::string& uri : presetUris)
		text << "\n<" << uri << ">\n"
		     << "    a pset:Preset ;\n"
		     << "    lv2:appliesTo <" << kPluginUri << "> ;\n"
		     << "    rdfs:seeAlso <" << kPresetsFile << "> .\n";
	return text.str ();
}

} // namespace lv2
} // namespace velune
