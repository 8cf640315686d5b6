#include "paramevents.h"

#include <algorithm>
#include <cmath>

namespace velune {
namespace clapadapter {

using Steinberg::int32;
using Steinberg::Vst::kBypassId;

bool hostValueToNormalized (clap::Id id, double value, ParamValue& normalized)
{
	if (id >= kNumPlugParams || std::isnan (value))
		return false;
	normalized = std::clamp (value, 0.0, 1.0);
	if (id == kBypassId)
		normalized = std::trunc (normalized);
	return true;
}

int takeParameterEvents (const clap::InputEvents* events, uint32_t frames,
                         velune::hostkit::ParameterChanges& changes, ParameterValues& values)
{
	if (!events || !events->size || !events->get)
		return 0;
	const uint32_t count = events->size (events);
	const uint32_t lastFrame = frames > 0 ? frames - 1 : 0;
	int taken = 0;
	for (uint32_t index = 0; index < count; ++index)
	{
		const clap::EventHeader* header = events->get (events, index);
		if (!header || header->spaceId != clap::kCoreEventSpace ||
		    header->type != clap::kEventParamValue || header->size < sizeof (clap::ParamValueEvent))
			continue;
		const auto* event = reinterpret_cast<const clap::ParamValueEvent*> (header);
		ParamValue normalized = 0.0;
		if (!hostValueToNormalized (event->paramId, event->value, normalized))
			continue;
		const auto frame = static_cast<int32> (std::min (header->time, lastFrame));
		changes.addOrReplaceLastPoint (event->paramId, frame, normalized);
		values.setFromHost (event->paramId, normalized);
		++taken;
	}
	return taken;
}

void takeEditorValues (ParameterValues& values, velune::hostkit::ParameterChanges& changes)
{
	const uint32_t changed = values.takeEditorChanges ();
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		if (changed & bitOf (id))
			changes.addOrReplaceLastPoint (id, 0, values.get (id));
}

namespace {

clap::EventHeader headerOf (uint32_t size, uint16_t type)
{
	return {size, 0, clap::kCoreEventSpace, type, 0};
}

} // namespace

void sendEditorEdits (EditQueue& edits, const clap::OutputEvents* events)
{
	Edit edit {};
	while (edits.pop (edit))
	{
		if (!events || !events->tryPush)
			continue;
		if (edit.kind == Edit::Kind::value)
		{
			clap::ParamValueEvent event {headerOf (sizeof (clap::ParamValueEvent), clap::kEventParamValue),
			                             edit.id, nullptr, -1, -1, -1, -1, edit.value};
			events->tryPush (events, &event.header);
		}
		else
		{
			const uint16_t type = edit.kind == Edit::Kind::begin ? clap::kEventParamGestureBegin
			                                                     : clap::kEventParamGestureEnd;
			clap::ParamGestureEvent event {headerOf (sizeof (clap::ParamGestureEvent), type), edit.id};
			events->tryPush (events, &event.header);
		}
	}
}

} // namespace clapadapter
} // namespace velune
