#pragma once

#include "ccolor.h"
#include "cfont.h"
#include "cstring.h"
#include "cview.h"

#include <vector>

namespace VSTGUI {

/** Shows how a level in dB moves over time: a filled curve on a time axis that starts at zero
    and a dB scale, with labelled ticks, in a rounded panel with an optional title. The levels
    are one per window of equal length, the first window starting at time zero, and each is
    drawn at the middle of its window. An offset in dB is added to every level before it is
    drawn, so a gain moves the curve without new levels. Levels at or below the floor of the
    scale are not drawn; an inactive display draws its curve in the inactive colour. */
class CEnvelopeDisplay : public CView
{
public:
	explicit CEnvelopeDisplay (const CRect& size);

	/** Levels in dB, one per window of `secondsPerLevel`. */
	void setLevels (std::vector<double> decibels, double secondsPerLevel);
	const std::vector<double>& getLevels () const { return levels; }
	double getSecondsPerLevel () const { return secondsPerLevel; }
	/** Redraws only when the offset changes, like setActive. */
	void setLevelOffset (double decibels)
	{
		if (decibels != levelOffset)
			change (levelOffset, decibels);
	}
	double getLevelOffset () const { return levelOffset; }
	/** The level drawn for window `index`: its level plus the offset. */
	double getShownLevel (size_t index) const { return levels.at (index) + levelOffset; }
	void setActive (bool state)
	{
		if (state != active)
			change (active, state);
	}
	bool isActive () const { return active; }

	/** The time axis runs from 0 to `seconds`. */
	void setTimeRange (double seconds) { change (timeRange, seconds); }
	double getTimeRange () const { return timeRange; }
	/** The scale runs from `floor` (bottom) to `top` dB; `top` must lie above `floor`. */
	void setLevelRange (double floor, double top);
	double getLevelFloor () const { return levelFloor; }
	double getLevelTop () const { return levelTop; }

	void setTitle (const UTF8String& text) { change (title, text); }
	void setFont (const CFontDesc& newFont) { change (font, newFont); }
	void setFontColor (const CColor& color) { change (fontColor, color); }
	void setBackColor (const CColor& color) { change (backColor, color); }
	void setFrameColor (const CColor& color) { change (frameColor, color); }
	void setGridColor (const CColor& color) { change (gridColor, color); }
	void setCurveColor (const CColor& color) { change (curveColor, color); }
	void setFillColor (const CColor& color) { change (fillColor, color); }
	void setInactiveColor (const CColor& color) { change (inactiveColor, color); }
	void setRoundRectRadius (CCoord radius) { change (roundRectRadius, radius); }

	/** Where the axes lie inside the view, in the same coordinates as the view's size. */
	CRect getPlotRect () const;
	/** The point of the plot for a time in seconds and a level in dB (limited to the scale). */
	CPoint pointFor (double seconds, double decibels) const;

	void draw (CDrawContext* context) override;

private:
	template <typename T>
	void change (T& member, const T& value)
	{
		member = value;
		invalid ();
	}
	void drawGrid (CDrawContext* context, const CRect& plot);
	void drawCurve (CDrawContext* context);

	std::vector<double> levels;
	double secondsPerLevel {0.01};
	double levelOffset {0.};
	bool active {true};
	double timeRange {1.};
	double levelFloor {-60.};
	double levelTop {0.};

	UTF8String title;
	CFontDesc font {"DejaVu Sans", 10.};
	CColor fontColor {160, 160, 160};
	CColor backColor {kBlackCColor};
	CColor frameColor {64, 64, 64};
	CColor gridColor {48, 48, 48};
	CColor curveColor {255, 160, 64};
	CColor fillColor {255, 160, 64, 80};
	CColor inactiveColor {110, 110, 110};
	CCoord roundRectRadius {8.};
};

} // namespace VSTGUI
