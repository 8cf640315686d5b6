// Stereo signals for the tests of the signal path: two channels of samples and the white
// noise that the engine's tests and the reference renders feed it.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace Steinberg {
namespace Vst {

/** Two channels of samples. */
template <typename Sample>
struct Stereo
{
	explicit Stereo (size_t frames = 0) : left (frames), right (frames) {}
	size_t frames () const { return left.size (); }
	bool operator== (const Stereo& other) const
	{
		return left == other.left && right == other.right;
	}
	std::vector<Sample> left;
	std::vector<Sample> right;
};

/** Independent white noise in -amplitude..amplitude on both channels. */
template <typename Sample = double>
Stereo<Sample> noise (size_t frames, unsigned seed, double amplitude = 0.5)
{
	std::mt19937 random (seed);
	std::uniform_real_distribution<double> uniform (-amplitude, amplitude);
	Stereo<Sample> signal (frames);
	for (size_t i = 0; i < frames; ++i)
	{
		signal.left[i] = static_cast<Sample> (uniform (random));
		signal.right[i] = static_cast<Sample> (uniform (random));
	}
	return signal;
}

} // namespace Vst
} // namespace Steinberg
