// The format's thread rules: the plug-in calls the host's main-thread functions on the main
// thread and its audio-thread ones on the audio thread; where the host offers thread-check,
// a main-thread call that arrives on another thread is refused and reported to the host's
// log instead of racing the editor or the processor.
#include "clapfixture.h"
#include "clapstreams.h"

#include "plugparamblock.h"
#include "plugparams.h"

namespace velune {
namespace testing {
namespace {

using namespace Steinberg::Vst;

using ClapThreads = ClapModuleTest;

TEST_F (ClapThreads, AMainThreadCallOnAnotherThreadIsRefusedAndReported)
{
	ClapTestHost host;
	ClapInstance instance (*module, host);
	ASSERT_TRUE (instance.isReady ());
	const clap::Plugin* plugin = instance.plugin ();
	const auto* params = instance.extension<clap::PluginParams> (clap::kExtParams);
	const auto* state = instance.extension<clap::PluginState> (clap::kExtState);
	const auto* gui = instance.extension<clap::PluginGui> (clap::kExtGui);
	ASSERT_TRUE (params && state && gui);
	host.onAudioThread ([&] {
		EXPECT_EQ (params->count (plugin), 0u);
		double value = 0.0;
		EXPECT_FALSE (params->getValue (plugin, kMixId, &value));
		BytesOStream out;
		EXPECT_FALSE (state->save (plugin, out.stream ()));
		BytesIStream in (std::string (kPlugStateSize, '\0'));
		EXPECT_FALSE (state->load (plugin, in.stream ()));
		EXPECT_FALSE (plugin->activate (plugin, 48000.0, 1, 256));
		EXPECT_FALSE (gui->create (plugin, kPlatformWindowApi, false));
	});
	const auto messages = host.logMessages ();
	ASSERT_EQ (messages.size (), 6u);
	for (const auto& [severity, message] : messages)
	{
		EXPECT_EQ (severity, clap::kLogHostMisbehaving);
		EXPECT_NE (message.find ("main thread"), std::string::npos) << message;
	}
	EXPECT_NE (messages[0].second.find ("params count"), std::string::npos) << messages[0].second;
	EXPECT_NE (messages[4].second.find ("activate"), std::string::npos) << messages[4].second;
	// on the main thread all is well
	EXPECT_EQ (params->count (plugin), static_cast<uint32_t> (kNumPlugParams));
	EXPECT_EQ (instance.saveState ().size (), static_cast<size_t> (kPlugStateSize));
	EXPECT_TRUE (instance.activate (48000.0, 256));
}

TEST_F (ClapThreads, AWholeSessionKeepsTheRules)
{
	ClapTestHost host;
	{
		ClapInstance instance (*module, host);
		ASSERT_TRUE (instance.isReady ());
		InputEventList in;
		OutputEventList out;
		in.addValue (0, kMixId, 0.75);
		instance.flush (in, out);  // stopped: the main thread's
		const std::string saved = instance.saveState ();
		ASSERT_TRUE (instance.activate (96000.0, 64));
		ASSERT_TRUE (instance.startProcessing ());
		ClapBuffers<double> buffers (64);
		for (int block = 0; block < 20; ++block)
		{
			in.clear ();
			in.addValue (static_cast<uint32_t> (block), kRvbTimeId, block / 20.0);
			ASSERT_EQ (instance.process (buffers, 64, in, out), clap::kProcessContinue);
			if (block % 5 == 0)
				instance.flush (in, out);  // active: the audio thread's
			host.runOnce (0);
		}
		ASSERT_TRUE (instance.loadState (saved));
		instance.stopProcessing ();
		instance.deactivate ();
		ASSERT_TRUE (instance.activate (44100.0, 512));
	}
	EXPECT_GT (host.tailChanges, 0);
	EXPECT_GT (host.callbackRequests, 0);
	EXPECT_TRUE (host.threadViolations ().empty ()) << host.threadViolations ().front ();
	EXPECT_TRUE (host.logMessages ().empty ());
}

TEST_F (ClapThreads, WithoutThreadCheckEveryCallIsTaken)
{
	ClapTestHost::Offer plain;
	plain.threadCheck = false;
	ClapTestHost host (plain);
	ClapInstance instance (*module, host);
	ASSERT_TRUE (instance.isReady ());
	const auto* params = instance.extension<clap::PluginParams> (clap::kExtParams);
	uint32_t count = 0;
	host.onAudioThread ([&] { count = params->count (instance.plugin ()); });
	EXPECT_EQ (count, static_cast<uint32_t> (kNumPlugParams));
	EXPECT_TRUE (host.logMessages ().empty ());
}

} // namespace
} // namespace testing
} // namespace velune
