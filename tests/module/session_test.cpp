// A whole host session with the bundle: load, pair, set up at 48 kHz,
// activate, process with automation, hand the saved state to a fresh
// controller, deactivate, terminate, unload.
#include "bundlepaths.h"
#include "parameterchanges.h"
#include "plugininstance.h"
#include "processbuffers.h"
#include "plugparamblock.h"
#include "plugparams.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int32 kBlock = 480;
constexpr int32 kBlocks = 150;  // 1.5 s at 48 kHz

struct AutomationPoint
{
	int32 block;
	int32 offset;
	ParamID id;
	ParamValue value;
};

// Every parameter moves at least once, some twice within a block; Predelay
// and Rvb Time move during and after the activation's rebuild.
const AutomationPoint kAutomation[] = {
    {3, 0, kMixId, 0.8},         {3, 200, kMixId, 0.25},     {10, 17, kLevelId, 0.6},
    {20, 0, kPredelayId, 0.3},   {60, 100, kRvbTimeId, 0.7}, {60, 400, kPredelayId, 0.45},
    {80, 5, kDiffusionId, 0.4},  {90, 0, kLPCutId, 0.9},     {100, 0, kBypassId, 1.0},
    {110, 0, kBypassId, 0.0},    {120, 479, kLevelId, 0.55},
};

std::string text (IEditController& controller, ParamID id, ParamValue normalized)
{
	String128 string {};
	EXPECT_EQ (controller.getParamStringByValue (id, normalized, string), kResultOk);
	std::string ascii;
	for (const char16* c = string; *c; ++c)
		ascii += static_cast<char> (*c);
	return ascii;
}

// The bundle loaded, its processor and controller paired.
class HostSession : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		module = hostkit::PluginModule::load (bundlePath (), error);
		ASSERT_TRUE (module) << error;
		instance = hostkit::PluginInstance::create (module->factory (), &host, error);
		ASSERT_TRUE (instance) << error;
	}

	HostApplication host;  // not reference counted; outlives the instance
	std::unique_ptr<hostkit::PluginModule> module;
	std::unique_ptr<hostkit::PluginInstance> instance;
};

TEST_F (HostSession, RunsFromLoadToUnloadAndTheSavedStateCarriesTheAutomatedValues)
{
	IEditController& controller = *instance->controller ();
	ASSERT_EQ (controller.getParameterCount (), 7);

	ProcessSetup setup {kRealtime, kSample32, kBlock, 48000.0};
	ASSERT_EQ (instance->setupStereo (setup), kResultOk);
	SpeakerArrangement arrangement = 0;
	ASSERT_EQ (instance->processor ()->getBusArrangement (kOutput, 0, arrangement), kResultOk);
	EXPECT_EQ (arrangement, SpeakerArr::kStereo);
	ASSERT_EQ (instance->activate (), kResultOk);

	hostkit::StereoProcessBuffers<float> buffers (kBlock);
	hostkit::ParameterChanges changes;
	std::map<ParamID, ParamValue> lastValues;
	uint32_t noise = 1;
	double energy = 0.0;
	for (int32 block = 0; block < kBlocks; ++block)
	{
		changes.clear ();
		for (const AutomationPoint& point : kAutomation)
			if (point.block == block)
			{
				ASSERT_TRUE (changes.addPoint (point.id, point.offset, point.value));
				lastValues[point.id] = point.value;
			}
		for (int32 n = 0; n < kBlock; ++n)
		{
			noise = noise * 1664525u + 1013904223u;
			const float sample = static_cast<float> (static_cast<int32> (noise) / 2147483648.0 * 0.25);
			buffers.input (0)[n] = sample;
			buffers.input (1)[n] = -sample;
		}
		ASSERT_EQ (instance->processor ()->process (buffers.prepare (kBlock, &changes)), kResultOk);
		for (int32 ch = 0; ch < 2; ++ch)
			for (int32 n = 0; n < kBlock; ++n)
			{
				ASSERT_TRUE (std::isfinite (buffers.output (ch)[n])) << "block " << block;
				energy += buffers.output (ch)[n] * buffers.output (ch)[n];
			}
	}
	EXPECT_GT (energy, 1.0);
	ASSERT_EQ (lastValues.size (), 7u);

	// The host saves the processor's state and hands it to a fresh controller.
	IPtr<MemoryStream> state = owned (new MemoryStream);
	ASSERT_EQ (instance->component ()->getState (state), kResultOk);
	TUID controllerClass {};
	ASSERT_EQ (instance->component ()->getControllerClassId (controllerClass), kResultOk);
	void* object = nullptr;
	ASSERT_EQ (module->factory ()->createInstance (controllerClass, IEditController::iid, &object),
	           kResultOk);
	IPtr<IEditController> fresh = owned (static_cast<IEditController*> (object));
	ASSERT_EQ (fresh->initialize (&host), kResultOk);
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (fresh->setComponentState (state), kResultOk);

	for (const auto& [id, value] : lastValues)
	{
		SCOPED_TRACE (id);
		EXPECT_EQ (fresh->getParamNormalized (id), value);
		EXPECT_EQ (text (*fresh, id, fresh->getParamNormalized (id)), text (controller, id, value));
	}

	EXPECT_EQ (fresh->terminate (), kResultOk);
	fresh = nullptr;
	EXPECT_EQ (instance->deactivate (), kResultOk);
	instance.reset ();
	module.reset ();
}

TEST_F (HostSession, TheControllerFollowsAStateRestoredIntoTheProcessor)
{
	// A project's state restored into the processor reaches the controller.
	PlugParamBlock saved;
	saved.mixNorm = 0.9;
	saved.lpCutNorm = 0.125;
	IPtr<MemoryStream> state = owned (new MemoryStream);
	ASSERT_EQ (writePlugState (saved, state), kResultOk);
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (instance->component ()->setState (state), kResultOk);
	ASSERT_EQ (instance->syncControllerState (), kResultOk);
	EXPECT_EQ (instance->controller ()->getParamNormalized (kMixId), 0.9);
	EXPECT_EQ (instance->controller ()->getParamNormalized (kLPCutId), 0.125);
}

} // namespace
} // namespace testing
} // namespace velune
