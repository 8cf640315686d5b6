#include "clapevents.h"

#include <algorithm>
#include <cstring>

namespace velune {
namespace testing {

InputEventList::InputEventList ()
{
	object.context = this;
	object.size = [] (const clap::InputEvents* list) {
		return static_cast<uint32_t> (static_cast<const InputEventList*> (list->context)->events.size ());
	};
	object.get = [] (const clap::InputEvents* list, uint32_t index) -> const clap::EventHeader* {
		const auto& events = static_cast<const InputEventList*> (list->context)->events;
		return index < events.size () ? reinterpret_cast<const clap::EventHeader*> (events[index].bytes) : nullptr;
	};
}

void InputEventList::addValue (uint32_t time, clap::Id id, double value)
{
	const clap::ParamValueEvent event {{sizeof (clap::ParamValueEvent), time, clap::kCoreEventSpace,
	                                    clap::kEventParamValue, 0},
	                                   id, nullptr, -1, -1, -1, -1, value};
	add (event.header);
}

void InputEventList::add (const clap::EventHeader& event)
{
	Stored stored {};
	std::memcpy (stored.bytes, &event, std::min<size_t> (event.size, kMaxEventSize));
	events.push_back (stored);
}

OutputEventList::OutputEventList ()
{
	object.context = this;
	object.tryPush = [] (const clap::OutputEvents* list, const clap::EventHeader* header) {
		auto& self = *static_cast<OutputEventList*> (list->context);
		if (!header || header->spaceId != clap::kCoreEventSpace)
			++self.unexpected;
		else if (header->type == clap::kEventParamValue && header->size == sizeof (clap::ParamValueEvent))
		{
			const auto* event = reinterpret_cast<const clap::ParamValueEvent*> (header);
			self.events.push_back ({header->type, header->time, event->paramId, event->value});
		}
		else if ((header->type == clap::kEventParamGestureBegin || header->type == clap::kEventParamGestureEnd) &&
		         header->size == sizeof (clap::ParamGestureEvent))
		{
			const auto* event = reinterpret_cast<const clap::ParamGestureEvent*> (header);
			self.events.push_back ({header->type, header->time, event->paramId, 0.0});
		}
		else
			++self.unexpected;
		return true;
	};
}

} // namespace testing
} // namespace velune
