#include "clapdescriptor.h"

#include "plugvendor.h"
#include "plugversion.h"

namespace velune {
namespace clapadapter {

const clap::PluginDescriptor& pluginDescriptor ()
{
	static const char* const kFeatures[] = {clap::kFeatureAudioEffect, clap::kFeatureReverb,
	                                        clap::kFeatureStereo, nullptr};
	static const clap::PluginDescriptor kDescriptor {
	    clap::kVersion,
	    kPluginId,
	    Steinberg::Vst::kPlugName,
	    Steinberg::Vst::kPlugVendor,
	    Steinberg::Vst::kPlugVendorUrl,
	    "",
	    "",
	    Steinberg::Vst::kPlugVersionShortStr,
	    "A stereo reverse reverb: the reverberation swells through the reverb time and then "
	    "stops abruptly",
	    kFeatures};
	return kDescriptor;
}

} // namespace clapadapter
} // namespace velune
