// Event lists of the test host: the events of a block for the plug-in, and a record of the
// events the plug-in sends.
#pragma once

#include "clapabi.h"

#include <cstdint>
#include <vector>

namespace velune {
namespace testing {

class InputEventList
{
public:
	InputEventList ();
	/** A parameter value event; events must be added in time order. */
	void addValue (uint32_t time, clap::Id id, double value);
	/** Any event, copied (at most kMaxEventSize bytes). */
	void add (const clap::EventHeader& event);
	void clear () { events.clear (); }
	size_t size () const { return events.size (); }
	const clap::InputEvents* list () const { return &object; }

	static constexpr size_t kMaxEventSize = 128;

private:
	struct alignas (8) Stored
	{
		unsigned char bytes[kMaxEventSize];
	};
	std::vector<Stored> events;
	clap::InputEvents object;
};

/** An event the plug-in sent: a parameter value or a gesture's begin or end. */
struct OutputEvent
{
	uint16_t type;
	uint32_t time;
	clap::Id id;
	double value;  // of a value event

	bool operator== (const OutputEvent& other) const
	{
		return type == other.type && time == other.time && id == other.id && value == other.value;
	}
};

class OutputEventList
{
public:
	OutputEventList ();
	const clap::OutputEvents* list () const { return &object; }
	std::vector<OutputEvent> events;
	/** Events of another kind or space than these, or of a wrong size. */
	int unexpected = 0;

private:
	clap::OutputEvents object;
};

} // namespace testing
} // namespace velune
