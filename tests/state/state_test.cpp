// The 124-byte component state: writer, reader and their failure cases; the map from a
// parameter to its field of the block.
#include "state/statebytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity ();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

/** A block in which every field differs from its default. */
PlugParamBlock unusualBlock ()
{
	PlugParamBlock block;
	block.bypass = true;
	block.levelNorm = 1.5;
	block.mixNorm = -0.25;
	block.predelayNorm = kNaN;
	block.rvbTimeNorm = -kInf;
	block.diffusionNorm = 1e300;
	block.lpCutNorm = 0.125;
	for (int i = 0; i < kNumReservedValues; ++i)
		block.reservedValues[i] = 10.5 + i;
	block.reservedFlags[0] = true;
	block.reservedFlags[2] = true;
	return block;
}

/** The default state with the int32 word at `offset` replaced. */
StateBytes withWord (int32 offset, int32 word)
{
	StateBytes bytes = defaultStateBytes ();
	const StateBytes patch = LittleEndianBytes ().word32 (word).bytes ();
	std::copy (patch.begin (), patch.end (), bytes.begin () + offset);
	return bytes;
}

TEST (PlugState, RoundTripIsByteExact)
{
	const PlugParamBlock written = unusualBlock ();
	const StateBytes bytes = stateBytes (written);
	ASSERT_EQ (bytes.size (), 124u);
	EXPECT_EQ (StateBytes (bytes.begin (), bytes.begin () + 8), StateBytes (8, 0));

	PlugParamBlock read;
	ASSERT_EQ (readPlugState (read, streamOf (bytes)), kResultOk);
	EXPECT_EQ (stateBytes (read), bytes);
	EXPECT_TRUE (read.bypass);
	EXPECT_EQ (read.levelNorm, 1.5); // taken as stored, not limited
	EXPECT_TRUE (std::isnan (read.predelayNorm));
	EXPECT_EQ (read.reservedValues[5], 15.5);
	EXPECT_TRUE (read.reservedFlags[0] && read.reservedFlags[2]);
	EXPECT_FALSE (read.reservedFlags[1] || read.reservedFlags[3]);
}

// Each parameter's value goes to its own field, as the host sent it, and comes back from it;
// Bypass is the switch, on above 0.5.
TEST (PlugParamFields, EachParameterHasItsOwnField)
{
	for (ParamID tag = kLevelId; tag < kNumPlugParams; ++tag)
	{
		PlugParamBlock block;
		setParamValue (block, tag, -0.125);
		PlugParamBlock expected;
		expected.*kValueFields[tag - kLevelId] = -0.125;
		EXPECT_EQ (stateBytes (block), stateBytes (expected)) << "tag " << tag;
		EXPECT_EQ (paramValue (block, tag), -0.125) << "tag " << tag;
	}
	const struct
	{
		ParamValue sent;
		bool on;
	} switches[] = {{0.0, false}, {0.5, false}, {0.51, true}, {1.0, true}};
	for (const auto& c : switches)
	{
		PlugParamBlock block;
		setParamValue (block, kBypassId, c.sent);
		EXPECT_EQ (block.bypass, c.on) << c.sent;
		EXPECT_EQ (paramValue (block, kBypassId), c.on ? 1.0 : 0.0) << c.sent;
	}
}

TEST (PlugState, DefaultBlockWritesTheDefaultState)
{
	EXPECT_EQ (stateBytes (PlugParamBlock {}), defaultStateBytes ());
}

TEST (PlugState, FieldsSitAtTheirOffsets)
{
	PlugParamBlock block;
	block.bypass = true;
	block.levelNorm = 0.1;
	block.lpCutNorm = 0.6;
	block.reservedValues[0] = 7.0;
	block.reservedValues[5] = 8.0;
	block.reservedFlags[3] = true;

	LittleEndianBytes expected;
	expected.word64 (0).word32 (1);
	for (double value : {0.1, 0.5, 0.542562, 0.15, 1.0, 0.6, 7.0, 0.0, 0.0, 0.0, 0.0, 8.0})
		expected.real (value);
	expected.word32 (0).word32 (0).word32 (0).word32 (1);
	EXPECT_EQ (stateBytes (block), expected.bytes ());
}

