// The LV2 plug-in module loaded as an LV2 host loads it: any block size and
// buffer sharing gives the same sound, the enabled port drives Bypass, run
// allocates nothing, and the state restores exactly whichever way a host
// orders ports and state.
#include "lv2testhost.h"
#include "plugparamblock.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Every operator new of the process while counting is on, the module's included
// (the test program exports its operators, so the module binds to them).
std::atomic<bool> countingAllocations {false};
std::atomic<int> allocationCount {0};

// Counts a request only while the flag is on, and asks malloc for at least one byte, because
// malloc (0) may return null and the throwing operator new below would then take an empty request
// as a failure.
void* allocate (std::size_t size)
{
	if (countingAllocations.load ())
		++allocationCount;
	return std::malloc (size ? size : 1);
}

} // namespace

// A throwing operator new may not return null, so a failed malloc becomes std::bad_alloc here.
void* operator new (std::size_t size)
{
	if (void* memory = allocate (size))
		return memory;
	throw std::bad_alloc ();
}
// The array forms forward to the scalar path, so each request is counted exactly once whichever
// form the module uses.
void* operator new[] (std::size_t size)
{
	return operator new (size);
}
// The nothrow forms go straight to allocate and hand back its null on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
	return allocate (size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
	return allocate (size);
}
// Every replaced operator new takes its memory from malloc, so each delete form, sized ones
// included, must release it with free; the size argument is not needed for that.
void operator delete (void* memory) noexcept
{
	std::free (memory);
}
void operator delete[] (void* memory) noexcept
{
	std::free (memory);
}
void operator delete (void* memory, std::size_t) noexcept
{
	std::free (memory);
}
void operator delete[] (void* memory, std::size_t) noexcept
{
	std::free (memory);
}

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// The sample rate every instance is made with; the frame counts below assume it.
constexpr double kRate = 48000.0;
// 28800 frames / 48000 Hz = 0.6 s.
constexpr size_t kFrames = 28800; // 0.6 s: the start-up rebuild and some reverb

// Equality compares every sample exactly, so the render comparisons below are bit for bit.
struct Stereo
{
	std::vector<float> left;
	std::vector<float> right;
	bool operator== (const Stereo& other) const { return left == other.left && right == other.right; }
};

// A linear congruential step from the fixed seed 4711 gives the same input on every call, so two
// renders of it can be compared exactly.
Stereo noise (size_t frames)
{
	Stereo signal {std::vector<float> (frames), std::vector<float> (frames)};
	uint32_t state = 4711;
	for (size_t i = 0; i < frames; ++i)
	{
		state = state * 1664525u + 1013904223u;
		// The state read as a signed 32-bit value and divided by 2^32 lies in [-0.5, 0.5): for
		// example, 0x80000000 becomes -2147483648 / 4294967296 = -0.5.
		signal.left[i] = static_cast<float> (static_cast<int32_t> (state) / 4294967296.0);
		// A 0.9 click every 4800 frames (0.1 s at 48 kHz), silence elsewhere.
		signal.right[i] = i % 4800 == 0 ? 0.9f : 0.f;
	}
	return signal;
}

/** How the host lays out the audio buffers: each port its own, each input shared with
    its own channel's output, or each input shared with the other channel's output. */
enum class Buffers
{
	separate,
	inPlace,
	crossed
};

