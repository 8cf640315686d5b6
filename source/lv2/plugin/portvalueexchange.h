// The control port values that the processor's parameters went with, shared
// between the host's threads without a lock. The audio side (run, activate)
// keeps the values it has applied and publishes them after every block; the
// state side (save, restore, which LV2 lets run beside run) reads them for a
// save and posts the values of a restored state, which the audio side takes
// before its next block. A restore posted but not yet taken is what a save
// writes, as the processor does with its own state.
#pragma once

#include "lv2ports.h"
#include "triplebuffer.h"

#include <cstdint>

namespace velune {
namespace lv2 {

class PortValueExchange
{
public:
	explicit PortValueExchange (const ControlPortValues& initial)
	{
		publishApplied (initial);
	}

	//--- state side ----------------------------------------------------------
	void postRestored (const ControlPortValues& ports)
	{
		lastRestoreSent = ports;
		Numbered& slot = restored.writeSlot ();
		slot.ports = ports;
		slot.number = ++restoresSent;
		restored.publish ();
	}
	ControlPortValues forSave ()
	{
		applied.fetch ();
		const Numbered& snapshot = applied.readSlot ();
		return snapshot.number == restoresSent ? snapshot.ports : lastRestoreSent;
	}

	//--- audio side ----------------------------------------------------------
	/** The newest restored values, if a restore arrived since the last call. */
	bool takeRestored (ControlPortValues& ports)
	{
		if (!restored.fetch ())
			return false;
		ports = restored.readSlot ().ports;
		lastRestoreTaken = restored.readSlot ().number;
		return true;
	}
	void publishApplied (const ControlPortValues& ports)
	{
		Numbered& slot = applied.writeSlot ();
		slot.ports = ports;
		slot.number = lastRestoreTaken;
		applied.publish ();
	}

private:
	struct Numbered
	{
		ControlPortValues ports;
		uint32_t number = 0;
	};

	Steinberg::Vst::TripleBuffer<Numbered> restored; // state -> audio
	Steinberg::Vst::TripleBuffer<Numbered> applied;  // audio -> state
	uint32_t restoresSent = 0;                        // state side
	ControlPortValues lastRestoreSent {};             // state side
	uint32_t lastRestoreTaken = 0;                    // audio side
};

} // namespace lv2
} // namespace velune
