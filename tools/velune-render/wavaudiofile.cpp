// WAV files without libsndfile: RIFF/WAVE with 16-, 24- or 32-bit PCM or 32-
// or 64-bit IEEE float samples (plain or WAVE_FORMAT_EXTENSIBLE headers), one
// or two channels, little-endian. Samples convert exactly as libsndfile
// converts them on Linux (reading with sf_readf_double, writing with
// sf_writef_double and clipping on), so both builds write the same samples:
// integer samples read as n / 2^(bits-1); see encodeSample for writing.
#include "audiofile.h"

#include "safefilewrite.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

namespace velune {
namespace render {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xfffe;
constexpr AudioFormat kFloatFlag = 0x100;

struct Encoding
{
	bool isFloat;
	int bits;
};

AudioFormat formatOf (Encoding encoding)
{
	return (encoding.isFloat ? kFloatFlag : 0) | encoding.bits;
}

Encoding encodingOf (AudioFormat format)
{
	return {(format & kFloatFlag) != 0, format & 0xff};
}

bool supported (Encoding encoding)
{
	return encoding.isFloat ? (encoding.bits == 32 || encoding.bits == 64)
	                        : (encoding.bits == 16 || encoding.bits == 24 || encoding.bits == 32);
}

uint32_t readLE (const unsigned char* bytes, int count)
{
	uint32_t value = 0;
	for (int i = count - 1; i >= 0; --i)
		value = (value << 8) | bytes[i];
	return value;
}

void writeLE (std::vector<unsigned char>& out, uint64_t value, int count)
{
	for (int i = 0; i < count; ++i)
		out.push_back (static_cast<unsigned char> (value >> (8 * i)));
}

double decodeSample (const unsigned char* bytes, Encoding encoding)
{
	if (encoding.isFloat && encoding.bits == 32)
	{
		const uint32_t bits = readLE (bytes, 4);
		float value;
		std::memcpy (&value, &bits, 4);
		return value;
	}
	if (encoding.isFloat)
	{
		const uint64_t bits = readLE (bytes, 4) | (uint64_t (readLE (bytes + 4, 4)) << 32);
		double value;
		std::memcpy (&value, &bits, 8);
		return value;
	}
	const int bytesPerSample = encoding.bits / 8;
	// sign-extend from the sample's top bit
	const uint32_t raw = readLE (bytes, bytesPerSample) << (32 - encoding.bits);
	return static_cast<int32_t> (raw) / 2147483648.0;
}

void encodeSample (double value, Encoding encoding, std::vector<unsigned char>& out)
{
	if (encoding.isFloat && encoding.bits == 32)
	{
		const float narrow = static_cast<float> (value);
		uint32_t bits;
		std::memcpy (&bits, &narrow, 4);
		writeLE (out, bits, 4);
		return;
	}
	if (encoding.isFloat)
	{
		uint64_t bits;
		std::memcpy (&bits, &value, 8);
		writeLE (out, bits, 8);
		return;
	}
	// Every integer width goes through a 32-bit value: the sample scaled by 2^31,
	// clipped to the 32-bit range, rounded to nearest with ties to even (lrint in
	// the default rounding mode). A 16- or 24-bit sample is that value's top bits,
	// so below 32 bits a sample is rounded down (0.75 / 2^15 writes 0, -0.25 / 2^15
	// writes -1) and full scale (1.0) writes the largest sample.
	const double scaled = value * 2147483648.0;
	const int32_t wide = scaled >= 2147483647.0    ? std::numeric_limits<int32_t>::max ()
	                     : scaled <= -2147483648.0 ? std::numeric_limits<int32_t>::min ()
	                                               : static_cast<int32_t> (std::lrint (scaled));
	const int32_t sample = wide >> (32 - encoding.bits);  // an arithmetic shift: rounds down
	writeLE (out, static_cast<uint32_t> (sample), encoding.bits / 8);
}

bool fail (std::string& error, const std::string& message)
{
	error = message;
	return false;
}

} // namespace

bool outputFormatFor (const std::string& path, AudioFormat inputFormat, double,
                      AudioFormat& format, std::string& error)
{
	const std::string extension = lowerCaseExtension (path);
	if (!extension.empty () && extension != "wav")
		return fail (error, "cannot write '" + path + "': this build writes WAV files only (.wav)");
	format = inputFormat;
	return true;
}

std::string audioFilesHelp ()
{
	return "IN is a WAV file (16-, 24- or 32-bit PCM, 32- or 64-bit float), and so is OUT (named .wav "
	       "or without an extension), in the sample encoding of IN.";
}

AudioFormat testSoundFormat ()
{
	return formatOf ({false, 24});
}

AudioFormat impulseFormat ()
{
	return formatOf ({true, 32});
}

bool readAudioFile (const std::string& path, AudioFile& file, std::string& error)
{
	std::ifstream stream (std::filesystem::u8path (path), std::ios::binary);
	if (!stream)
		return fail (error, "cannot read '" + path + "': " + std::strerror (errno));
	const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (stream)),
	                                        std::istreambuf_iterator<char> ());
	const std::string notWav = "cannot read '" + path + "': not a WAV file this tool reads";
	if (bytes.size () < 12 || std::memcmp (bytes.data (), "RIFF", 4) != 0 ||
	    std::memcmp (bytes.data () + 8, "WAVE", 4) != 0)
		return fail (error, notWav);

	int channels = 0;
	uint32_t rate = 0;
	Encoding encoding {false, 0};
	const unsigned char* samples = nullptr;
	size_t sampleBytes = 0;
	for (size_t at = 12; at + 8 <= bytes.size ();)
	{
		const uint32_t size = readLE (&bytes[at + 4], 4);
		const size_t body = at + 8;
		const size_t available = std::min<size_t> (size, bytes.size () - body);
		if (std::memcmp (&bytes[at], "fmt ", 4) == 0 && available >= 16)
		{
			uint16_t tag = static_cast<uint16_t> (readLE (&bytes[body], 2));
			channels = static_cast<int> (readLE (&bytes[body + 2], 2));
			rate = readLE (&bytes[body + 4], 4);
			encoding.bits = static_cast<int> (readLE (&bytes[body + 14], 2));
			if (tag == kFormatExtensible && available >= 26)
				tag = static_cast<uint16_t> (readLE (&bytes[body + 24], 2));  // the subformat's first word
			if (tag != kFormatPcm && tag != kFormatFloat)
				return fail (error, notWav + " (only PCM and float samples)");
			encoding.isFloat = tag == kFormatFloat;
		}
		else if (std::memcmp (&bytes[at], "data", 4) == 0)
		{
			samples = &bytes[body];
			sampleBytes = available;
		}
		at = body + size + (size & 1);
	}
	if (!samples || channels == 0 || rate == 0)
		return fail (error, notWav);
	if (!supported (encoding))
		return fail (error, notWav + " (" + std::to_string (encoding.bits) + "-bit " +
		                        (encoding.isFloat ? "float" : "PCM") + " samples)");
	if (channels != 1 && channels != 2)
		return fail (error, "'" + path + "' has " + std::to_string (channels) +
		                        " channels; only mono and stereo files are supported");

	const size_t frameBytes = size_t (channels) * size_t (encoding.bits / 8);
	file.sampleRate = rate;
	file.format = formatOf (encoding);
	file.signal.resize (sampleBytes / frameBytes);
	for (size_t frame = 0; frame < file.signal.frames (); ++frame)
	{
		const unsigned char* first = samples + frame * frameBytes;
		file.signal.left[frame] = decodeSample (first, encoding);
		file.signal.right[frame] = decodeSample (first + frameBytes - size_t (encoding.bits / 8), encoding);
	}
	return true;
}