/** Runs `input` through `instance` in blocks of the sizes given, in turn. */
Stereo render (PluginInstance& instance, const Stereo& input, const std::vector<uint32_t>& blocks,
               Buffers buffers)
{
	Stereo output {std::vector<float> (input.left.size ()), std::vector<float> (input.left.size ())};
	// a and b carry the block's input and c and d the separate outputs; they are refilled for
	// every block.
	std::vector<float> a, b, c, d;
	size_t done = 0;
	// The block sizes repeat in turn through the modulo, and the last block is cut to what is
	// left. With {7, 300} the blocks are 7, 300, 7, 300 and so on until 28800 frames are done.
	for (size_t block = 0; done < input.left.size (); ++block)
	{
		const size_t count = std::min<size_t> (blocks[block % blocks.size ()], input.left.size () - done);
		a.assign (input.left.begin () + done, input.left.begin () + done + count);
		b.assign (input.right.begin () + done, input.right.begin () + done + count);
		c.assign (count, 0.f);
		d.assign (count, 0.f);
		// In place, each output is its own channel's input buffer; crossed, the left output writes
		// into the right input's buffer and the right output into the left's.
		float* outLeft = buffers == Buffers::separate ? c.data () : buffers == Buffers::inPlace ? a.data () : b.data ();
		float* outRight = buffers == Buffers::separate ? d.data () : buffers == Buffers::inPlace ? b.data () : a.data ();
		// The ports are connected again for every block because assign may move a buffer when a
		// block is larger than any before it.
		instance.connectAudio (a.data (), b.data (), outLeft, outRight);
		instance.run (static_cast<uint32_t> (count));
		// The result is read through the output pointers, which in the shared modes are the input
		// buffers the plug-in overwrote.
		std::copy_n (outLeft, count, output.left.begin () + done);
		std::copy_n (outRight, count, output.right.begin () + done);
		done += count;
	}
	return output;
}

PlugParamBlock blockOf (const std::vector<uint8_t>& bytes)
{
	// Writes the bytes into the stream and rewinds it, so readPlugState parses them from the first
	// byte.
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	// MemoryStream::write takes a non-const pointer, although it only reads the bytes.
	stream->write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), nullptr);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	PlugParamBlock block;
	EXPECT_EQ (readPlugState (block, stream), kResultOk);
	return block;
}

std::vector<uint8_t> bytesOf (const PlugParamBlock& block)
{
	// The block's serialized bytes, compared byte for byte with what the plug-in saves.
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	EXPECT_EQ (writePlugState (block, stream), kResultOk);
	auto* data = reinterpret_cast<const uint8_t*> (stream->getData ());
	return {data, data + stream->getSize ()};
}

class Lv2Plugin : public ::testing::Test
{
protected:
	// Index 0 must be the plug-in and index 1 must give null, so the module describes exactly one
	// plug-in.
	void SetUp () override
	{
		ASSERT_TRUE (library.isLoaded ()) << library.loadError ();
		auto entry = reinterpret_cast<LV2_Descriptor_Function> (library.symbol ("lv2_descriptor"));
		ASSERT_NE (entry, nullptr);
		descriptor = entry (0);
		ASSERT_NE (descriptor, nullptr);
		EXPECT_STREQ (descriptor->URI, "urn:olvana-soft:olvana-velune");
		EXPECT_EQ (entry (1), nullptr);
	}

	std::unique_ptr<PluginInstance> makeInstance ()
	{
		// Each instance gets the fixture's feature list, which offers urid:map.
		auto instance = std::make_unique<PluginInstance> (*descriptor, kRate, features);
		EXPECT_TRUE (instance->isValid ());
		return instance;
	}
	/** Mix 70 %, Predelay 40 ms, Rvb Time 0.5 s: what the renders below use. */
	static void setControls (PluginInstance& instance)
	{
		instance.controls[kMixId] = 70.f;
		instance.controls[kPredelayId] = 40.f;
		instance.controls[kRvbTimeId] = 0.5f;
	}
	// Gives an empty vector when the store has no component state, and expects the entry to be
	// typed as an atom Chunk.
	std::vector<uint8_t> componentState (const StateStore& store)
	{
		auto entry = store.values.find (urids.map ("urn:olvana-soft:olvana-velune#componentState"));
		if (entry == store.values.end ())
			return {};
		EXPECT_EQ (entry->second.type, urids.map ("http://lv2plug.in/ns/ext/atom#Chunk"));
		return entry->second.bytes;
	}
	std::vector<uint8_t> saveComponentState (PluginInstance& instance)
	{
		StateStore store;
		EXPECT_EQ (instance.save (store), LV2_STATE_SUCCESS);
		return componentState (store);
	}

