// Reading and writing sound files with libsndfile.
#pragma once

#include "stereosignal.h"

#include <string>

namespace velune {
namespace render {

struct AudioFile
{
	StereoSignal signal;
	double sampleRate = 0.0;
	int format = 0;  // libsndfile's SF_FORMAT_* (container and encoding)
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
