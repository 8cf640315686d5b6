// The parameter values as the CLAP host sees them (what get_value answers), shared
// between the host's main thread and the audio thread without locks: the values the
// processor was last given, which the host's events changed on the audio thread (for the
// controller on the main thread to follow), and which the editor changed on the main
// thread (for the next process call to hand to the processor).
#pragma once

#include "plugparams.h"

#include <atomic>
#include <cstdint>

namespace velune {
namespace clapadapter {

using Steinberg::Vst::kNumPlugParams;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

class ParameterValues
{
public:
	/** Every parameter at its default, as a new processor holds it. */
	ParameterValues ();

	/** [any thread] */
	ParamValue get (ParamID id) const { return values[id].load (std::memory_order_acquire); }

	/** [audio] A value the host's events gave the processor; the controller follows it. */
	void setFromHost (ParamID id, ParamValue value);
	/** [main] The parameters the host changed since the last call. */
	uint32_t takeHostChanges () { return hostChanges.exchange (0, std::memory_order_acq_rel); }

	/** [main] A value the editor set while the processor runs; the processor takes it with
	    the next block. */
	void setFromEditor (ParamID id, ParamValue value);
	/** [audio] The parameters the editor changed since the last call. */
	uint32_t takeEditorChanges () { return editorChanges.exchange (0, std::memory_order_acq_rel); }

	/** [main] A value in place at once, for the controller and the processor alike (a state,
	    or the processor stopped). Edits of the editor not yet taken are dropped. */
	void setDirect (ParamID id, ParamValue value);

private:
	std::atomic<ParamValue> values[kNumPlugParams];
	std::atomic<uint32_t> hostChanges {0};
	std::atomic<uint32_t> editorChanges {0};
};

/** A parameter's bit in a set of changes. */
inline constexpr uint32_t bitOf (ParamID id)
{
	return 1u << id;
}

} // namespace clapadapter
} // namespace velune
