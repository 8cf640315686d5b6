// Any bytes as a component state: the processor's setState and getState
// (inactive and active) and the controller's setComponentState. A state that
// is read is written back byte for byte, except the leading word (written 0)
// and the flags (written 1 or 0); one that is not read changes nothing.
#include "fuzzcheck.h"

#include "plugcontroller.h"
#include "plugparamblock.h"
#include "plugprocessor.h"

#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::vector<uint8_t> savedState (IComponent& component)
{
	auto stream = owned (new MemoryStream);
	FUZZ_CHECK (component.getState (stream) == kResultOk);
	FUZZ_CHECK (stream->getSize () == kPlugStateSize);
	const auto* bytes = reinterpret_cast<const uint8_t*> (stream->getData ());
	return {bytes, bytes + kPlugStateSize};
}

/** What a state read from `input` is written back as. */
std::vector<uint8_t> normalisedState (const uint8_t* input)
{
	std::vector<uint8_t> expected (input, input + kPlugStateSize);
	auto flagWord = [&] (size_t offset) {
		int32 word = 0;
		std::memcpy (&word, input + offset, sizeof (word));
		const uint8_t normalised[4] = {static_cast<uint8_t> (word > 0 ? 1 : 0), 0, 0, 0};
		std::memcpy (expected.data () + offset, normalised, sizeof (normalised));
	};
	std::fill_n (expected.begin (), 8, uint8_t (0));
	flagWord (8);
	for (size_t offset = 108; offset < kPlugStateSize; offset += 4)
		flagWord (offset);
	return expected;
}

struct Fixture
{
	Fixture ()
	{
		FUZZ_CHECK (inactive->initialize (nullptr) == kResultOk);
		FUZZ_CHECK (active->initialize (nullptr) == kResultOk);
		FUZZ_CHECK (active->setActive (true) == kResultOk);
		FUZZ_CHECK (controller->initialize (nullptr) == kResultOk);
	}
	IPtr<PlugProcessor> inactive = owned (new PlugProcessor);
	IPtr<PlugProcessor> active = owned (new PlugProcessor);
	IPtr<PlugController> controller = owned (new PlugController);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	static Fixture fixture;
	auto inputStream = [&] {
		return owned (new MemoryStream (const_cast<uint8_t*> (data), static_cast<TSize> (size)));
	};
	const bool whole = size >= static_cast<size_t> (kPlugStateSize);

	for (IComponent* processor : {static_cast<IComponent*> (fixture.inactive), static_cast<IComponent*> (fixture.active)})
	{
		const std::vector<uint8_t> before = savedState (*processor);
		const tresult result = processor->setState (inputStream ());
		FUZZ_CHECK ((result == kResultOk) == whole);
		FUZZ_CHECK (savedState (*processor) == (whole ? normalisedState (data) : before));
	}

	std::vector<ParamValue> shown;
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		shown.push_back (fixture.controller->getParamNormalized (tag));
	const tresult result = fixture.controller->setComponentState (inputStream ());
	FUZZ_CHECK ((result == kResultOk) == whole);
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
	{
		const ParamValue value = fixture.controller->getParamNormalized (tag);
		FUZZ_CHECK (value >= 0.0 && value <= 1.0);
		if (!whole)
			FUZZ_CHECK (value == shown[tag]);
	}
	return 0;
}