	// The module file inside the bundle folder the build names.
	Lv2Library library {std::string (VELUNE_LV2_BUNDLE_DIR) + "/olvana-velune.so"};
	const LV2_Descriptor* descriptor = nullptr;
	// Declared before features because members are initialized in declaration order, and the
	// features initializer calls urids.mapFeature ().
	UridMap urids;
	// LV2 feature lists end with a null pointer.
	const LV2_Feature* features[2] = {urids.mapFeature (), nullptr};
};

TEST_F (Lv2Plugin, SoundsTheSameWhateverTheBlockSizesAndBufferSharing)
{
	const Stereo input = noise (kFrames);
	auto reference = makeInstance ();
	setControls (*reference);
	reference->activate ();
	// The reference uses 512-frame blocks and separate buffers; every other layout must match it
	// exactly.
	const Stereo expected = render (*reference, input, {512}, Buffers::separate);
	// the right input is silent but for a click every 0.1 s: what sounds between is the reverb
	float wet = 0.f;
	// Only the second half is checked, and only frames where the right input is silent, so
	// anything heard there comes from the reverb.
	for (size_t i = kFrames / 2; i < kFrames; ++i)
		if (input.right[i] == 0.f)
			wet = std::max (wet, std::fabs (expected.right[i]));
	EXPECT_GT (wet, 1e-3f) << "the reverb sounds";

	const struct
	{
		const char* name;
		std::vector<uint32_t> blocks;
		Buffers buffers;
	} cases[] = {
	    {"single frames", {1}, Buffers::separate},
	    {"sizes changing between calls", {7, 300, 4096, 13, 1000}, Buffers::separate},
	    {"in place", {512}, Buffers::inPlace},
	    {"crossed in place, blocks larger than the scratch", {333, 64, 1024}, Buffers::crossed},
	};
	for (const auto& test : cases)
	{
		// A fresh instance for each case, so no case starts from another case's reverb state.
		auto instance = makeInstance ();
		setControls (*instance);
		instance->activate ();
		EXPECT_TRUE (render (*instance, input, test.blocks, test.buffers) == expected) << test.name;
	}
}

TEST_F (Lv2Plugin, TheEnabledPortDrivesBypass)
{
	const Stereo input = noise (4096);
	for (Buffers buffers : {Buffers::separate, Buffers::inPlace, Buffers::crossed})
	{
		auto instance = makeInstance ();
		// Enabled at 0 before activation means bypassed, and the output must then equal the input
		// exactly, in every buffer layout.
		instance->controls[lv2::kEnabledPort] = 0.f;
		instance->activate ();
		EXPECT_TRUE (render (*instance, input, {300}, buffers) == input)
		    << "bypassed, buffers " << static_cast<int> (buffers);
		// After the port is set to 1, the next render differs from the input, and the saved state
		// no longer says bypass.
		instance->controls[lv2::kEnabledPort] = 1.f;
		EXPECT_FALSE (render (*instance, input, {300}, buffers) == input);
		EXPECT_FALSE (blockOf (saveComponentState (*instance)).bypass);
	}
}

