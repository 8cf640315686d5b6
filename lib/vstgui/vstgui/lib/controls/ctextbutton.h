#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "../cgradient.h"
#include "../cstring.h"
#include "ccontrol.h"

namespace VSTGUI {

/** A button drawn from vectors: a gradient (top to bottom) in a rectangle with rounded
    corners, a frame and a title. In the on/off style a click toggles the value between 0 and
    1; in the kick style the value is 1 while the button is held. It is highlighted while its
    value is 1: the highlighted gradient, frame and text colours. */
class CTextButton : public CControl
{
public:
	enum Style
	{
		kKickStyle,
		kOnOffStyle,
	};

	explicit CTextButton (const CRect& size);

	void setStyle (Style newStyle) { style = newStyle; }
	Style getStyle () const { return style; }
	void setTitle (const UTF8String& text) { change (title, text); }
	const UTF8String& getTitle () const { return title; }
	void setFont (const CFontDesc& newFont) { change (font, newFont); }
	void setTextAlignment (CHoriTxtAlign align) { change (textAlignment, align); }
	/** Room between the title and the left or right edge it is aligned to. */
	void setTextMargin (CCoord margin) { change (textMargin, margin); }
	void setTextColor (const CColor& color) { change (textColor, color); }
	void setTextColorHighlighted (const CColor& color) { change (textColorHighlighted, color); }
	void setGradient (const CGradient& newGradient) { change (gradient, newGradient); }
	void setGradientHighlighted (const CGradient& newGradient) { change (gradientHighlighted, newGradient); }
	void setFrameColor (const CColor& color) { change (frameColor, color); }
	void setFrameColorHighlighted (const CColor& color) { change (frameColorHighlighted, color); }
	void setFrameWidth (CCoord width) { change (frameWidth, width); }
	void setRoundRadius (CCoord radius) { change (roundRadius, radius); }

	void setValue (float newValue) override;
	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;

private:
	template <typename T>
	void change (T& member, const T& value)
	{
		member = value;
		invalid ();
	}
	bool isHighlighted () const { return getValue () >= 0.5f; }

	Style style {kKickStyle};
	UTF8String title;
	CFontDesc font;
	CHoriTxtAlign textAlignment {kCenterText};
	CCoord textMargin {0.};
	CColor textColor {kBlackCColor};
	CColor textColorHighlighted {kWhiteCColor};
	CGradient gradient;
	CGradient gradientHighlighted;
	CColor frameColor {kBlackCColor};
	CColor frameColorHighlighted {kWhiteCColor};
	CCoord frameWidth {1.};
	CCoord roundRadius {6.};
};

} // namespace VSTGUI
