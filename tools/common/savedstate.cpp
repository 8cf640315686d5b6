#include "savedstate.h"

#include "parameterchanges.h"

#include "public.sdk/source/common/memorystream.h"

namespace velune {
namespace tools {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool applyAsSavedState (hostkit::PluginInstance& instance, const std::vector<ParameterValue>& values,
                        std::string& error)
{
	if (instance.activate () != kResultOk)
	{
		error = "the plug-in refused to activate";
		return false;
	}
	hostkit::ParameterChanges changes;
	for (const ParameterValue& value : values)
		changes.addPoint (value.id, 0, value.normalized);
	ProcessData flush;
	flush.processMode = kOffline;
	flush.symbolicSampleSize = kSample64;
	flush.inputParameterChanges = &changes;
	const tresult flushed = instance.processor ()->process (flush);

	IPtr<MemoryStream> state = owned (new MemoryStream);
	const tresult saved = instance.component ()->getState (state);
	instance.deactivate ();
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	if (flushed != kResultOk || saved != kResultOk ||
	    instance.component ()->setState (state) != kResultOk)
	{
		error = "the plug-in did not take the parameter values";
		return false;
	}
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	instance.controller ()->setComponentState (state);
	return true;
}

} // namespace tools
} // namespace velune
