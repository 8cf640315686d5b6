// The CLAP plug-in driven by the bytes, through the format's own functions as a host calls
// them: a state of any bytes loaded through a stream that hands them over in pieces of any
// size (while stopped and while processing), and blocks and flushes with event lists of
// any events: any type, space, size and time, parameter values of any double for any id.
// A state is taken exactly when it has the state's size and then saves back as the
// processor writes it; one that is not taken changes nothing. Every value the host reads
// stays within 0..1, the plug-in sends no events of its own (it has no editor here), and
// for finite input the output stays finite.
#include "fuzzcheck.h"

#include "clapabi.h"
#include "clapfactory.h"
#include "plugparamblock.h"
#include "plugparams.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Steinberg::Vst::kNumPlugParams;
using Steinberg::Vst::kPlugStateSize;

constexpr uint32_t kMaxFrames = 256;
// Small enough to keep a session fast under the sanitizers.
constexpr int kMaxBlocks = 24;

double anyDouble (FuzzedDataProvider& input)
{
	const uint64_t bits = input.ConsumeIntegral<uint64_t> ();
	double value = 0.;
	std::memcpy (&value, &bits, sizeof (value));
	return value;
}

/** A host with no extensions: every call is the right thread's. */
const clap::Host kHost {clap::kVersion, nullptr, "fuzz", "", "", "",
                        [] (const clap::Host*, const char*) -> const void* { return nullptr; },
                        [] (const clap::Host*) {}, [] (const clap::Host*) {}, [] (const clap::Host*) {}};

/** The bytes of a stream, handed over in pieces whose sizes the input picks. */
struct PiecewiseStream
{
	std::string bytes;
	std::vector<size_t> pieces;
	size_t position = 0;
	size_t piece = 0;
	clap::IStream stream {this, [] (const clap::IStream* self, void* buffer, uint64_t size) -> int64_t {
		                      auto& in = *static_cast<PiecewiseStream*> (self->context);
		                      size_t count = in.bytes.size () - in.position;
		                      if (in.piece < in.pieces.size ())
			                      count = std::min (count, in.pieces[in.piece++]);
		                      count = std::min<size_t> (count, size);
		                      std::memcpy (buffer, in.bytes.data () + in.position, count);
		                      in.position += count;
		                      return static_cast<int64_t> (count);
	                      }};
};

std::string save (const clap::Plugin* plugin, const clap::PluginState& state)
{
	std::string bytes;
	clap::OStream out {&bytes, [] (const clap::OStream* self, const void* buffer, uint64_t size) -> int64_t {
		                   static_cast<std::string*> (self->context)->append (static_cast<const char*> (buffer), size);
		                   return static_cast<int64_t> (size);
	                   }};
	FUZZ_CHECK (state.save (plugin, &out));
	FUZZ_CHECK (bytes.size () == static_cast<size_t> (kPlugStateSize));
	return bytes;
}

void loadState (FuzzedDataProvider& input, const clap::Plugin* plugin, const clap::PluginState& state)
{
	const std::string before = save (plugin, state);
	PiecewiseStream in;
	in.bytes = input.ConsumeBool () ? input.ConsumeBytesAsString (kPlugStateSize)
	                                : input.ConsumeBytesAsString (input.ConsumeIntegralInRange (0, 200));
	for (int count = input.ConsumeIntegralInRange (0, 4); count > 0; --count)
		in.pieces.push_back (input.ConsumeIntegralInRange<size_t> (1, 64));
	const bool loaded = state.load (plugin, &in.stream);
	FUZZ_CHECK (loaded == (in.bytes.size () == static_cast<size_t> (kPlugStateSize)));
	const std::string after = save (plugin, state);
	if (!loaded)
		FUZZ_CHECK (after == before);
	else
	{
		// the processor's own writing of it: read back, it writes itself again
		PiecewiseStream again;
		again.bytes = after;
		FUZZ_CHECK (state.load (plugin, &again.stream));
		FUZZ_CHECK (save (plugin, state) == after);
	}
}

/** Events of any kind: stored 128 bytes each, with any size, space, type and time. */
struct EventList
{
	struct alignas (8) Stored
	{
		unsigned char bytes[128];
	};
	std::vector<Stored> events;
	clap::InputEvents list {this,
	                        [] (const clap::InputEvents* self) {
		                        return static_cast<uint32_t> (static_cast<EventList*> (self->context)->events.size ());
	                        },
	                        [] (const clap::InputEvents* self, uint32_t index) -> const clap::EventHeader* {
		                        auto& events = static_cast<EventList*> (self->context)->events;
		                        return index < events.size () ? reinterpret_cast<const clap::EventHeader*> (events[index].bytes)
		                                                      : nullptr;
	                        }};

