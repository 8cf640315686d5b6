#include "savedstate.h"

#include "public.sdk/source/common/memorystream.h"

namespace velune {
namespace hostkit {

using namespace Steinberg;
using namespace Steinberg::Vst;

SavedStateResult applyChangesAsSavedState (IComponent& component, IAudioProcessor& processor,
                                           IParameterChanges& changes, IEditController* controller)
{
	if (component.setActive (true) != kResultOk)
		return SavedStateResult::notActivated;
	processor.setProcessing (true);
	ProcessData flush;
	flush.processMode = kOffline;
	flush.symbolicSampleSize = kSample64;
	flush.inputParameterChanges = &changes;
	const tresult flushed = processor.process (flush);

	IPtr<MemoryStream> state = owned (new MemoryStream);
	const tresult saved = component.getState (state);
	processor.setProcessing (false);
	component.setActive (false);
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	if (flushed != kResultOk || saved != kResultOk || component.setState (state) != kResultOk)
		return SavedStateResult::notTaken;
	if (controller)
	{
		state->seek (0, IBStream::kIBSeekSet, nullptr);
		controller->setComponentState (state);
	}
	return SavedStateResult::applied;
}

} // namespace hostkit
} // namespace velune