TEST_F (Lv2Plugin, RunAllocatesNothing)
{
	// The instance is built while counting is on, so the assertion below proves the counter sees
	// the module's allocations; without that proof, a count of zero later would say nothing.
	countingAllocations = true;
	auto instance = makeInstance ();
	countingAllocations = false;
	ASSERT_GT (allocationCount.load (), 0) << "the count sees the module's allocations";
	const Stereo input = noise (256);
	// A copy of the left input, for the final in-place run.
	std::vector<float> left (256), right (256), shared = input.left;
	instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	instance->activate ();
	// Only allocations from run onward are counted; construction and activation may allocate.
	allocationCount = 0;
	countingAllocations = true;
	for (int block = 0; block < 400; ++block)
	{
		// every port changes now and then, Predelay and Rvb Time with a rebuild
		for (uint32_t port = 0; port < lv2::kNumControlPorts; ++port)
			if ((block + port) % 5 == 0)
				instance->controls[port] =
				    static_cast<float> (block % 2 ? kPlugParams[port].minPlain : kPlugParams[port].maxPlain);
		// One frame on every third block, otherwise 256 frames, which never exceeds the 256-frame
		// buffers connected above.
		instance->run (block % 3 == 0 ? 1 : 256);
	}
	// A last run with the buffers shared and crossed: the left output goes into the right input's
	// buffer, and the right output into shared.
	instance->connectAudio (shared.data (), right.data (), right.data (), shared.data ());
	instance->run (256);
	countingAllocations = false;
	EXPECT_EQ (allocationCount.load (), 0);
}

/** A parameter's value in the block, as the host's normalized value (Bypass 0 or 1). */
double normalizedIn (const PlugParamBlock& block, uint32_t tag)
{
	// Indexed by port number, so the order must follow the ports: the enabled port (read as
	// Bypass, 1 when bypassed), then Level, Mix, Predelay, Rvb Time, Diffusion and LPCut.
	const double values[] = {block.bypass ? 1.0 : 0.0, block.levelNorm,     block.mixNorm,
	                         block.predelayNorm,        block.rvbTimeNorm,   block.diffusionNorm,
	                         block.lpCutNorm};
	return values[tag];
}

TEST_F (Lv2Plugin, PortValuesOutsideTheRangeAreLimitedAndNaNIsIgnored)
{
	constexpr float kInf = std::numeric_limits<float>::infinity ();
	constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
	const struct
	{
		const char* name;
		uint32_t port;
		float value;
		double normalized;  // what the processor holds afterwards
	} cases[] = {
	    {"Level below -36 dB", kLevelId, -100.f, 0.0},
	    {"Level above 12 dB", kLevelId, 40.f, 1.0},
	    {"Mix below 0 %", kMixId, -5.f, 0.0},
	    {"Mix above 100 %", kMixId, 150.f, 1.0},
	    {"Predelay at 0 ms, below 1 ms", kPredelayId, 0.f, 0.0},
	    {"Predelay above 250 ms", kPredelayId, 1000.f, 1.0},
	    {"Rvb Time below 0.2 s", kRvbTimeId, 0.1f, 0.0},
	    {"Rvb Time above 1.2 s", kRvbTimeId, 5.f, 1.0},
	    {"Diffusion above 100 %", kDiffusionId, 200.f, 1.0},
	    {"LPCut negative", kLPCutId, -1.f, 0.0},
	    {"LPCut infinite", kLPCutId, kInf, 1.0},
	    {"enabled above 1: processing", lv2::kEnabledPort, 5.f, 0.0},
	    {"enabled below 0: bypassed", lv2::kEnabledPort, -1.f, 1.0},
	    // NaN leaves the value before it (Mix 70 %, processing, Level 0 dB)
	    {"Mix NaN", kMixId, kNaN, 0.7},
	    {"enabled NaN", lv2::kEnabledPort, kNaN, 0.0},
	    {"Level NaN", kLevelId, kNaN, 0.75},
	};
	// Level NaN expects 0.75 because Level's default of 0 dB normalizes to (0 + 36) / 48 = 0.75;
	// enabled above 1 still means processing, so Bypass is 0.
	const Stereo input = noise (64);
	std::vector<float> left (64), right (64);
	for (const auto& test : cases)
	{
		SCOPED_TRACE (test.name);
		auto instance = makeInstance ();
		instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
		setControls (*instance);
		instance->activate ();
		// The first block takes in setControls' values, and the second block takes the changed
		// port, so the saved state shows the port's effect alone.
		instance->run (64);
		instance->controls[test.port] = test.value;
		instance->run (64);
		EXPECT_EQ (normalizedIn (blockOf (saveComponentState (*instance)), test.port), test.normalized);
	}

	// a NaN in place at activation leaves the default
	auto instance = makeInstance ();
	instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	instance->controls[kMixId] = kNaN;
	instance->activate ();
	instance->run (64);
	// Mix's default of 50 % normalizes to 0.5.
	EXPECT_EQ (blockOf (saveComponentState (*instance)).mixNorm, 0.5);
}

