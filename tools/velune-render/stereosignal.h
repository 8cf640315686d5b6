// A stereo signal in two planar channels of double samples.
#pragma once

#include <cstddef>
#include <vector>

namespace velune {
namespace render {

struct StereoSignal
{
	std::vector<double> left;
	std::vector<double> right;

	std::size_t frames () const { return left.size (); }
	void resize (std::size_t frames)
	{
		left.resize (frames);
		right.resize (frames);
	}
};

} // namespace render
} // namespace velune
