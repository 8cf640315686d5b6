// The audio-file layer of velune-render: reading and writing sound files.
// Linux uses libsndfile (sndfileaudiofile.cpp: WAV, FLAC, AIFF, ...); Windows,
// where Debian has no libsndfile to link, a WAV reader and writer of our own
// (wavaudiofile.cpp: 16-, 24- and 32-bit PCM, 32- and 64-bit float).
#pragma once

#include "stereosignal.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace velune {
namespace render {

/** A file's container and sample encoding, in the layer's own code (libsndfile's
    SF_FORMAT_* on Linux). */
using AudioFormat = int;

/** The format of the built-in test sound's file: WAV, 24-bit PCM. */
AudioFormat testSoundFormat ();
/** The format of an impulse response's file: WAV, 32-bit float. */
AudioFormat impulseFormat ();

struct AudioFile
{
	StereoSignal signal;
	double sampleRate = 0.0;
	AudioFormat format = 0;
};

/** For the help: which files IN may be, and how the format of OUT is chosen. */
std::string audioFilesHelp ();

/** Reads a mono or stereo file; a mono file fills both channels. False with
    a one-line error for a missing, unreadable or unsupported file. */
bool readAudioFile (const std::string& path, AudioFile& file, std::string& error);

/** The extension of the file name in `path`, without its dot, in lower case;
    empty when it has none. */
inline std::string lowerCaseExtension (const std::string& path)
{
	std::string extension = std::filesystem::u8path (path).extension ().u8string ();
	if (!extension.empty ())
		extension.erase (0, 1);
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return extension;
}

/** The format an output file at `path` is written in: the container its
    extension names (.wav, .flac, .aiff, ...), keeping the encoding of
    `inputFormat` where that container has it; `inputFormat` itself when the
    name has no extension. False with a one-line error for an extension that
    names no format this build writes at `sampleRate`. */
bool outputFormatFor (const std::string& path, AudioFormat inputFormat, double sampleRate,
                      AudioFormat& format, std::string& error);

/** Writes a stereo file in file.format at file.sampleRate. The samples go to
    a temporary file beside path, which then replaces path in one step, so an
    existing file is never left half written; only a regular file is replaced
    (a symlink is written through, anything else refused, see safefilewrite.h).
    Integer encodings clip. */
bool writeAudioFile (const std::string& path, const AudioFile& file, std::string& error);

} // namespace render
} // namespace velune
