#pragma once

#include "ccolor.h"
#include "cgradient.h"
#include "cview.h"

namespace VSTGUI {

/** Fills its rectangle, corners rounded by the round-rect radius, with a gradient and draws
    an optional frame along its edge. A linear gradient runs across the whole view in the
    direction of its angle (degrees clockwise on screen from three o'clock: 0 left to right,
    90 top to bottom); a radial one runs from its centre (given as fractions of the view's
    width and height) out to its radius (a fraction of the view's larger side). */
class CGradientView : public CView
{
public:
	enum GradientStyle
	{
		kLinearGradient,
		kRadialGradient,
	};

	explicit CGradientView (const CRect& size);

	void setGradient (const CGradient& newGradient) { change (gradient, newGradient); }
	const CGradient& getGradient () const { return gradient; }
	void setGradientStyle (GradientStyle style) { change (gradientStyle, style); }
	GradientStyle getGradientStyle () const { return gradientStyle; }
	void setGradientAngle (double degrees) { change (gradientAngle, degrees); }
	void setRadialCenter (const CPoint& fractions) { change (radialCenter, fractions); }
	void setRadialRadius (double fraction) { change (radialRadius, fraction); }
	void setRoundRectRadius (CCoord radius) { change (roundRectRadius, radius); }
	void setFrameColor (const CColor& color) { change (frameColor, color); }
	void setFrameWidth (CCoord width) { change (frameWidth, width); }

	void draw (CDrawContext* context) override;

private:
	template <typename T>
	void change (T& member, const T& value)
	{
		member = value;
		invalid ();
	}

	CGradient gradient;
	GradientStyle gradientStyle {kLinearGradient};
	double gradientAngle {0.};
	CPoint radialCenter {0.5, 0.5};
	double radialRadius {0.5};
	CCoord roundRectRadius {0.};
	CColor frameColor {kTransparentCColor};
	CCoord frameWidth {1.};
};

} // namespace VSTGUI
