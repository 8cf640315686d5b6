/*
 * Draws a level-over-time envelope. draw paints the rounded panel and the title, then draws the
 * grid and the curve once the plot rect and both ranges are usable. Every position goes through
 * pointFor, which maps seconds and dB into getPlotRect, so the grid and the curve share one
 * mapping. The setters only store their values and call invalid, leaving all layout to the next
 * draw.
 */
#include "cenvelopedisplay.h"

#include "cdrawcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VSTGUI {

namespace {

// Room around the plot for the labels, and for the title above it.
constexpr CCoord kLabelWidth = 40.;
constexpr CCoord kLabelHeight = 20.;
constexpr CCoord kInnerMargin = 12.;
constexpr CCoord kTitleHeight = 20.;
constexpr int kMaxTimeLabels = 9;
constexpr int kMaxLevelLabels = 5;

/** A step of 1, 2, 2.5 or 5 times a power of ten that divides `range` into at most
    `maxSteps` steps. */
double niceStep (double range, int maxSteps)
{
	// Example: a 60 dB range in 4 steps gives rough 15 and power 10, and 2 is the first factor
	// reaching 15, so the step is 20 (labels -60, -40, -20, 0).
	const double rough = range / maxSteps;
	const double power = std::pow (10., std::floor (std::log10 (rough)));
	for (double factor : {1., 2., 2.5, 5., 10.})
		if (factor * power >= rough)
			return factor * power;
	return 10. * power;
}

std::string numberText (double value, const char* unit = "")
{
	// Values within 1e-9 of zero, left over from summing steps, print as 0 rather than as a tiny
	// or negative number.
	if (std::fabs (value) < 1e-9)
		value = 0.;
	char text[32];
	std::snprintf (text, sizeof (text), "%g%s", value, unit);
	return text;
}

} // namespace

CEnvelopeDisplay::CEnvelopeDisplay (const CRect& size) : CView (size) {}

void CEnvelopeDisplay::setLevels (std::vector<double> decibels, double seconds)
{
	levels = std::move (decibels);
	secondsPerLevel = seconds;
	invalid ();
}

void CEnvelopeDisplay::setLevelRange (double floor, double top)
{
	levelFloor = floor;
	levelTop = top;
	invalid ();
}

CRect CEnvelopeDisplay::getPlotRect () const
{
	CRect plot = getViewSize ();
	plot.left += kLabelWidth;
	plot.right -= kInnerMargin;
	plot.top += title.empty () ? kInnerMargin : kTitleHeight + kInnerMargin;
	plot.bottom -= kLabelHeight;
	return plot;
}

CPoint CEnvelopeDisplay::pointFor (double seconds, double decibels) const
{
	const CRect plot = getPlotRect ();
	// Only the level is limited to the scale; a time outside 0..timeRange maps outside the plot.
	// The divisions rely on draw having checked both ranges first. Example: -30 dB on a -60..0
	// scale lands halfway up.
	const double level = std::clamp (decibels, levelFloor, levelTop);
	return {plot.left + plot.getWidth () * seconds / timeRange,
	        plot.bottom - plot.getHeight () * (level - levelFloor) / (levelTop - levelFloor)};
}

void CEnvelopeDisplay::draw (CDrawContext* context)
{
	CView::draw (context);
	CRect panel = getViewSize ();
	panel.inset (0.5, 0.5);  // a one pixel frame on whole pixels
	context->setLineWidth (1.);
	context->setFillColor (backColor);
	context->setFrameColor (frameColor);
	context->drawRoundRect (panel, roundRectRadius, kDrawFilledAndStroked);

	context->setFont (font);
	context->setFontColor (fontColor);
	if (!title.empty ())
	{
		const CRect& size = getViewSize ();
		context->drawString (title,
		                     CRect (size.left + kInnerMargin, size.top + kInnerMargin / 2.,
		                            size.right - kInnerMargin, size.top + kInnerMargin / 2. + kTitleHeight),
		                     kLeftText);
	}
	const CRect plot = getPlotRect ();
	// The negated comparisons also stop drawing on a NaN range, so pointFor never divides by zero
	// or NaN.
	if (plot.isEmpty () || !(timeRange > 0.) || !(levelTop > levelFloor))
		return;
	drawGrid (context, plot);
	drawCurve (context);
}

