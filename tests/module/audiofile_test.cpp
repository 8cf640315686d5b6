// velune-render's audio-file layer converts samples exactly as libsndfile does:
// the same expectations hold for the Linux build (libsndfile) and the Windows
// build (our own WAV code), so Windows renders equal Linux renders.
#include "audiofile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace velune {
namespace testing {
namespace {

using render::AudioFile;

/** A stereo 48 kHz PCM WAV file of the given samples (both channels alike),
    written byte by byte. */
void writePcmWav (const std::string& path, int bits, const std::vector<int64_t>& samples)
{
	std::string bytes;
	const auto put = [&bytes] (uint64_t value, int count) {
		for (int i = 0; i < count; ++i)
			bytes.push_back (static_cast<char> (value >> (8 * i)));
	};
	const int sampleBytes = bits / 8;
	const uint64_t dataBytes = samples.size () * 2 * uint64_t (sampleBytes);
	bytes += "RIFF";
	put (36 + dataBytes, 4);
	bytes += "WAVEfmt ";
	put (16, 4);
	put (1, 2);  // PCM
	put (2, 2);
	put (48000, 4);
	put (48000 * 2 * sampleBytes, 4);
	put (2 * sampleBytes, 2);
	put (uint64_t (bits), 2);
	bytes += "data";
	put (dataBytes, 4);
	for (const int64_t sample : samples)
	{
		put (static_cast<uint64_t> (sample), sampleBytes);
		put (static_cast<uint64_t> (sample), sampleBytes);
	}
	std::ofstream (path, std::ios::binary) << bytes;
}

/** The integer samples of a file's left channel, read back through the layer. */
std::vector<int64_t> readPcm (const std::string& path, int bits)
{
	AudioFile file;
	std::string error;
	EXPECT_TRUE (render::readAudioFile (path, file, error)) << error;
	std::vector<int64_t> samples;
	for (const double value : file.signal.left)
	{
		const double scaled = value * double (int64_t (1) << (bits - 1));
		EXPECT_EQ (scaled, double (int64_t (scaled))) << "not a whole sample: " << value;
		samples.push_back (int64_t (scaled));
	}
	return samples;
}

// Written values in units of 2^-31 and the 16-, 24- and 32-bit samples they
// give. Every width is clipped and rounded at 32 bits, ties to even; 16 and 24
// bits keep the top bits of that, so they round down.
struct WrittenValue
{
	double units;
	int64_t sample16, sample24, sample32;
};
const WrittenValue kWrittenValues[] = {
	{0x1p31, 32767, 8388607, 2147483647},                 // full scale: the largest sample
	{1.5 * 0x1p31, 32767, 8388607, 2147483647},           // beyond it: clipped
	{-0x1p31, -32768, -8388608, -2147483647 - 1},         // negative full scale
	{-1.5 * 0x1p31, -32768, -8388608, -2147483647 - 1},   // beyond it: clipped
	{2147483646.5, 32767, 8388607, 2147483646},           // a tie below full scale: to even
	{2.5, 0, 0, 2},                                       // ties to even
	{3.5, 0, 0, 4},
	{-2.5, -1, -1, -2},                                   // below 32 bits: rounded down
	{-65536.5, -1, -256, -65536},                         // a tie on a 16-bit step: to even first
	{0.75 * 65536, 0, 192, 49152},                        // 0.75 of a 16-bit step: down to 0
	{-0.25 * 65536, -1, -64, -16384},                     // -0.25 of a 16-bit step: down to -1
	{20000.0 * 65536, 20000, 5120000, 1310720000},        // 20000 / 2^15 (0x7FFF would give 19999)
};

using AudioFileSamples = TempFolderTest;

TEST_F (AudioFileSamples, IntegerSamplesReadAsStepsOfFullScaleAndWriteBackUnchanged)
{
	for (const int bits : {16, 24, 32})
	{
		SCOPED_TRACE (std::to_string (bits) + "-bit PCM");
		// every 16-bit value in the top bits, with varying low bits, and both extremes
		const int shift = bits - 16;
		std::vector<int64_t> samples;
		for (int64_t top = -32768; top <= 32767; ++top)
			samples.push_back (top * (int64_t (1) << shift) + ((top * 40503) & ((int64_t (1) << shift) - 1)));
		samples.push_back ((int64_t (1) << (bits - 1)) - 1);
		writePcmWav (file ("in.wav"), bits, samples);
		ASSERT_EQ (readPcm (file ("in.wav"), bits), samples);

		AudioFile audio;
		std::string error;
		ASSERT_TRUE (render::readAudioFile (file ("in.wav"), audio, error)) << error;
		ASSERT_TRUE (render::writeAudioFile (file ("out.wav"), audio, error)) << error;
		EXPECT_EQ (readPcm (file ("out.wav"), bits), samples);
	}
}

TEST_F (AudioFileSamples, WrittenIntegerSamplesRoundAndClipAsLibsndfile)
{
	for (const int bits : {16, 24, 32})
	{
		SCOPED_TRACE (std::to_string (bits) + "-bit PCM");
		AudioFile audio;
		std::string error;
		writePcmWav (file ("format.wav"), bits, {0});
		ASSERT_TRUE (render::readAudioFile (file ("format.wav"), audio, error)) << error;
		audio.signal.resize (0);
		std::vector<int64_t> expected;
		for (const WrittenValue& value : kWrittenValues)
		{
			audio.signal.left.push_back (value.units / 0x1p31);
			audio.signal.right.push_back (value.units / 0x1p31);
			expected.push_back (bits == 16 ? value.sample16 : bits == 24 ? value.sample24 : value.sample32);
		}
		ASSERT_TRUE (render::writeAudioFile (file ("out.wav"), audio, error)) << error;
		EXPECT_EQ (readPcm (file ("out.wav"), bits), expected);
	}
}

TEST_F (AudioFileSamples, FloatSamplesAreTheNearestFloatTiesToEvenAndNeverClipped)
{
	const double values[] = {0.1, 1.0 + 0x1p-24, 1.0 + 3 * 0x1p-24, -1.0 - 0x1p-24, 1.5, -3.25};
	AudioFile audio;
	audio.sampleRate = 48000;
	audio.format = render::impulseFormat ();
	for (const double value : values)
	{
		audio.signal.left.push_back (value);
		audio.signal.right.push_back (-value);
	}
	std::string error;
	ASSERT_TRUE (render::writeAudioFile (file ("out.wav"), audio, error)) << error;
	AudioFile back;
	ASSERT_TRUE (render::readAudioFile (file ("out.wav"), back, error)) << error;
	EXPECT_EQ (back.format, audio.format);
	const std::vector<double> expected = {double (0.1f), 1.0, 1.0 + 0x1p-22, -1.0, 1.5, -3.25};
	EXPECT_EQ (back.signal.left, expected);
	for (double& value : back.signal.right)
		value = -value;
	EXPECT_EQ (back.signal.right, expected);
}

} // namespace
} // namespace testing
} // namespace velune
