// The sizes an editor can take: its template drawn uniformly at a zoom within limits, in
// whole pixels. Shared by every platform's editor.
#pragma once

#include "../lib/crect.h"

namespace VSTGUI {

class EditorZoom
{
public:
	static constexpr double kMinZoom = 0.5;
	static constexpr double kMaxZoom = 3.;
	/** A window has at most this many pixels a side (X11, cairo, Direct2D). */
	static constexpr CCoord kMaxPixelsPerSide = 32767.;

	/** For a template of `templateSize` (at 100 %). */
	explicit EditorZoom (const CPoint& templateSize);

	/** The zoom limits; the largest is lowered for a template so large that kMaxZoom would
	    make a window larger than a window can be. */
	double getMinZoom () const { return kMinZoom; }
	double getMaxZoom () const { return maxZoom; }
	double limit (double zoom) const;

	/** The size in whole pixels of the template at `zoom` (limited), at least 1 x 1. */
	CPoint pixelSizeFor (double zoom) const;
	/** The largest zoom (limited) at which the template fits into `pixelSize`. */
	double zoomFor (const CPoint& pixelSize) const;
	/** The size nearest to `proposed` that keeps the template's aspect ratio and the zoom
	    limits: the template at zoomFor (proposed), so never larger than the proposal where a
	    smaller size fits. */
	CPoint constrain (const CPoint& proposed) const;

private:
	CPoint templateSize;
	double maxZoom;
};

} // namespace VSTGUI
