#include "testsound.h"

#include <cmath>
#include <cstdint>

namespace velune {
namespace render {

namespace {

/** Deterministic white noise in -1..1. */
class Noise
{
public:
	double next ()
	{
		state = state * 6364136223846793005ull + 1442695040888963407ull;
		return static_cast<double> (static_cast<int32_t> (state >> 32)) / 2147483648.0;
	}

private:
	uint64_t state = 0x5EED5EEDull;
};

struct Hit
{
	double startSeconds;
	double decaySeconds;  // time constant of the envelope
	double noiseGain;     // snare-like part
	double thumpGain;     // kick-like part: a falling sine
	double pan;           // -1 left .. 1 right
};

// Kick, snare, two closed hats, kick, snare: half a bar at 120 bpm, twice.
constexpr Hit kHits[] = {
    {0.00, 0.080, 0.15, 0.80, 0.0},  {0.50, 0.060, 0.60, 0.10, 0.1},
    {0.75, 0.015, 0.25, 0.00, -0.5}, {0.875, 0.015, 0.20, 0.00, 0.5},
    {1.00, 0.080, 0.15, 0.80, 0.0},  {1.50, 0.060, 0.60, 0.10, -0.1},
};
constexpr double kLengthSeconds = 2.0;
constexpr double kPi = 3.14159265358979323846;

} // namespace

StereoSignal makeTestSound (double sampleRate)
{
	StereoSignal sound;
	sound.resize (static_cast<size_t> (kLengthSeconds * sampleRate));
	Noise noise;
	for (const Hit& hit : kHits)
	{
		const size_t start = static_cast<size_t> (hit.startSeconds * sampleRate);
		const size_t length = static_cast<size_t> (8.0 * hit.decaySeconds * sampleRate);
		const double leftGain = std::sqrt (0.5 * (1.0 - hit.pan));
		const double rightGain = std::sqrt (0.5 * (1.0 + hit.pan));
		double phase = 0.0;
		for (size_t n = 0; n < length && start + n < sound.frames (); ++n)
		{
			const double t = static_cast<double> (n) / sampleRate;
			const double envelope = std::exp (-t / hit.decaySeconds);
			phase += 2.0 * kPi * (50.0 + 100.0 * std::exp (-t / 0.03)) / sampleRate;
			const double sample =
			    0.5 * envelope * (hit.noiseGain * noise.next () + hit.thumpGain * std::sin (phase));
			sound.left[start + n] += leftGain * sample;
			sound.right[start + n] += rightGain * sample;
		}
	}
	return sound;
}

StereoSignal makeImpulse ()
{
	StereoSignal impulse;
	impulse.resize (1);
	impulse.left[0] = impulse.right[0] = 1.0;
	return impulse;
}

} // namespace render
} // namespace velune