TEST_F (Lv2Plugin, DefaultPortsKeepTheProcessorsDefaults)
{
	auto instance = makeInstance ();
	const Stereo input = noise (512);
	std::vector<float> left (512), right (512);
	instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	instance->activate ();
	instance->run (512);
	// Ports left at their defaults must save the same bytes as a default-constructed block.
	EXPECT_EQ (saveComponentState (*instance), bytesOf (PlugParamBlock {}))
	    << "Predelay 20 ms and LPCut 5000 Hz keep the stored literals 0.542562 and 0.664386";
}

TEST_F (Lv2Plugin, StateCarriesTheComponentStateExactly)
{
	PlugParamBlock stored;
	stored.bypass = true;
	stored.levelNorm = 0.123456789012345;
	stored.lpCutNorm = 0.3;
	// Reserved values 1.5, 3.0, 4.5 and so on, with some reserved flags set, check that the state
	// passes through even the fields no port shows.
	for (int i = 0; i < kNumReservedValues; ++i)
		stored.reservedValues[i] = 1.5 * (i + 1);
	stored.reservedFlags[0] = stored.reservedFlags[2] = true;
	const std::vector<uint8_t> bytes = bytesOf (stored);

	StateStore store;
	store.values[urids.map ("urn:olvana-soft:olvana-velune#componentState")] = {
	    urids.map ("http://lv2plug.in/ns/ext/atom#Chunk"), bytes};
	auto instance = makeInstance ();
	// Restored before activation or any block.
	ASSERT_EQ (instance->restore (store), LV2_STATE_SUCCESS);
	EXPECT_EQ (saveComponentState (*instance), bytes) << "saved again before any block";

	// the ports still hold the defaults; the state wins over them
	const Stereo input = noise (512);
	std::vector<float> left (512), right (512);
	instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	instance->activate ();
	instance->run (512);
	StateStore saved;
	ASSERT_EQ (instance->save (saved), LV2_STATE_SUCCESS);
	EXPECT_EQ (componentState (saved), bytes);
	// stored.bypass is true, so the left output is the input untouched.
	EXPECT_EQ (left, input.left) << "bypassed by the state";

	// the port values the state goes with: those that show the stored values
	const auto& ports = saved.values[urids.map ("urn:olvana-soft:olvana-velune#portValues")];
	ASSERT_EQ (ports.type, urids.map ("http://lv2plug.in/ns/ext/atom#Vector"));
	// Eight bytes before the floats, which the test skips, then one float per control port.
	ASSERT_EQ (ports.bytes.size (), 8 + 4 * lv2::kNumControlPorts);
	float values[lv2::kNumControlPorts];
	std::memcpy (values, ports.bytes.data () + 8, sizeof (values));
	EXPECT_EQ (values[lv2::kEnabledPort], 0.f);
	// Level's plain value is -36 + 48 × normalized, rounded to float.
	EXPECT_EQ (values[kLevelId], static_cast<float> (-36.0 + 48.0 * 0.123456789012345));
	// LPCut maps logarithmically as 500 × 32^normalized: 0.3 gives 500 × 2^1.5 ≈ 1414 Hz.
	EXPECT_EQ (values[kLPCutId], static_cast<float> (500.0 * std::exp (0.3 * std::log (32.0))));
	// Mix was left at its normalized default of 0.5 in the stored block, so its port shows 50 %.
	EXPECT_EQ (values[kMixId], 50.f);

	StateStore broken;
	// An empty store has no component state to restore.
	EXPECT_EQ (instance->restore (broken), LV2_STATE_ERR_NO_PROPERTY);
	broken.values[urids.map ("urn:olvana-soft:olvana-velune#componentState")] = {
	    urids.map ("http://lv2plug.in/ns/ext/atom#Chunk"), {bytes.begin (), bytes.end () - 1}};
	EXPECT_NE (instance->restore (broken), LV2_STATE_SUCCESS);
	EXPECT_EQ (saveComponentState (*instance), bytes) << "a short state changes nothing";

	// Made without any feature list.
	auto withoutMap = std::make_unique<PluginInstance> (*descriptor, kRate, nullptr);
	ASSERT_TRUE (withoutMap->isValid ()) << "urid:map is optional";
	// Restore cannot map the state's key without a map, unless one comes with the call, as in the
	// next line.
	EXPECT_EQ (withoutMap->restore (store), LV2_STATE_ERR_NO_FEATURE);
	EXPECT_EQ (withoutMap->restore (store, features), LV2_STATE_SUCCESS) << "the map given to restore";
}