void CEnvelopeDisplay::drawGrid (CDrawContext* context, const CRect& plot)
{
	context->setFrameColor (gridColor);
	context->setLineWidth (1.);

	const double levelStep = niceStep (levelTop - levelFloor, kMaxLevelLabels - 1);
	// Starts at the first multiple of the step at or above the floor; the 1e-9 slack keeps the top
	// line when summed steps overshoot it slightly.
	for (double level = std::ceil (levelFloor / levelStep) * levelStep; level <= levelTop + 1e-9;
	     level += levelStep)
	{
		// Rounding, then adding 0.5, centres the one pixel line on a pixel.
		const CCoord y = std::round (pointFor (0., level).y) + 0.5;
		context->drawLine (CPoint (plot.left, y), CPoint (plot.right, y));
		const bool topLabel = level + levelStep > levelTop + 1e-9;
		context->drawString (numberText (level, topLabel ? " dB" : ""),
		                     CRect (getViewSize ().left, y - 8., plot.left - 6., y + 8.), kRightText);
	}

	const double timeStep = niceStep (timeRange, kMaxTimeLabels - 1);
	for (double time = 0.; time <= timeRange + 1e-9; time += timeStep)
	{
		const CCoord x = std::round (pointFor (time, levelFloor).x) + 0.5;
		context->drawLine (CPoint (x, plot.top), CPoint (x, plot.bottom));
		// The last label carries the unit and ends at the panel's inner margin.
		const bool lastLabel = time + timeStep > timeRange + 1e-9;
		const CRect labelRect (x - 30., plot.bottom + 2., lastLabel ? plot.right + kInnerMargin - 2. : x + 30.,
		                       plot.bottom + kLabelHeight);
		context->drawString (numberText (time, lastLabel ? " s" : ""), labelRect,
		                     lastLabel ? kRightText : kCenterText);
	}
}

void CEnvelopeDisplay::drawCurve (CDrawContext* context)
{
	// The area under the levels, closed along the floor, then the levels as a line where they
	// rise above the floor.
	std::vector<CPoint> points {pointFor (0., levelFloor)};
	double lastTime = 0.;
	for (size_t index = 0; index < levels.size (); ++index)
	{
		// Each level sits at the middle of its window: with 0.01 s windows, index 0 is at 0.005 s
		// and index 1 at 0.015 s.
		const double time = (static_cast<double> (index) + 0.5) * secondsPerLevel;
		if (time > timeRange)
			break;
		points.push_back (pointFor (time, getShownLevel (index)));
		lastTime = time;
	}
	// Holding only the start point means no level fits in the time range.
	if (points.size () < 2)
		return;
	// Going back down to the floor at the last drawn time closes the area under the curve.
	points.push_back (pointFor (lastTime, levelFloor));

	const CColor line = active ? curveColor : inactiveColor;
	CColor fill = active ? fillColor : inactiveColor;
	// The fill keeps fillColor's alpha even when inactive, so both fills are equally see-through.
	fill.alpha = fillColor.alpha;
	context->setFillColor (fill);
	context->drawPolyline (points, true, kDrawFilled);

	const CCoord floorY = pointFor (0., levelFloor).y;
	context->setFrameColor (line);
	context->setLineWidth (1.5);
	// Skips the first and last points, which lie on the floor, and draws a segment only where one
	// of its ends lies above the floor (smaller y).
	for (size_t index = 1; index + 2 < points.size (); ++index)
		if (points[index].y < floorY || points[index + 1].y < floorY)
			context->drawLine (points[index], points[index + 1]);
}

} // namespace VSTGUI
