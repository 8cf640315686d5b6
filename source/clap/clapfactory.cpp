#include "clapfactory.h"

#include "clapbridge.h"
#include "clapdescriptor.h"

#include <cstring>

namespace velune {
namespace clapadapter {

const clap::PluginFactory& pluginFactory ()
{
	static const clap::PluginFactory kFactory {
	    [] (const clap::PluginFactory*) { return 1u; },
	    [] (const clap::PluginFactory*, uint32_t index) {
		    return index == 0 ? &pluginDescriptor () : nullptr;
	    },
	    [] (const clap::PluginFactory*, const clap::Host* host, const char* pluginId) -> const clap::Plugin* {
		    if (!host || !clap::isCompatible (host->clapVersion) || !pluginId ||
		        std::strcmp (pluginId, kPluginId) != 0)
			    return nullptr;
		    return createPlugin (*host);
	    }};
	return kFactory;
}

} // namespace clapadapter
} // namespace velune
