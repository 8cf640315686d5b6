// A progress bar for long renders, on a terminal only: a line on stderr that is redrawn in
// place ("\r") as the work goes on, and ended when it is done.
#pragma once

#include <cstdint>

namespace velune {
namespace render {

/** The file descriptor of the standard error stream. */
constexpr int kStandardError = 2;

class ProgressBar
{
public:
	/** Renders of more audio than this show the bar. */
	static constexpr double kMinSeconds = 5.0;

	/** A bar on the file descriptor `fd` for audio at `sampleRate`; it never shows when `fd`
	    is not a terminal. */
	ProgressBar (int fd, double sampleRate);
	/** Ends a line that was begun, so that what follows starts on a line of its own. */
	~ProgressBar ();
	ProgressBar (const ProgressBar&) = delete;
	ProgressBar& operator= (const ProgressBar&) = delete;

	/** `done` of `total` frames; redraws when the shown percentage changes. */
	void update (int64_t done, int64_t total);

private:
	void draw (int percent);

	int fd;
	double sampleRate;
	bool terminal;
	int shownPercent = -1;
};

} // namespace render
} // namespace velune
