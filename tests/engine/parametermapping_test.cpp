// The engine maps the normalized values with formulas of its own; the
// controller shows them through the parameter table. Both must describe the
// same sound: a range changed on one side only fails here.
#include "engine/engineprobe.h"

#include "plugcontroller.h"
#include "plugparams.h"

#include <cmath>
#include <functional>

namespace Steinberg {
namespace Vst {
namespace {

struct MappingCase
{
	ParamID tag;
	ParamValue PlugParamBlock::*field;
	double EngineProbe::*target;
	/** The engine's target for the controller's plain value. */
	std::function<double (double plain)> engineValueOf;
};

const MappingCase kMappings[] = {
    {kLevelId, &PlugParamBlock::levelNorm, &EngineProbe::levelTarget,
     [] (double dB) { return std::pow (10.0, dB / 20.0); }},
    {kMixId, &PlugParamBlock::mixNorm, &EngineProbe::mixTarget,
     [] (double percent) { return percent / 100.0; }},
    {kPredelayId, &PlugParamBlock::predelayNorm, &EngineProbe::predelayMs,
     [] (double ms) { return ms; }},
    {kRvbTimeId, &PlugParamBlock::rvbTimeNorm, &EngineProbe::rvbTimeMs,
     [] (double seconds) { return seconds * 1000.0; }},
    // Diffusion shows 0 to 100 % while the engine's amount rises
    // exponentially from 0.1 to 1.0.
    {kDiffusionId, &PlugParamBlock::diffusionNorm, &EngineProbe::diffusionTarget,
     [] (double percent) { return 0.1 * std::pow (10.0, percent / 100.0); }},
    {kLPCutId, &PlugParamBlock::lpCutNorm, &EngineProbe::lpCutHz, [] (double hz) { return hz; }},
};

TEST (ParameterMapping, ControllerAndEngineAgreeAcrossTheRange)
{
	auto controller = owned (new PlugController);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	auto engine = makeProcessor (44100.0, {}, false);
	for (const MappingCase& mapping : kMappings)
	{
		SCOPED_TRACE (mapping.tag);
		// At exactly 0 the engine switches Predelay and Diffusion off.
		for (double normalized : {1e-6, 0.01, 0.1, 0.25, 0.5, 0.542562, 0.664386, 0.75, 0.9, 1.0})
		{
			engine->params.*mapping.field = normalized;
			engine->updateEngineParameters (false);
			const double plain = controller->normalizedParamToPlain (mapping.tag, normalized);
			const double expected = mapping.engineValueOf (plain);
			EXPECT_NEAR ((*engine).*mapping.target, expected, 1e-9 * std::fabs (expected))
			    << "normalized " << normalized;
		}
	}
	controller->terminate ();
}

TEST (ParameterMapping, ResetToTheControllersDefaultStartsNoRebuild)
{
	auto controller = owned (new PlugController);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	auto engine = makeProcessor (48000.0);
	finishRebuild (*engine);
	const Stereo<double> input = noise (4800, 3);
	const Stereo<double> before = render (*engine, input);

	// What a host's reset or a double-click sends: every parameter's default.
	velune::hostkit::ParameterChanges changes;
	for (int32 index = 0; index < kNumPlugParams; ++index)
	{
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (index, info), kResultTrue);
		changes.addPoint (info.id, 0, info.defaultNormalizedValue);
	}
	auto reference = makeProcessor (48000.0);
	finishRebuild (*reference);
	render (*reference, input);
	const Stereo<double> output = render (*engine, input, {512}, &changes);
	EXPECT_TRUE (engine->steady ()) << "the reset started a rebuild";
	EXPECT_EQ (engine->fadeLevel, 1.0) << "the wet path dropped out";
	EXPECT_TRUE (output == render (*reference, input)) << "the reset changed the sound";
	EXPECT_FALSE (before == output);  // the same noise, later in the reverb: not a stuck output
	controller->terminate ();
}

} // namespace
} // namespace Vst
} // namespace Steinberg
