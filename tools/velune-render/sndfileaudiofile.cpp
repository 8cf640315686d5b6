#include "audiofile.h"

#include "safefilewrite.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace velune {
namespace render {

namespace {

struct SndfileCloser
{
	void operator() (SNDFILE* handle) const { sf_close (handle); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

constexpr sf_count_t kChunkFrames = 8192;

std::string libraryError (SNDFILE* handle)
{
	return sf_strerror (handle);
}

bool writeFrames (SNDFILE* handle, const StereoSignal& signal)
{
	std::vector<double> interleaved (static_cast<size_t> (kChunkFrames) * 2);
	const sf_count_t total = static_cast<sf_count_t> (signal.frames ());
	for (sf_count_t start = 0; start < total; start += kChunkFrames)
	{
		const sf_count_t count = std::min (kChunkFrames, total - start);
		for (sf_count_t frame = 0; frame < count; ++frame)
		{
			interleaved[static_cast<size_t> (frame * 2)] = signal.left[static_cast<size_t> (start + frame)];
			interleaved[static_cast<size_t> (frame * 2 + 1)] = signal.right[static_cast<size_t> (start + frame)];
		}
		if (sf_writef_double (handle, interleaved.data (), count) != count)
			return false;
	}
	return true;
}

/** Names libsndfile's table does not use for its formats. */
struct ExtensionAlias
{
	const char* extension;
	int format;
};
constexpr ExtensionAlias kExtensionAliases[] = {
    {"aif", SF_FORMAT_AIFF},
    {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},
    {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
};

/** The container (with an encoding, for the aliases that name one) that an
    extension names: libsndfile's own table first; 0 for none. */
int formatNamedBy (const std::string& extension)
{
	for (const ExtensionAlias& alias : kExtensionAliases)
		if (extension == alias.extension)
			return alias.format;
	int count = 0;
	sf_command (nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof (count));
	for (int i = 0; i < count; ++i)
	{
		SF_FORMAT_INFO info {};
		info.format = i;
		if (sf_command (nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof (info)) == 0 &&
		    extension == info.extension)
			return info.format;
	}
	return 0;
}

bool writable (int format, double sampleRate)
{
	SF_INFO info {};
	info.samplerate = static_cast<int> (sampleRate);
	info.channels = 2;
	info.format = format;
	return sf_format_check (&info) != 0;
}

} // namespace

bool outputFormatFor (const std::string& path, AudioFormat inputFormat, double sampleRate,
                      AudioFormat& format, std::string& error)
{
	const std::string extension = lowerCaseExtension (path);
	const int named = extension.empty () ? inputFormat : formatNamedBy (extension);
	const std::string refusal = "cannot write '" + path + "': ";
	const std::string choices = " (the extension chooses the format: .wav, .flac, .aiff, .ogg, ...)";
	if (named == 0)
	{
		error = refusal + "'." + extension + "' names no sound file format this tool writes" + choices;
		return false;
	}
	// The input's own format for its container; else the input's encoding where
	// the container has it, else the finest encoding it has.
	const int sameContainer = (named & SF_FORMAT_TYPEMASK) == (inputFormat & SF_FORMAT_TYPEMASK);
	const int encodings[] = {inputFormat & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT, SF_FORMAT_PCM_24,
	                         SF_FORMAT_PCM_16, SF_FORMAT_VORBIS};
	for (int encoding : encodings)
	{
		const int candidate = sameContainer                  ? inputFormat
		                      : (named & SF_FORMAT_SUBMASK) != 0 ? named
		                                                       : (named | encoding);
		if (writable (candidate, sampleRate))
		{
			format = candidate;
			return true;
		}
	}
	error = refusal + "these files cannot hold stereo at " +
	        std::to_string (static_cast<long> (sampleRate)) + " Hz" + choices;
	return false;
}

std::string audioFilesHelp ()
{
	return "IN is a file that libsndfile reads (WAV, FLAC, AIFF, Ogg, ...). The extension of OUT picks "
	       "its file format (.wav, .flac, .aif or .aiff, .ogg, .opus, .mp3, .caf, .w64, ... every format "
	       "libsndfile writes), keeping the sample encoding of IN where that format has it and otherwise "
	       "the finest it has (a float WAV becomes 24-bit FLAC); an OUT without an extension gets the "
	       "format of IN.";
}

AudioFormat testSoundFormat ()
{
	return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
}

AudioFormat impulseFormat ()
{
	return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
}

bool readAudioFile (const std::string& path, AudioFile& file, std::string& error)
{
	SF_INFO info {};
	SndfileHandle handle (sf_open (path.c_str (), SFM_READ, &info));
	if (!handle)
	{
		error = "cannot read '" + path + "': " + libraryError (nullptr);
		return false;
	}
	if (info.channels != 1 && info.channels != 2)
	{
		error = "'" + path + "' has " + std::to_string (info.channels) +
		        " channels; only mono and stereo files are supported";
		return false;
	}

	std::vector<double> interleaved (static_cast<size_t> (info.frames * info.channels));
	const sf_count_t read = sf_readf_double (handle.get (), interleaved.data (), info.frames);
	if (read != info.frames)
	{
		error = "cannot read '" + path + "': " + libraryError (handle.get ());
		return false;
	}

	file.sampleRate = info.samplerate;
	file.format = info.format;
	file.signal.resize (static_cast<size_t> (info.frames));
	const size_t step = static_cast<size_t> (info.channels);
	for (size_t frame = 0; frame < file.signal.frames (); ++frame)
	{
		file.signal.left[frame] = interleaved[frame * step];
		file.signal.right[frame] = interleaved[frame * step + step - 1];
	}
	return true;
}

bool writeAudioFile (const std::string& path, const AudioFile& file, std::string& error)
{
	SF_INFO info {};
	info.samplerate = static_cast<int> (file.sampleRate);
	info.channels = 2;
	info.format = file.format;
	if (!sf_format_check (&info))
	{
		error = "cannot write '" + path + "': this file format cannot hold stereo at " +
		        std::to_string (info.samplerate) + " Hz";
		return false;
	}
	return safefile::writeFileSafely (
	    std::filesystem::u8path (path),
	    [&] (const std::filesystem::path& temporary, std::string& reason) {
		    SndfileHandle handle (sf_open (temporary.c_str (), SFM_WRITE, &info));
		    if (!handle)
		    {
			    reason = libraryError (nullptr);
			    return false;
		    }
		    sf_command (handle.get (), SFC_SET_CLIPPING, nullptr, SF_TRUE);
		    errno = 0;
		    const bool written = writeFrames (handle.get (), file.signal);
		    const std::string libraryReason = libraryError (handle.get ());
		    const bool closed = sf_close (handle.release ()) == 0;
		    if (written && closed)
			    return true;
		    reason = errno != 0 ? std::strerror (errno) : libraryReason;
		    return false;
	    },
	    error);
}

} // namespace render
} // namespace velune