	void fill (FuzzedDataProvider& input)
	{
		events.assign (static_cast<size_t> (input.ConsumeIntegralInRange (0, 8)), Stored {});
		for (Stored& stored : events)
		{
			clap::ParamValueEvent event {};
			event.header.size = input.ConsumeBool () ? sizeof (clap::ParamValueEvent)
			                                         : input.ConsumeIntegralInRange<uint32_t> (0, sizeof stored.bytes);
			event.header.time = input.ConsumeBool () ? input.ConsumeIntegralInRange<uint32_t> (0, kMaxFrames)
			                                         : input.ConsumeIntegral<uint32_t> ();
			event.header.spaceId = input.ConsumeBool () ? clap::kCoreEventSpace : input.ConsumeIntegral<uint16_t> ();
			event.header.type = input.ConsumeBool () ? clap::kEventParamValue : input.ConsumeIntegralInRange<uint16_t> (0, 12);
			event.header.flags = input.ConsumeIntegral<uint32_t> ();
			event.paramId = input.ConsumeBool () ? input.ConsumeIntegralInRange<uint32_t> (0, kNumPlugParams)
			                                     : input.ConsumeIntegral<uint32_t> ();
			event.value = input.ConsumeBool () ? input.ConsumeProbability<double> () : anyDouble (input);
			std::memcpy (stored.bytes, &event, sizeof event);
		}
	}
};

/** What the plug-in sends: nothing, here. */
int sentEvents = 0;
const clap::OutputEvents kOut {nullptr, [] (const clap::OutputEvents*, const clap::EventHeader*) {
	                               ++sentEvents;
	                               return true;
                               }};

void checkValues (const clap::Plugin* plugin, const clap::PluginParams& params)
{
	for (clap::Id id = 0; id < kNumPlugParams; ++id)
	{
		double value = -1.;
		FUZZ_CHECK (params.getValue (plugin, id, &value));
		FUZZ_CHECK (value >= 0. && value <= 1.);
	}
	FUZZ_CHECK (sentEvents == 0);
}

template <typename Sample>
void runBlocks (FuzzedDataProvider& input, const clap::Plugin* plugin, const clap::PluginParams& params,
                const clap::PluginState& state)
{
	std::vector<Sample> store[4];
	for (auto& channel : store)
		channel.assign (kMaxFrames, Sample (0));
	Sample* inputs[2] = {store[0].data (), store[1].data ()};
	const bool inPlace = input.ConsumeBool ();
	Sample* outputs[2] = {inPlace ? inputs[0] : store[2].data (), inPlace ? inputs[1] : store[3].data ()};
	clap::AudioBuffer in {}, out {};
	in.channelCount = out.channelCount = 2;
	if constexpr (sizeof (Sample) == sizeof (double))
	{
		in.data64 = inputs;
		out.data64 = outputs;
	}
	else
	{
		in.data32 = inputs;
		out.data32 = outputs;
	}
	EventList events;
	uint32_t noise = input.ConsumeIntegral<uint32_t> ();
	for (int block = 0; block < kMaxBlocks && input.remaining_bytes () > 0; ++block)
	{
		switch (input.ConsumeIntegralInRange (0, 3))
		{
			case 0:
			case 1:
			{
				const uint32_t frames = input.ConsumeIntegralInRange<uint32_t> (0, kMaxFrames);
				const double level = input.ConsumeBool () ? std::pow (10., input.ConsumeIntegralInRange (-30, 6)) : 0.;
				for (int channel = 0; channel < 2; ++channel)
					for (uint32_t n = 0; n < frames; ++n)
					{
						noise = noise * 1664525u + 1013904223u;
						inputs[channel][n] = static_cast<Sample> (level * (noise / 4294967296. - 0.5));
					}
				events.fill (input);
				const clap::Process process {-1, frames, nullptr, &in, &out, 1, 1, &events.list, &kOut};
				FUZZ_CHECK (plugin->process (plugin, &process) == clap::kProcessContinue);
				for (int channel = 0; channel < 2; ++channel)
					for (uint32_t n = 0; n < frames; ++n)
						FUZZ_CHECK (std::isfinite (outputs[channel][n]));
				break;
			}
			case 2:
				events.fill (input);
				params.flush (plugin, &events.list, &kOut);
				break;
			default:
				loadState (input, plugin, state);
				break;
		}
		checkValues (plugin, params);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	FuzzedDataProvider input (data, size);
	sentEvents = 0;
	const clap::PluginFactory& factory = velune::clapadapter::pluginFactory ();
	const clap::Plugin* plugin =
	    factory.createPlugin (&factory, &kHost, factory.getPluginDescriptor (&factory, 0)->id);
	FUZZ_CHECK (plugin && plugin->init (plugin));
	const auto* params = static_cast<const clap::PluginParams*> (plugin->getExtension (plugin, clap::kExtParams));
	const auto* state = static_cast<const clap::PluginState*> (plugin->getExtension (plugin, clap::kExtState));
	FUZZ_CHECK (params && state);

	// stopped: a state, a flush
	loadState (input, plugin, *state);
	EventList events;
	events.fill (input);
	params->flush (plugin, &events.list, &kOut);
	checkValues (plugin, *params);

	// processing
	const double rates[] = {8000., 44100., 48000.};
	FUZZ_CHECK (plugin->activate (plugin, input.PickValueInArray (rates), 1, kMaxFrames));
	FUZZ_CHECK (plugin->startProcessing (plugin));
	if (input.ConsumeBool ())
		runBlocks<double> (input, plugin, *params, *state);
	else
		runBlocks<float> (input, plugin, *params, *state);
	plugin->stopProcessing (plugin);
	plugin->deactivate (plugin);
	checkValues (plugin, *params);
	plugin->destroy (plugin);
	return 0;
}
