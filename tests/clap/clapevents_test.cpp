// The host's parameter events as the plug-in takes them: limited as the VST 3 controller
// limits typed values (NaN refused, 0..1, Bypass stepped), flushed without audio whether
// the plug-in is active or not, and followed by get_value, the saved state, the tail and
// the controller (through the host's main-thread callback).
#include "clapfixture.h"

#include "parameterchanges.h"
#include "plugparams.h"
#include "processbuffers.h"

#include <limits>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg::Vst;

class ClapEvents : public ClapModuleTest
{
protected:
	void SetUp () override
	{
		ClapModuleTest::SetUp ();
		ASSERT_TRUE (instance.isReady ());
	}

	ClapTestHost host;
	ClapInstance instance {*module, host};
	InputEventList in;
	OutputEventList out;
};

TEST_F (ClapEvents, ValuesAreLimitedAsTheControllerLimitsThem)
{
	struct Case
	{
		const char* name;
		ParamID id;
		double sent;
		double taken;
	};
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const Case cases[] = {
	    {"in range", kMixId, 0.25, 0.25},
	    {"above", kMixId, 1.5, 1.0},
	    {"below", kLevelId, -0.2, 0.0},
	    {"infinite", kDiffusionId, std::numeric_limits<double>::infinity (), 1.0},
	    {"NaN: refused", kRvbTimeId, nan, kPlugParams[kRvbTimeId].defaultNormalized},
	    {"a stepped value's integer part", kBypassId, 0.7, 0.0},
	    {"stepped, on", kBypassId, 1.0, 1.0},
	};
	for (bool active : {false, true})
	{
		SCOPED_TRACE (active ? "flushed while active" : "flushed while stopped");
		if (active)
			ASSERT_TRUE (instance.activate (48000.0, 128));
		for (const Case& test : cases)
		{
			SCOPED_TRACE (test.name);
			in.clear ();
			in.addValue (0, test.id, test.sent);
			in.addValue (0, kNumPlugParams + 3, 0.5);  // no such parameter
			instance.flush (in, out);
			EXPECT_EQ (instance.value (test.id), test.taken);
		}
	}
	EXPECT_TRUE (out.events.empty ());
	EXPECT_TRUE (host.threadViolations ().empty ());
}

TEST_F (ClapEvents, AFlushWhileStoppedIsInTheStateAndTheStartOfProcessing)
{
	in.addValue (0, kMixId, 1.0);
	in.addValue (0, kRvbTimeId, 0.8);
	instance.flush (in, out);
	const std::string flushed = instance.saveState ();

	ClapTestHost otherHost;
	ClapInstance other (*module, otherHost);
	ASSERT_NE (flushed, other.saveState ());
	ASSERT_TRUE (other.loadState (flushed));
	EXPECT_EQ (other.saveState (), flushed);
	EXPECT_EQ (other.value (kMixId), 1.0);
	EXPECT_EQ (other.value (kRvbTimeId), 0.8);

	// both start on those values: the same sound from the first frame
	ClapBuffers<double> buffers (256), otherBuffers (256);
	ASSERT_TRUE (instance.activate (48000.0, 256));
	ASSERT_TRUE (other.activate (48000.0, 256));
	ASSERT_TRUE (instance.startProcessing ());
	ASSERT_TRUE (other.startProcessing ());
	in.clear ();
	for (int block = 0; block < 40; ++block)
	{
		buffers.input (0)[0] = buffers.input (1)[0] = otherBuffers.input (0)[0] = otherBuffers.input (1)[0] = 1.0;
		ASSERT_EQ (instance.process (buffers, 256, in, out), clap::kProcessContinue);
		ASSERT_EQ (other.process (otherBuffers, 256, in, out), clap::kProcessContinue);
		for (uint32_t n = 0; n < 256; ++n)
			ASSERT_EQ (buffers.output (0)[n], otherBuffers.output (0)[n]) << block << ", " << n;
	}
}

TEST_F (ClapEvents, TheTailFollowsRvbTimeAndTheHostHearsOfItOnTheAudioThread)
{
	const auto* tail = instance.extension<clap::PluginTail> (clap::kExtTail);
	ASSERT_NE (tail, nullptr);
	ASSERT_TRUE (instance.activate (48000.0, 128));
	ASSERT_TRUE (instance.startProcessing ());
	ClapBuffers<float> buffers (128);
	in.addValue (64, kRvbTimeId, 1.0);
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	EXPECT_EQ (host.tailChanges, 1);
	in.clear ();
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	EXPECT_EQ (host.tailChanges, 1) << "only when it changes";

	Vst3Plugin vst3;
	Steinberg::Vst::ProcessSetup setup {Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 128, 48000.0};
	ASSERT_EQ (vst3->setupStereo (setup), Steinberg::kResultOk);
	const uint32_t shortest = vst3->processor ()->getTailSamples ();
	ASSERT_EQ (vst3->activate (), Steinberg::kResultOk);
	hostkit::ParameterChanges changes;
	changes.addPoint (kRvbTimeId, 64, 1.0);
	hostkit::StereoProcessBuffers<float> vst3Buffers (128);
	ASSERT_EQ (vst3->processor ()->process (vst3Buffers.prepare (128, &changes)), Steinberg::kResultOk);
	EXPECT_EQ (tail->get (instance.plugin ()), vst3->processor ()->getTailSamples ());
	EXPECT_GT (tail->get (instance.plugin ()), shortest + 40000) << "1.2 s instead of 0.35 s";
	EXPECT_TRUE (host.threadViolations ().empty ());
}

TEST_F (ClapEvents, TheHostsChangesAskForOneMainThreadCallbackAtATime)
{
	ASSERT_TRUE (instance.activate (48000.0, 128));
	ASSERT_TRUE (instance.startProcessing ());
	ClapBuffers<float> buffers (128);
	in.addValue (3, kLevelId, 0.5);
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	in.clear ();
	in.addValue (5, kMixId, 0.125);
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	EXPECT_EQ (host.callbackRequests, 1) << "one request until the host calls back";
	EXPECT_EQ (instance.value (kLevelId), 0.5);
	EXPECT_EQ (instance.value (kMixId), 0.125);
	host.runOnce (0);  // the host calls back: the controller takes the values
	in.clear ();
	in.addValue (0, kMixId, 0.5);
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	EXPECT_EQ (host.callbackRequests, 2) << "a new request once the host called back";
	in.clear ();
	ASSERT_EQ (instance.process (buffers, 128, in, out), clap::kProcessContinue);
	EXPECT_EQ (host.callbackRequests, 2) << "none without a change";
	EXPECT_TRUE (host.threadViolations ().empty ());
}

} // namespace
} // namespace testing
} // namespace velune
