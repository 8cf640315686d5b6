// The audio-file layer of velune-render: reading and writing sound files.
// Linux uses libsndfile (sndfileaudiofile.cpp: WAV, FLAC, AIFF, ...); Windows,
// where Debian has no libsndfile to link, a WAV reader and writer of our own
// (wavaudiofile.cpp: 16-, 24- and 32-bit PCM, 32- and 64-bit float).
#pragma once

#include "stereosignal.h"

#include <string>

namespace velune {
namespace render {

/** A file's container and sample encoding, in the layer's own code (libsndfile's
    SF_FORMAT_* on Linux); output files are written in the format of their input. */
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

/** Reads a mono or stereo file; a mono file fills both channels. False with
    a one-line error for a missing, unreadable or unsupported file. */
bool readAudioFile (const std::string& path, AudioFile& file, std::string& error);

/** Writes a stereo file in file.format at file.sampleRate. The samples go to
    a temporary file beside path, which then replaces path in one step, so an
    existing file is never left half written. Integer encodings clip. */
bool writeAudioFile (const std::string& path, const AudioFile& file, std::string& error);

} // namespace render
} // namespace velune
