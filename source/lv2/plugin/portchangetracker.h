// Which control port values are news for the processor. A port's value is
// sent when it differs from the value last applied. After a restore the
// applied values are those the restored state went with, and a port that
// still holds the value it had before the restore is not sent until it
// changes: whether the host writes its saved port values before or after
// restoring the state, the state's exact values stay in place. A port the
// host has set to another value since the last block wins, as does any port
// changed later.
#pragma once

#include "lv2ports.h"

namespace velune {
namespace lv2 {

class PortChangeTracker
{
public:
	explicit PortChangeTracker (const ControlPortValues& initial) : applied (initial) {}

	const ControlPortValues& appliedValues () const { return applied; }

	/** The values of a restored state; `ports` are the connected ports (null: unconnected). */
	void adoptRestored (const ControlPortValues& restored, const float* const ports[])
	{
		for (uint32_t port = 0; port < kNumControlPorts; ++port)
		{
			const bool untouched = ports[port] && *ports[port] == applied.values[port];
			stale[port] = untouched && *ports[port] != restored.values[port];
			if (stale[port])
				staleValues.values[port] = *ports[port];
		}
		applied = restored;
	}

	/** True, recording it as applied, when `value` is news for the port. */
	bool take (uint32_t port, float value)
	{
		if (value == applied.values[port])
		{
			stale[port] = false;
			return false;
		}
		if (stale[port])
		{
			if (value == staleValues.values[port])
				return false;
			stale[port] = false;
		}
		applied.values[port] = value;
		return true;
	}

private:
	ControlPortValues applied;
	ControlPortValues staleValues {};
	bool stale[kNumControlPorts] {};
};

} // namespace lv2
} // namespace velune