TEST_F (Lv2Plugin, OnRestoreTheStateWinsOverPortsLeftAsTheyWere)
{
	auto source = makeInstance ();
	setControls (*source);
	const Stereo input = noise (512);
	std::vector<float> left (512), right (512);
	source->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	source->activate ();
	source->run (512);
	StateStore saved;
	ASSERT_EQ (source->save (saved), LV2_STATE_SUCCESS);
	const std::vector<uint8_t> expected = componentState (saved);
	// The source's Mix port at 70 % is held in the state as 0.7.
	ASSERT_EQ (blockOf (expected).mixNorm, 0.7);
	PlugParamBlock changed = blockOf (expected);
	changed.mixNorm = 0.2;
	// What the state must read once the Mix port is set to 20 %.
	const std::vector<uint8_t> withMix20 = bytesOf (changed);

	enum class Order
	{
		portsBeforeState,
		portsAfterStateWithABlockBetween,
		portsNeverRestored
	};
	for (Order order : {Order::portsBeforeState, Order::portsAfterStateWithABlockBetween,
	                    Order::portsNeverRestored})
	{
		auto instance = makeInstance ();
		instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
		instance->activate ();
		// A first block with the ports at their defaults, before the restore.
		instance->run (512);
		if (order == Order::portsBeforeState)
			setControls (*instance);
		ASSERT_EQ (instance->restore (saved), LV2_STATE_SUCCESS);
		instance->run (512);
		if (order == Order::portsAfterStateWithABlockBetween)
			setControls (*instance);
		instance->run (512);
		EXPECT_EQ (saveComponentState (*instance), expected) << static_cast<int> (order);

		// a port set to a value of its own afterwards wins
		instance->controls[kMixId] = 20.f;
		instance->run (512);
		EXPECT_EQ (saveComponentState (*instance), withMix20) << static_cast<int> (order);
	}

	// A port set to a value of its own right after the restore, before the next block, wins
	// too (as a host's automation or a user's edit right after loading a preset); the ports
	// left as they were keep the state's values.
	auto instance = makeInstance ();
	instance->connectAudio (input.left.data (), input.right.data (), left.data (), right.data ());
	instance->activate ();
	instance->run (512);
	ASSERT_EQ (instance->restore (saved), LV2_STATE_SUCCESS);
	// Set between the restore and the next block, and still taken.
	instance->controls[kMixId] = 20.f;
	instance->run (512);
	EXPECT_EQ (saveComponentState (*instance), withMix20);
}

} // namespace
} // namespace testing
} // namespace velune
