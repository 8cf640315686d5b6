#include "plugparamblock.h"

#include "base/source/fstreamer.h"

namespace Steinberg {
namespace Vst {

tresult writePlugState (const PlugParamBlock& block, IBStream* stream)
{
	if (!stream)
		return kResultFalse;
	IBStreamer streamer (stream, kLittleEndian);

	if (!streamer.writeInt64 (0) || !streamer.writeInt32 (block.bypass ? 1 : 0))
		return kResultFalse;
	const double values[] = {block.levelNorm,     block.mixNorm,   block.predelayNorm,
	                         block.rvbTimeNorm,   block.diffusionNorm, block.lpCutNorm};
	for (double value : values)
		if (!streamer.writeDouble (value))
			return kResultFalse;
	for (double value : block.reservedValues)
		if (!streamer.writeDouble (value))
			return kResultFalse;
	for (bool flag : block.reservedFlags)
		if (!streamer.writeInt32 (flag ? 1 : 0))
			return kResultFalse;
	return kResultOk;
}

tresult readPlugState (PlugParamBlock& block, IBStream* stream)
{
	if (!stream)
		return kResultFalse;
	IBStreamer streamer (stream, kLittleEndian);

	int64 leadingWord = 0;
	int32 bypassWord = 0;
	double values[6] = {};
	double reservedValues[kNumReservedValues] = {};
	int32 reservedWords[kNumReservedFlags] = {};

	if (!streamer.readInt64 (leadingWord) || !streamer.readInt32 (bypassWord))
		return kResultFalse;
	for (double& value : values)
		if (!streamer.readDouble (value))
			return kResultFalse;
	for (double& value : reservedValues)
		if (!streamer.readDouble (value))
			return kResultFalse;
	for (int32& word : reservedWords)
		if (!streamer.readInt32 (word))
			return kResultFalse;

	block.bypass = bypassWord > 0;
	block.levelNorm = values[0];
	block.mixNorm = values[1];
	block.predelayNorm = values[2];
	block.rvbTimeNorm = values[3];
	block.diffusionNorm = values[4];
	block.lpCutNorm = values[5];
	for (int32 i = 0; i < kNumReservedValues; ++i)
		block.reservedValues[i] = reservedValues[i];
	for (int32 i = 0; i < kNumReservedFlags; ++i)
		block.reservedFlags[i] = reservedWords[i] > 0;
	return kResultOk;
}

} // namespace Vst
} // namespace Steinberg
