#include "progressbar.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>

namespace velune {
namespace render {

namespace {

constexpr int kBarWidth = 40;

bool isTerminal (int fd)
{
#ifdef _WIN32
	return _isatty (fd) != 0;
#else
	return isatty (fd) == 1;
#endif
}

void writeText (int fd, const std::string& text)
{
#ifdef _WIN32
	(void)!_write (fd, text.data (), static_cast<unsigned> (text.size ()));
#else
	(void)!write (fd, text.data (), text.size ());
#endif
}

} // namespace

ProgressBar::ProgressBar (int fd, double sampleRate)
: fd (fd), sampleRate (sampleRate), terminal (isTerminal (fd))
{
}

ProgressBar::~ProgressBar ()
{
	if (shownPercent >= 0 && shownPercent < 100)
		writeText (fd, "\n");
}

void ProgressBar::update (int64_t done, int64_t total)
{
	if (!terminal || total <= 0 || static_cast<double> (total) <= kMinSeconds * sampleRate)
		return;
	const int percent = static_cast<int> (100 * std::min (done, total) / total);
	if (percent != shownPercent)
		draw (percent);
}

void ProgressBar::draw (int percent)
{
	shownPercent = percent;
	const int filled = percent * kBarWidth / 100;
	char number[16];
	std::snprintf (number, sizeof (number), "] %3d %%", percent);
	std::string line = "\rvelune-render: [" + std::string (static_cast<size_t> (filled), '#') +
	                   std::string (static_cast<size_t> (kBarWidth - filled), '.') + number;
	if (percent == 100)
		line += "\n";
	writeText (fd, line);
}

} // namespace render
} // namespace velune
