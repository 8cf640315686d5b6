#include "parametervalues.h"

namespace velune {
namespace clapadapter {

static_assert (kNumPlugParams <= 32, "one bit per parameter");
static_assert (std::atomic<ParamValue>::is_always_lock_free, "values shared with the audio thread");

ParameterValues::ParameterValues ()
{
	for (const auto& definition : Steinberg::Vst::kPlugParams)
		values[definition.tag].store (definition.defaultNormalized, std::memory_order_relaxed);
}

void ParameterValues::setFromHost (ParamID id, ParamValue value)
{
	values[id].store (value, std::memory_order_release);
	hostChanges.fetch_or (bitOf (id), std::memory_order_acq_rel);
}

void ParameterValues::setFromEditor (ParamID id, ParamValue value)
{
	values[id].store (value, std::memory_order_release);
	editorChanges.fetch_or (bitOf (id), std::memory_order_acq_rel);
}

void ParameterValues::setDirect (ParamID id, ParamValue value)
{
	editorChanges.fetch_and (~bitOf (id), std::memory_order_acq_rel);
	values[id].store (value, std::memory_order_release);
}

} // namespace clapadapter
} // namespace velune
