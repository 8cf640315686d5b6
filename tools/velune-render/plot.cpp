#include "plot.h"

#include "safefilewrite.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace velune {
namespace render {

namespace {

struct Color
{
	double red, green, blue;
};

constexpr Color kBackground {0x16 / 255., 0x1a / 255., 0x23 / 255.};
constexpr Color kPanel {0x1c / 255., 0x20 / 255., 0x2c / 255.};
constexpr Color kFrame {0x27 / 255., 0x2d / 255., 0x3c / 255.};
constexpr Color kGrid {0x2c / 255., 0x32 / 255., 0x43 / 255.};
constexpr Color kTitle {0xf2 / 255., 0xe8 / 255., 0xda / 255.};
constexpr Color kText {0xc9 / 255., 0xcf / 255., 0xdb / 255.};
constexpr Color kMuted {0x8f / 255., 0x98 / 255., 0xab / 255.};
constexpr Color kLeft {0xff / 255., 0x9f / 255., 0x43 / 255.};
constexpr Color kRight {0x4c / 255., 0xc3 / 255., 0xff / 255.};

constexpr double kFloorDecibels = -90.0;
constexpr double kTopDecibels = 0.0;
constexpr double kDecibelStep = 20.0;
constexpr double kLeftMargin = 70.0;
constexpr double kRightMargin = 30.0;

/** Where a panel lies in the picture. */
struct Frame
{
	double left, top, right, bottom;
	double width () const { return right - left; }
	double height () const { return bottom - top; }
};

struct CairoDeleter
{
	void operator() (cairo_t* cairo) const { cairo_destroy (cairo); }
	void operator() (cairo_surface_t* surface) const { cairo_surface_destroy (surface); }
};

void setColor (cairo_t* cairo, const Color& color, double alpha = 1.0)
{
	cairo_set_source_rgba (cairo, color.red, color.green, color.blue, alpha);
}

void text (cairo_t* cairo, const std::string& string, double x, double y, double size, const Color& color,
           bool bold = false, double alignment = 0.0)
{
	cairo_select_font_face (cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
	                        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cairo, size);
	cairo_text_extents_t extents;
	cairo_text_extents (cairo, string.c_str (), &extents);
	setColor (cairo, color);
	cairo_move_to (cairo, x - alignment * extents.x_advance, y);
	cairo_show_text (cairo, string.c_str ());
}

std::string number (double value, const char* unit = "")
{
	char buffer[32];
	std::snprintf (buffer, sizeof (buffer), "%g%s", std::fabs (value) < 1e-9 ? 0.0 : value, unit);
	return buffer;
}

/** A tick step from a fixed list that gives at most ten steps over `seconds`. */
double timeStep (double seconds)
{
	for (double step : {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0})
		if (seconds / step <= 10.0)
			return step;
	return 600.0;
}

/** The peak of each of `columns` equal stretches of `samples` over `totalFrames`, in dB. */
std::vector<double> peakEnvelope (const std::vector<double>& samples, size_t totalFrames, int columns)
{
	std::vector<double> decibels (static_cast<size_t> (columns), kFloorDecibels);
	for (int column = 0; column < columns; ++column)
	{
		const size_t begin = totalFrames * static_cast<size_t> (column) / static_cast<size_t> (columns);
		const size_t end = std::min (samples.size (),
		                             totalFrames * static_cast<size_t> (column + 1) / static_cast<size_t> (columns));
		double peak = 0.0;
		for (size_t frame = begin; frame < end; ++frame)
			peak = std::max (peak, std::fabs (samples[frame]));
		if (peak > 0.0)
			decibels[static_cast<size_t> (column)] = std::clamp (20.0 * std::log10 (peak), kFloorDecibels, kTopDecibels);
	}
	return decibels;
}

double yOf (const Frame& frame, double decibels)
{
	return frame.bottom - frame.height () * (decibels - kFloorDecibels) / (kTopDecibels - kFloorDecibels);
}

/** The area under the envelope, then its line (not along the floor). */
void drawEnvelope (cairo_t* cairo, const Frame& frame, const std::vector<double>& decibels, const Color& color)
{
	auto tracePoints = [&] {
		for (size_t column = 0; column < decibels.size (); ++column)
			cairo_line_to (cairo, frame.left + static_cast<double> (column) + 0.5, yOf (frame, decibels[column]));
	};
	cairo_new_path (cairo);
	cairo_move_to (cairo, frame.left, frame.bottom);
	tracePoints ();
	cairo_line_to (cairo, frame.right, frame.bottom);
	cairo_close_path (cairo);
	setColor (cairo, color, 0.25);
	cairo_fill (cairo);

	cairo_save (cairo);
	cairo_rectangle (cairo, frame.left, frame.top, frame.width (), frame.height () - 1.0);
	cairo_clip (cairo);
	cairo_new_path (cairo);
	tracePoints ();
	setColor (cairo, color, 0.9);
	cairo_set_line_width (cairo, 1.2);
	cairo_stroke (cairo);
	cairo_restore (cairo);
}

void drawPanel (cairo_t* cairo, const Frame& frame, const std::string& name, const StereoSignal& signal,
                size_t totalFrames, double seconds, bool timeLabels)
{
	setColor (cairo, kPanel);
	cairo_rectangle (cairo, frame.left, frame.top, frame.width (), frame.height ());
	cairo_fill_preserve (cairo);
	setColor (cairo, kFrame);
	cairo_set_line_width (cairo, 1.0);
	cairo_stroke (cairo);

	setColor (cairo, kGrid);
	for (double level = kTopDecibels; level > kFloorDecibels; level -= kDecibelStep)
	{
		const double y = std::round (yOf (frame, level)) + 0.5;
		cairo_move_to (cairo, frame.left, y);
		cairo_line_to (cairo, frame.right, y);
		cairo_stroke (cairo);
		text (cairo, number (level, level == kTopDecibels ? " dB" : ""), frame.left - 8., y + 4., 11., kMuted, false, 1.);
		setColor (cairo, kGrid);
	}
	const double step = timeStep (seconds);
	for (double time = 0.0; time <= seconds + 1e-9; time += step)
	{
		const double x = std::round (frame.left + frame.width () * time / seconds) + 0.5;
		setColor (cairo, kGrid);
		cairo_move_to (cairo, x, frame.top);
		cairo_line_to (cairo, x, frame.bottom);
		cairo_stroke (cairo);
		if (timeLabels)
			text (cairo, number (time, time + step > seconds + 1e-9 ? " s" : ""), x, frame.bottom + 18., 11., kMuted,
			      false, 0.5);
	}

	const int columns = static_cast<int> (frame.width ());
	drawEnvelope (cairo, frame, peakEnvelope (signal.right, totalFrames, columns), kRight);
	drawEnvelope (cairo, frame, peakEnvelope (signal.left, totalFrames, columns), kLeft);

	text (cairo, name, frame.left + 10., frame.top + 20., 13., kText, true);
	double x = frame.right - 120.;
	for (const auto& [label, color] : {std::make_pair ("left", kLeft), std::make_pair ("right", kRight)})
	{
		setColor (cairo, color);
		cairo_rectangle (cairo, x, frame.top + 11., 14., 8.);
		cairo_fill (cairo);
		text (cairo, label, x + 20., frame.top + 20., 11., kText);
		x += 60.;
	}
}

std::string joined (const std::vector<std::string>& parts)
{
	std::string line;
	for (const std::string& part : parts)
		line += (line.empty () ? "" : "   ") + part;
	return line;
}

} // namespace

bool writePlot (const std::string& path, const PlotContent& content, std::string& error)
{
	std::unique_ptr<cairo_surface_t, CairoDeleter> surface (
	    cairo_image_surface_create (CAIRO_FORMAT_RGB24, kPlotWidth, kPlotHeight));
	std::unique_ptr<cairo_t, CairoDeleter> cairo (cairo_create (surface.get ()));
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_set_font_options (cairo.get (), options);
	cairo_font_options_destroy (options);

	setColor (cairo.get (), kBackground);
	cairo_paint (cairo.get ());
	text (cairo.get (), content.title, kLeftMargin, 30., 17., kTitle, true);
	text (cairo.get (), joined (content.settings), kLeftMargin, 54., 12., kText);

	const size_t totalFrames = std::max<size_t> (1, content.output->frames ());
	const double seconds = static_cast<double> (totalFrames) / content.sampleRate;
	const double right = kPlotWidth - kRightMargin;
	drawPanel (cairo.get (), {kLeftMargin, 76., right, 306.}, "Input", *content.input, totalFrames, seconds, false);
	drawPanel (cairo.get (), {kLeftMargin, 330., right, 560.}, "Output", *content.output, totalFrames, seconds, true);
	char stretch[96];
	std::snprintf (stretch, sizeof (stretch), "waveform envelopes: the peak of each channel in every %.2g ms, in dBFS",
	               seconds / (right - kLeftMargin) * 1000.0);
	text (cairo.get (), stretch, kLeftMargin, kPlotHeight - 20., 11., kMuted);

	cairo_surface_flush (surface.get ());
	std::string png;
	const auto append = [] (void* closure, const unsigned char* data, unsigned int length) {
		static_cast<std::string*> (closure)->append (reinterpret_cast<const char*> (data), length);
		return CAIRO_STATUS_SUCCESS;
	};
	if (cairo_surface_write_to_png_stream (surface.get (), append, &png) != CAIRO_STATUS_SUCCESS)
	{
		error = "cannot draw the plot for '" + path + "'";
		return false;
	}
	return safefile::writeFileSafely (std::filesystem::u8path (path), png, error);
}

} // namespace render
} // namespace velune
