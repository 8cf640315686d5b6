#include "progressbar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace velune {
namespace render {

namespace {
constexpr int kBarWidth = 40;
} // namespace

ProgressBar::ProgressBar (int fd, double sampleRate)
: fd (fd), sampleRate (sampleRate), terminal (isatty (fd) == 1)
{
}

ProgressBar::~ProgressBar ()
{
	if (shownPercent >= 0 && shownPercent < 100)
		(void)!write (fd, "\n", 1);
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
	(void)!write (fd, line.data (), line.size ());
}

} // namespace render
} // namespace velune
