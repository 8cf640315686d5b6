// The state: the processor's 124-byte component state, so a state moves between the VST 3
// and the CLAP plug-in unchanged, through host streams that move any number of bytes a
// call. A state that is cut short, longer, or unreadable is refused and changes nothing.
#include "clapfixture.h"
#include "clapstreams.h"

#include "parameterchanges.h"
#include "plugparamblock.h"
#include "plugparams.h"
#include "processbuffers.h"

#include "public.sdk/source/common/memorystream.h"

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::string vst3State (IComponent& component)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (component.getState (stream), kResultOk);
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

tresult setVst3State (IComponent& component, const std::string& bytes)
{
	auto stream = owned (new MemoryStream);
	stream->write (const_cast<char*> (bytes.data ()), static_cast<int32> (bytes.size ()), nullptr);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return component.setState (stream);
}

class ClapState : public ClapModuleTest
{
protected:
	void SetUp () override
	{
		ClapModuleTest::SetUp ();
		ASSERT_TRUE (instance.isReady ());
		state = instance.extension<clap::PluginState> (clap::kExtState);
		ASSERT_NE (state, nullptr);
		ProcessSetup setup {kRealtime, kSample32, 512, 48000.0};
		ASSERT_EQ (vst3->setupStereo (setup), kResultOk);
	}
	/** The VST 3 processor's state with every parameter changed, as a host's automation
	    leaves it. */
	std::string changedVst3State ()
	{
		EXPECT_EQ (vst3->activate (), kResultOk);
		hostkit::ParameterChanges changes;
		const ParamValue values[kNumPlugParams] = {1.0, 0.3, 0.9, 0.125, 0.6, 0.45, 0.2};
		for (ParamID id = 0; id < kNumPlugParams; ++id)
			changes.addPoint (id, 0, values[id]);
		hostkit::StereoProcessBuffers<float> buffers (64);
		EXPECT_EQ (vst3->processor ()->process (buffers.prepare (64, &changes)), kResultOk);
		EXPECT_EQ (vst3->deactivate (), kResultOk);
		return vst3State (*vst3->component ());
	}

	ClapTestHost host;
	ClapInstance instance {*module, host};
	const clap::PluginState* state = nullptr;
	Vst3Plugin vst3;
};

TEST_F (ClapState, AVst3StateLoadsIntoClapAndBackWithTheSameBytes)
{
	const std::string saved = changedVst3State ();
	ASSERT_EQ (saved.size (), static_cast<size_t> (kPlugStateSize));
	// a host that hands over a byte at a time, and one that takes three at a time
	BytesIStream in (saved, 1);
	ASSERT_TRUE (state->load (instance.plugin (), in.stream ()));
	EXPECT_EQ (host.rescans, std::vector<uint32_t> {clap::kParamRescanValues}) << "the host reads the values again";
	BytesOStream out (3);
	ASSERT_TRUE (state->save (instance.plugin (), out.stream ()));
	EXPECT_EQ (out.bytes, saved);
	EXPECT_EQ (instance.value (kBypassId), 1.0);
	EXPECT_EQ (instance.value (kMixId), 0.9);
	EXPECT_EQ (instance.value (kLPCutId), 0.2);
	EXPECT_EQ (instance.value (kPredelayId), 0.125);

	// and a state saved by CLAP, after values of its own, into a new VST 3 instance
	ASSERT_TRUE (instance.activate (44100.0, 256));
	InputEventList events;
	events.addValue (0, kLevelId, 0.125);
	events.addValue (0, kBypassId, 0.0);
	OutputEventList sent;
	instance.flush (events, sent);
	const std::string clapSaved = instance.saveState ();
	ASSERT_EQ (clapSaved.size (), static_cast<size_t> (kPlugStateSize));
	Vst3Plugin other;
	ASSERT_EQ (setVst3State (*other->component (), clapSaved), kResultOk);
	EXPECT_EQ (vst3State (*other->component ()), clapSaved);
}

TEST_F (ClapState, AStateCutShortLongerOrUnreadableIsRefusedAndChangesNothing)
{
	const std::string good = changedVst3State ();
	for (bool active : {false, true})
	{
		SCOPED_TRACE (active ? "active" : "not active");
		if (active)
		{
			ASSERT_TRUE (instance.activate (48000.0, 256));
			ASSERT_TRUE (instance.startProcessing ());
		}
		const std::string before = instance.saveState ();
		ASSERT_EQ (before.size (), static_cast<size_t> (kPlugStateSize));
		struct Case
		{
			const char* name;
			std::string bytes;
			size_t failAt;
		};
		const Case cases[] = {
		    {"empty", "", std::string::npos},
		    {"one byte short", good.substr (0, good.size () - 1), std::string::npos},
		    {"one byte more", good + "x", std::string::npos},
		    {"another plug-in's", std::string (4096, '\x7f'), std::string::npos},
		    {"a read error part way", good, 60},
		};
		for (const Case& test : cases)
		{
			SCOPED_TRACE (test.name);
			BytesIStream in (test.bytes, 16, test.failAt);
			EXPECT_FALSE (state->load (instance.plugin (), in.stream ()));
			EXPECT_EQ (instance.saveState (), before);
			for (ParamID id = 0; id < kNumPlugParams; ++id)
				EXPECT_EQ (instance.value (id), kPlugParams[id].defaultNormalized) << id;
		}
		EXPECT_TRUE (host.rescans.empty ());
		BytesOStream failing (8, 50);
		EXPECT_FALSE (state->save (instance.plugin (), failing.stream ())) << "a write error is a failed save";
		BytesOStream refusing (0);
		EXPECT_FALSE (state->save (instance.plugin (), refusing.stream ())) << "a stream that takes nothing";
	}
}

TEST_F (ClapState, AStateLoadedWhileProcessingIsWhatTheNextBlocksPlayAndSave)
{
	const std::string saved = changedVst3State ();
	ASSERT_TRUE (instance.activate (48000.0, 256));
	ASSERT_TRUE (instance.startProcessing ());
	ClapBuffers<float> buffers (256);
	InputEventList none;
	OutputEventList sent;
	ASSERT_EQ (instance.process (buffers, 256, none, sent), clap::kProcessContinue);
	ASSERT_TRUE (instance.loadState (saved));
	EXPECT_EQ (instance.saveState (), saved) << "saved before the audio thread took it";
	ASSERT_EQ (instance.process (buffers, 256, none, sent), clap::kProcessContinue);
	EXPECT_EQ (instance.saveState (), saved);
	for (uint32_t n = 0; n < 256; ++n)
	{
		buffers.input (0)[n] = buffers.input (1)[n] = 0.25f;
	}
	ASSERT_EQ (instance.process (buffers, 256, none, sent), clap::kProcessContinue);
	EXPECT_EQ (buffers.output (0)[10], 0.25f) << "Bypass from the state passes the input";
	EXPECT_TRUE (host.threadViolations ().empty ());
}

} // namespace
} // namespace testing
} // namespace velune
