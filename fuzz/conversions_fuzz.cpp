// The controller's conversions with any input: the display text of any
// double (written into a heap block of exactly 128 units, so that
// AddressSanitizer sees any write past it), typed text of any UTF-16 string,
// plain/normalized both ways, setParamNormalized and getParameterInfo with
// any value. No parameter ever holds a value outside 0..1 or NaN, typed text
// reads as a value in 0..1 or not at all, and nothing throws.
#include "fuzzcheck.h"

#include "plugcontroller.h"
#include "plugparams.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

double anyDouble (FuzzedDataProvider& input)
{
	const uint64_t bits = input.ConsumeIntegral<uint64_t> ();
	double value = 0.;
	std::memcpy (&value, &bits, sizeof (value));
	return value;
}

PlugController& controller ()
{
	static IPtr<PlugController> instance = [] {
		auto made = owned (new PlugController);
		FUZZ_CHECK (made->initialize (nullptr) == kResultOk);
		return made;
	}();
	return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	FuzzedDataProvider input (data, size);
	PlugController& editController = controller ();
	// Tag 7 is no parameter's.
	const auto tag = input.ConsumeIntegralInRange<ParamID> (0, kNumPlugParams);
	const double value = anyDouble (input);

	auto text = std::make_unique<TChar[]> (128);
	if (editController.getParamStringByValue (tag, value, text.get ()) == kResultTrue)
		FUZZ_CHECK (std::find (text.get (), text.get () + 128, TChar (0)) != text.get () + 128);

	editController.normalizedParamToPlain (tag, value);
	const ParamValue normalized = editController.plainParamToNormalized (tag, value);
	// The linear mapping takes any value through; the exponential one limits
	// the plain value to its range first.
	if (tag < kNumPlugParams && kPlugParams[tag].mapping == PlugParamMapping::exponential &&
	    !std::isnan (value))
		FUZZ_CHECK (normalized >= 0.0 && normalized <= 1.0);

	editController.setParamNormalized (tag, value);
	const ParamValue held = editController.getParamNormalized (tag);
	FUZZ_CHECK (held >= 0.0 && held <= 1.0);

	ParameterInfo info {};
	editController.getParameterInfo (input.ConsumeIntegral<int32> (), info);

	// The rest is typed text, any UTF-16 units.
	std::vector<TChar> typed;
	while (input.remaining_bytes () >= 2)
		typed.push_back (input.ConsumeIntegral<TChar> ());
	typed.push_back (0);
	ParamValue read = -1.0;
	if (editController.getParamValueByString (tag, typed.data (), read) == kResultTrue)
		FUZZ_CHECK (read >= 0.0 && read <= 1.0);
	return 0;
}
