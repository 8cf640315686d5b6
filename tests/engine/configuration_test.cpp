// Engine configuration: sizes, lengths, gains and filter coefficients
// derived from the sample rate and the normalized parameter values.
#include "engine/engineprobe.h"

#include <cmath>
#include <numeric>

namespace Steinberg {
namespace Vst {
namespace {

PlugParamBlock uniformValues (double value)
{
	PlugParamBlock block;
	block.levelNorm = block.mixNorm = block.predelayNorm = value;
	block.rvbTimeNorm = block.diffusionNorm = block.lpCutNorm = value;
	return block;
}

std::vector<int32> passCounts (const EngineProbe& engine)
{
	std::vector<int32> passes;
	for (int32 k = 0; k < 16; ++k)
		passes.push_back (engine.combSpans[k] / engine.combLengths[k]);
	return passes;
}

template <size_t N>
std::vector<int32> asVector (const int32 (&values)[N])
{
	return std::vector<int32> (values, values + N);
}

/** The eight values of bank A followed by the same eight for bank B. */
std::vector<int32> bothBanks (std::vector<int32> bankA)
{
	bankA.insert (bankA.end (), bankA.begin (), bankA.end ());
	return bankA;
}

TEST (EngineConfiguration, BufferAndHoldLengthsFollowTheRate)
{
	struct Case
	{
		double rate;
		int32 bufferLength;
		int32 holdSamples;
	};
	for (const Case& c : {Case {44100.0, 11036, 11025}, Case {48000.0, 12012, 12000},
	                      Case {96000.0, 24024, 24000}, Case {8000.0, 2002, 2000},
	                      Case {22050.0, 5517, 5513}})
	{
		auto engine = makeProcessor (c.rate);
		EXPECT_EQ (engine->bufferLength, c.bufferLength) << c.rate;
		EXPECT_EQ (engine->holdSamples, c.holdSamples) << c.rate;
	}
}

TEST (EngineConfiguration, DefaultsAt44100)
{
	auto engine = makeProcessor (44100.0);
	EXPECT_NEAR (engine->predelayMs, 20.00005, 1e-5);
	EXPECT_EQ (engine->predelaySamples, 882);
	EXPECT_EQ (engine->rvbTimeMs, 350.0);
	EXPECT_EQ (engine->roomSize, 205.0);
	EXPECT_EQ (asVector (engine->combLengths),
	           bothBanks ({1800, 1477, 1295, 1142, 1051, 974, 856, 769}));
	EXPECT_EQ (passCounts (*engine), bothBanks ({9, 10, 12, 14, 15, 16, 18, 20}));
	EXPECT_EQ (asVector (engine->combSpans),
	           bothBanks ({16200, 14770, 15540, 15988, 15765, 15584, 15408, 15380}));
	EXPECT_EQ (asVector (engine->inputDiffuserLengths), (std::vector<int32> {210, 159, 562, 410}));
	EXPECT_EQ (asVector (engine->outputDiffuserLengths), (std::vector<int32> {221, 75, 207, 84}));
	EXPECT_NEAR (engine->lpCutHz, 5000.0066, 1e-4);
	EXPECT_EQ (engine->levelTarget, 1.0000000000000004);
	EXPECT_EQ (engine->smoothingPole, 0.9990027651431992);
}

TEST (EngineConfiguration, AllOnesAt48000)
{
	auto engine = makeProcessor (48000.0, uniformValues (1.0));
	EXPECT_EQ (engine->predelaySamples, 12000);
	EXPECT_EQ (asVector (engine->combLengths),
	           bothBanks ({3085, 2530, 2220, 1956, 1802, 1669, 1468, 1317}));
	EXPECT_EQ (passCounts (*engine), bothBanks ({19, 23, 26, 29, 32, 35, 39, 44}));
	EXPECT_EQ (*std::max_element (engine->combSpans, engine->combSpans + 16), 58615);
	EXPECT_LT (58615, 5 * engine->bufferLength);
}

TEST (EngineConfiguration, FixedFilterPolesAt44100)
{
	auto engine = makeProcessor (44100.0);
	EXPECT_NEAR (engine->feedbackFilterPole, 0.80625157, 5e-9);
	EXPECT_NEAR (engine->midHighpassPole, 0.99715454, 5e-9);
	EXPECT_NEAR (engine->sideHighpassPole, 0.99148778, 5e-9);
}

TEST (EngineConfiguration, DiffuserGainsAtFullDiffusion)
{
	auto engine = makeProcessor (44100.0);
	ASSERT_EQ (engine->diffusionCurrent, 1.0);
	engine->updateFrameCoefficients ();
	const double input[] = {0.8, 0.8, 0.5562884, 0.6514184};
	for (int32 j = 0; j < 4; ++j)
		EXPECT_NEAR (engine->inputDiffuserGains[j], input[j], 5e-8) << "input stage " << j;
	EXPECT_NEAR (engine->outputDiffuserGains[0], 0.7943282, 5e-8);
	EXPECT_EQ (engine->outputDiffuserGains[1], 0.8);
	EXPECT_EQ (engine->inputDiffuserGains[0], 0.8);
}

TEST (EngineConfiguration, DiffuserGainsVanishWithoutDiffusion)
{
	PlugParamBlock state;
	state.diffusionNorm = 0.0;
	auto engine = makeProcessor (44100.0, state);
	ASSERT_EQ (engine->diffusionCurrent, 0.0);
	engine->updateFrameCoefficients ();
	for (double gain : engine->inputDiffuserGains)
		EXPECT_EQ (gain, 0.0);
	for (double gain : engine->outputDiffuserGains)
		EXPECT_EQ (gain, 0.0);
}

TEST (EngineConfiguration, DiffuserGainsAreTheLimitedPowersAtEveryDiffusion)
{
	// Where a gain exceeds the limit for certain the engine does not call
	// pow; every gain must still be the limited power, also where the power
	// crosses the limit.
	const double inputMs[] = {4.771, 3.595, 12.735, 9.307};
	const double outputMs[] = {5.0, 1.7};
	std::vector<double> diffusions;
	for (int32 step = 0; step <= 9000; ++step)
		diffusions.push_back (0.1 + 0.9 * step / 9000.0);
	for (double ms : {4.771, 3.595, 1.7})
	{
		// The diffusion at which 10^(-3 ms / (150 d)) is 0.8, and around it.
		const double crossing = ms * 3.0 / (150.0 * 0.09691001300805639);
		for (int32 i = -1000; i <= 1000; ++i)
			diffusions.push_back (crossing * (1.0 + i * 1e-12));
	}
	auto engine = makeProcessor (44100.0);
	auto expected = [] (double ms, double diffusion) {
		const double power = std::pow (10.0, ms * (-3.0) * ((1.0 / 150.0) / diffusion));
		return power <= 0.8 ? power : 0.8;
	};
	for (double diffusion : diffusions)
	{
		engine->diffusionCurrent = diffusion;
		engine->updateFrameCoefficients ();
		for (int32 j = 0; j < 4; ++j)
			ASSERT_EQ (engine->inputDiffuserGains[j], expected (inputMs[j], diffusion)) << diffusion;
		for (int32 j = 0; j < 2; ++j)
			ASSERT_EQ (engine->outputDiffuserGains[j], expected (outputMs[j], diffusion)) << diffusion;
	}
}

TEST (EngineConfiguration, BankWeightsAreNormalizedLosses)
{
	auto engine = makeProcessor (44100.0);
	for (int32 bank : {0, 8})
	{
		const double* weights = engine->combOutputWeights + bank;
		EXPECT_NEAR (std::accumulate (weights, weights + 8, 0.0), 1.0, 1e-15) << "bank " << bank;
		for (int32 k = 1; k < 8; ++k)
			EXPECT_LT (weights[k], weights[k - 1]) << "bank " << bank << " line " << k;
	}
	EXPECT_NEAR (engine->combOutputWeights[0], 0.19127, 5e-6);
	EXPECT_NEAR (engine->combOutputWeights[7], 0.08246, 5e-6);
	for (int32 k = 0; k < 8; ++k)
		EXPECT_LT (engine->combGains[k + 8], engine->combGains[k]) << "bank B decays faster";
}

TEST (EngineConfiguration, ActivationPrimesSmoothersAndPendsARebuild)
{
	PlugParamBlock state;
	state.levelNorm = 0.3;
	state.mixNorm = 0.9;
	state.diffusionNorm = 0.4;
	auto engine = makeProcessor (48000.0, state);
	EXPECT_TRUE (engine->rebuildPending);
	EXPECT_FALSE (engine->fadeInActive);
	EXPECT_EQ (engine->fadeLevel, 1.0);
	EXPECT_EQ (engine->fadeGain, 1.0);
	EXPECT_EQ (engine->levelCurrent, engine->levelTarget);
	EXPECT_EQ (engine->mixCurrent, engine->mixTarget);
	EXPECT_EQ (engine->diffusionCurrent, engine->diffusionTarget);
	EXPECT_EQ (engine->mixTarget, 0.9);
}

TEST (EngineConfiguration, PendingRebuildHoldsLengthsButNotGains)
{
	auto engine = makeProcessor (44100.0);
	ASSERT_TRUE (engine->rebuildPending);
	const std::vector<int32> lengths = asVector (engine->combLengths);
	const std::vector<int32> spans = asVector (engine->combSpans);
	const int32 predelay = engine->predelaySamples;
	const double gain = engine->combGains[0];
	const double endGain = engine->combEndGains[0];
	const double weight = engine->combOutputWeights[0];
	const double filterPole = engine->inputFilterPole;
	const double filterGain = engine->inputFilterGain;

	engine->params.rvbTimeNorm = 0.8;
	engine->params.predelayNorm = 0.2;
	engine->params.lpCutNorm = 0.3;
	engine->updateEngineParameters (false);
	EXPECT_EQ (asVector (engine->combLengths), lengths);
	EXPECT_EQ (asVector (engine->combSpans), spans);
	EXPECT_EQ (engine->predelaySamples, predelay);
	EXPECT_NE (engine->combGains[0], gain);
	EXPECT_NE (engine->combEndGains[0], endGain);
	EXPECT_NE (engine->combOutputWeights[0], weight);
	EXPECT_NE (engine->inputFilterPole, filterPole);
	EXPECT_NE (engine->inputFilterGain, filterGain);

	engine->configureEngine (true);
	EXPECT_NE (asVector (engine->combLengths), lengths);
	EXPECT_NE (asVector (engine->combSpans), spans);
	EXPECT_NE (engine->predelaySamples, predelay);
	EXPECT_EQ (engine->combLengths[0], engine->combLengths[8]);
}

TEST (EngineConfiguration, OnlyPredelayAndReverbTimeRequestARebuild)
{
	struct Case
	{
		ParamID id;
		ParamValue value;
		bool rebuilds;
	};
	const Case cases[] = {
	    {1, 0.2, false},      {2, 0.1, false},     {5, 0.3, false},  {6, 0.9, false},
	    {0, 0.0, false},      {7, 0.4, false},     {3, 0.3, true},   {4, 0.7, true},
	    {3, 0.542562, false}, {4, 0.15, false}, // unchanged values
	};
	auto engine = makeProcessor (8000.0);
	finishRebuild (*engine);
	for (const Case& c : cases)
	{
		sendChange (*engine, c.id, c.value);
		EXPECT_EQ (engine->rebuildPending, c.rebuilds) << "tag " << c.id << " value " << c.value;
		finishRebuild (*engine);
		if (c.id == 3 || c.id == 4) // back to the default for the next case
		{
			sendChange (*engine, c.id, c.id == 3 ? 0.542562 : 0.15);
			finishRebuild (*engine);
		}
	}
}

/** Every length and span fits its buffer, lines come in equal pairs, and
    every filter is stable. */
void expectConsistent (const EngineProbe& engine, const std::string& where)
{
	const int32 length = engine.bufferLength;
	EXPECT_GE (engine.predelaySamples, 0) << where;
	EXPECT_LT (engine.predelaySamples, length) << where;
	for (int32 s = 0; s < 4; ++s)
	{
		EXPECT_LT (engine.inputDiffuserLengths[s], length) << where;
		EXPECT_LT (engine.outputDiffuserLengths[s], length) << where;
	}
	for (int32 k = 0; k < 16; ++k)
	{
		EXPECT_GE (engine.combLengths[k], 0) << where;
		EXPECT_LT (engine.combLengths[k], length) << where << " line " << k;
		EXPECT_GE (engine.combSpans[k], 0) << where;
		EXPECT_LT (engine.combSpans[k], 5 * length) << where << " line " << k;
	}
	for (int32 k = 0; k < 8; ++k)
		EXPECT_EQ (engine.combLengths[k], engine.combLengths[k + 8]) << where;
	EXPECT_LT (std::abs (engine.inputFilterPole), 1.0) << where;
	EXPECT_LT (std::abs (engine.feedbackFilterPole), 1.0) << where;
	EXPECT_LT (std::abs (engine.midHighpassPole), 1.0) << where;
	EXPECT_LT (std::abs (engine.sideHighpassPole), 1.0) << where;
}

TEST (EngineConfiguration, EveryDelayFitsItsBufferAtAnyRate)
{
	for (double rate : {100.0, 1000.0, 2500.0, 4000.0, 8000.0, 11025.0, 22050.0, 44100.0, 192000.0})
		for (double value : {0.0, 1e-9, 0.5, 1.0})
		{
			auto engine = makeProcessor (rate, uniformValues (value));
			expectConsistent (*engine, std::to_string (rate) + " Hz, " + std::to_string (value));
		}
}

TEST (EngineConfiguration, InputCornerIsUnlimitedFrom44100)
{
	PlugParamBlock state;
	state.lpCutNorm = 1.0;
	for (double rate : {44100.0, 192000.0})
	{
		auto engine = makeProcessor (rate, state);
		const double w = 6.283185307179586 / rate * engine->lpCutHz;
		EXPECT_EQ (engine->inputFilterPole, (1.0 - std::sin (w)) / std::cos (w)) << rate;
	}
}

} // namespace
} // namespace Vst
} // namespace Steinberg
