#include "plugimpulseenvelope.h"

#include "plugprocessor.h"
#include "plugrebuildtiming.h"
#include "processbuffers.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Steinberg {
namespace Vst {

namespace {

constexpr int32 kBlockFrames = 512;
constexpr int32 kSettleFrames =
    static_cast<int32> (kRebuildSettledMs * 0.001 * PlugImpulseEnvelope::kSampleRate + 0.5);

double toDecibels (double energy)
{
	return energy > 0.0 ? std::max (10.0 * std::log10 (energy), PlugImpulseEnvelope::kSilenceDecibels)
	                    : PlugImpulseEnvelope::kSilenceDecibels;
}

} // namespace

bool PlugImpulseEnvelope::shapes (ParamID tag)
{
	return tag != kBypassId && tag != kLevelId && tag != kMixId;
}

PlugImpulseEnvelope::PlugImpulseEnvelope () = default;

PlugImpulseEnvelope::~PlugImpulseEnvelope ()
{
	if (processor)
		processor->terminate ();
}

bool PlugImpulseEnvelope::prepareProcessor ()
{
	if (processor)
		return true;
	IPtr<PlugProcessor> created = owned (new (std::nothrow) PlugProcessor);
	if (!created || created->initialize (nullptr) != kResultOk)
		return false;
	SpeakerArrangement input = SpeakerArr::kStereo;
	SpeakerArrangement output = SpeakerArr::kStereo;
	ProcessSetup setup {kOffline, kSample64, kBlockFrames, kSampleRate};
	if (created->setBusArrangements (&input, 1, &output, 1) != kResultOk ||
	    created->setupProcessing (setup) != kResultOk)
	{
		created->terminate ();
		return false;
	}
	processor = created;
	return true;
}

bool PlugImpulseEnvelope::applySettings (const PlugParamBlock& settings)
{
	PlugParamBlock wetOnly;  // Level 0 dB, no reserved values
	wetOnly.bypass = false;
	wetOnly.mixNorm = 1.0;
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		if (shapes (tag))
			setParamValue (wetOnly, tag, paramValue (settings, tag));

	// The state goes to the inactive processor as a host's saved state does, through a stream
	// on memory of its own (nothing allocated).
	char bytes[kPlugStateSize];
	MemoryStream stream (bytes, sizeof (bytes));
	return writePlugState (wetOnly, &stream) == kResultOk &&
	       stream.seek (0, IBStream::kIBSeekSet, nullptr) == kResultOk &&
	       processor->setState (&stream) == kResultOk;
}

bool PlugImpulseEnvelope::render (const PlugParamBlock& settings, std::vector<double>& decibels)
{
	// Memory first: once active, nothing may fail before the processor is deactivated.
	velune::hostkit::StereoProcessBuffers<double> buffers (kBlockFrames);
	std::vector<double> energies (kWindowCount, 0.0);
	decibels.reserve (energies.size ());
	if (!prepareProcessor () || !applySettings (settings) || processor->setActive (true) != kResultOk)
		return false;

	const int32 totalFrames = kSettleFrames + kWindowCount * kWindowFrames;
	for (int32 position = 0; position < totalFrames; position += kBlockFrames)
	{
		const int32 count = std::min (kBlockFrames, totalFrames - position);
		for (int32 n = 0; n < count; ++n)
			buffers.input (0)[n] = buffers.input (1)[n] = position + n == kSettleFrames ? 1.0 : 0.0;
		processor->process (buffers.prepare (count));
		for (int32 n = 0; n < count; ++n)
		{
			const int32 frame = position + n - kSettleFrames;
			if (frame < 0)
				continue;
			const double left = buffers.output (0)[n];
			const double right = buffers.output (1)[n];
			energies[static_cast<size_t> (frame / kWindowFrames)] += 0.5 * (left * left + right * right);
		}
	}
	processor->setActive (false);

	decibels.resize (energies.size ());
	std::transform (energies.begin (), energies.end (), decibels.begin (), toDecibels);
	return true;
}

} // namespace Vst
} // namespace Steinberg