bool writeAudioFile (const std::string& path, const AudioFile& file, std::string& error)
{
	const Encoding encoding = encodingOf (file.format);
	const auto rate = static_cast<uint32_t> (file.sampleRate);
	if (!supported (encoding) || rate == 0 || rate != file.sampleRate)
		return fail (error, "cannot write this file format in stereo at " + std::to_string (rate) + " Hz");

	const uint32_t bytesPerSample = static_cast<uint32_t> (encoding.bits / 8);
	const uint64_t dataBytes = uint64_t (file.signal.frames ()) * 2 * bytesPerSample;
	if (dataBytes + 36 > 0xffffffffull)
		return fail (error, "cannot write '" + path + "': too long for a WAV file");
	std::vector<unsigned char> out;
	out.reserve (static_cast<size_t> (dataBytes) + 44);
	out.insert (out.end (), {'R', 'I', 'F', 'F'});
	writeLE (out, 36 + dataBytes, 4);
	out.insert (out.end (), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
	writeLE (out, 16, 4);
	writeLE (out, encoding.isFloat ? kFormatFloat : kFormatPcm, 2);
	writeLE (out, 2, 2);
	writeLE (out, rate, 4);
	writeLE (out, uint64_t (rate) * 2 * bytesPerSample, 4);
	writeLE (out, 2 * bytesPerSample, 2);
	writeLE (out, static_cast<uint64_t> (encoding.bits), 2);
	out.insert (out.end (), {'d', 'a', 't', 'a'});
	writeLE (out, dataBytes, 4);
	for (size_t frame = 0; frame < file.signal.frames (); ++frame)
	{
		encodeSample (file.signal.left[frame], encoding, out);
		encodeSample (file.signal.right[frame], encoding, out);
	}

	return safefile::writeFileSafely (
	    std::filesystem::u8path (path),
	    std::string_view (reinterpret_cast<const char*> (out.data ()), out.size ()), error);
}

} // namespace render
} // namespace velune