TEST (PlugState, ShortStreamIsRefusedAndLeavesTheBlock)
{
	const StateBytes full = stateBytes (PlugParamBlock {});
	for (size_t length : {0, 1, 8, 11, 12, 59, 60, 107, 108, 120, 123})
	{
		PlugParamBlock block = unusualBlock ();
		const StateBytes before = stateBytes (block);
		const StateBytes cut (full.begin (), full.begin () + static_cast<long> (length));
		EXPECT_EQ (readPlugState (block, streamOf (cut)), kResultFalse) << length << " bytes";
		EXPECT_EQ (stateBytes (block), before) << length << " bytes";
	}
}

TEST (PlugState, MissingStreamIsRefused)
{
	PlugParamBlock block = unusualBlock ();
	EXPECT_EQ (readPlugState (block, nullptr), kResultFalse);
	EXPECT_EQ (writePlugState (block, nullptr), kResultFalse);
	EXPECT_EQ (stateBytes (block), stateBytes (unusualBlock ()));
}

TEST (PlugState, BytesAfterTheStateAreIgnored)
{
	StateBytes bytes = stateBytes (unusualBlock ());
	bytes.insert (bytes.end (), {0xff, 0xff, 0xff, 0xff, 0x01, 0x02, 0x03});
	PlugParamBlock block;
	ASSERT_EQ (readPlugState (block, streamOf (bytes)), kResultOk);
	EXPECT_EQ (stateBytes (block), stateBytes (unusualBlock ()));
}

TEST (PlugState, LeadingWordIsIgnored)
{
	StateBytes bytes = defaultStateBytes ();
	std::fill (bytes.begin (), bytes.begin () + 8, uint8_t {0xa5});
	PlugParamBlock block = unusualBlock ();
	ASSERT_EQ (readPlugState (block, streamOf (bytes)), kResultOk);
	EXPECT_EQ (stateBytes (block), defaultStateBytes ());
}

TEST (PlugState, FlagWordsAreOnWhenAboveZero)
{
	struct Case
	{
		int32 word;
		bool on;
	};
	const Case cases[] = {{2, true},
	                      {1, true},
	                      {std::numeric_limits<int32>::max (), true},
	                      {0, false},
	                      {-1, false},
	                      {std::numeric_limits<int32>::min (), false}};
	for (const Case& c : cases)
	{
		PlugParamBlock block;
		ASSERT_EQ (readPlugState (block, streamOf (withWord (8, c.word))), kResultOk);
		EXPECT_EQ (block.bypass, c.on) << "bypass word " << c.word;

		for (int32 flag = 0; flag < kNumReservedFlags; ++flag)
		{
			PlugParamBlock flags;
			ASSERT_EQ (readPlugState (flags, streamOf (withWord (108 + 4 * flag, c.word))),
			           kResultOk);
			for (int32 other = 0; other < kNumReservedFlags; ++other)
				EXPECT_EQ (flags.reservedFlags[other], other == flag && c.on)
				    << "flag " << flag << " word " << c.word;
		}
	}
}

/** A stream that takes at most `capacity` bytes. */
class LimitedStream : public MemoryStream
{
public:
	explicit LimitedStream (int32 capacity) : capacity (capacity) {}
	tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
	{
		int64 position = 0;
		tell (&position);
		const auto room = static_cast<int32> (std::max<int64> (0, capacity - position));
		return MemoryStream::write (buffer, std::min (numBytes, room), numBytesWritten);
	}

private:
	int32 capacity;
};

TEST (PlugState, WriteStopsAtTheFirstShortField)
{
	const StateBytes full = stateBytes (unusualBlock ());
	for (int32 capacity : {0, 7, 8, 12, 70, 123})
	{
		auto stream = owned (new LimitedStream (capacity));
		EXPECT_EQ (writePlugState (unusualBlock (), stream), kResultFalse) << capacity;
		const StateBytes written = bytesIn (*stream);
		EXPECT_LE (written.size (), static_cast<size_t> (capacity));
		EXPECT_TRUE (std::equal (written.begin (), written.end (), full.begin ())) << capacity;
	}
	auto exact = owned (new LimitedStream (kPlugStateSize));
	EXPECT_EQ (writePlugState (unusualBlock (), exact), kResultOk);
	EXPECT_EQ (bytesIn (*exact), full);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
