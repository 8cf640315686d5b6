#include "audiofile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

} // namespace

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
		error = "cannot write this file format in stereo at " + std::to_string (info.samplerate) +
		        " Hz";
		return false;
	}

	const std::string temporary = path + ".part-" + std::to_string (getpid ());
	SndfileHandle handle (sf_open (temporary.c_str (), SFM_WRITE, &info));
	if (!handle)
	{
		error = "cannot write '" + path + "': " + libraryError (nullptr);
		return false;
	}
	sf_command (handle.get (), SFC_SET_CLIPPING, nullptr, SF_TRUE);
	const bool written = writeFrames (handle.get (), file.signal);
	const std::string writeError = libraryError (handle.get ());
	const bool closed = sf_close (handle.release ()) == 0;
	if (!written || !closed)
	{
		std::remove (temporary.c_str ());
		error = "cannot write '" + path + "': " + writeError;
		return false;
	}
	if (std::rename (temporary.c_str (), path.c_str ()) != 0)
	{
		const int renameError = errno;
		std::remove (temporary.c_str ());
		error = "cannot replace '" + path + "': " + std::strerror (renameError);
		return false;
	}
	return true;
}

} // namespace render
} // namespace velune
