/*
 * Paints a linear or radial gradient over the view with rounded corners, then an optional frame
 * stroked inside its edge.
 */
#include "cgradientview.h"

#include "cdrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CGradientView::CGradientView (const CRect& size) : CView (size) {}

void CGradientView::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	if (!gradient.empty ())
	{
		if (gradientStyle == kRadialGradient)
		{
			// Centre and radius are fractions: on a 200 by 100 view, a centre of 0.5, 0.5 lands at
			// 100, 50 and a radius of 0.5 is 100.
			const CPoint center (size.left + radialCenter.x * size.getWidth (),
			                     size.top + radialCenter.y * size.getHeight ());
			context->fillRadialGradient (size, roundRectRadius, gradient, center,
			                             radialRadius * std::max (size.getWidth (), size.getHeight ()));
		}
		else
		{
			// from edge to edge of the view along the angle
			const double angle = gradientAngle * M_PI / 180.;
			const CPoint direction (std::cos (angle), std::sin (angle));
			// Half the view's extent along the direction, so the ends touch the view's edges: 0
			// degrees gives half the width, and 45 degrees on a 100 square gives about 70.7,
			// reaching the corners.
			const double halfLength = (std::fabs (direction.x) * size.getWidth () +
			                           std::fabs (direction.y) * size.getHeight ()) / 2.;
			const CPoint center = size.getCenter ();
			context->fillLinearGradient (
			    size, roundRectRadius, gradient,
			    CPoint (center.x - direction.x * halfLength, center.y - direction.y * halfLength),
			    CPoint (center.x + direction.x * halfLength, center.y + direction.y * halfLength));
		}
	}
	if (frameColor.alpha && frameWidth > 0.)
	{
		CRect frame = size;
		// Insetting by half the line width keeps the stroke inside the view, and the radius
		// shrinks to match.
		frame.inset (frameWidth / 2., frameWidth / 2.);
		context->setFrameColor (frameColor);
		context->setLineWidth (frameWidth);
		context->drawRoundRect (frame, std::max (0., roundRectRadius - frameWidth / 2.), kDrawStroked);
	}
}

} // namespace VSTGUI
