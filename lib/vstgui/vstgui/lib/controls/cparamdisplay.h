/*
 * Declares a text display of a control's value. Every look setter goes through change, which
 * stores the value and repaints. The text comes from an optional value-to-string function, or else
 * from fixed-point digits.
 */
#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "ccontrol.h"

#include <functional>
#include <string>

namespace VSTGUI {

/** Shows a value as text. Without a value-to-string function the value is written with
    `precision` digits after the point. */
class CParamDisplay : public CControl
{
public:
	// These are bit flags that combine: kNoFrame | kRoundRectStyle (3) gives a filled rounded box
	// with no frame.
	enum Style : int32_t
	{
		kNoFrame = 1 << 0,
		kRoundRectStyle = 1 << 1,
	};
	using ValueToStringFunction = std::function<bool (float value, std::string& text)>;

	explicit CParamDisplay (const CRect& size);

	void setFont (const CFontDesc& newFont) { change (font, newFont); }
	const CFontDesc& getFont () const { return font; }
	void setFontColor (const CColor& color) { change (fontColor, color); }
	const CColor& getFontColor () const { return fontColor; }
	void setBackColor (const CColor& color) { change (backColor, color); }
	void setFrameColor (const CColor& color) { change (frameColor, color); }
	void setHoriAlign (CHoriTxtAlign align) { change (horiAlign, align); }
	CHoriTxtAlign getHoriAlign () const { return horiAlign; }
	void setStyle (int32_t newStyle) { change (style, newStyle); }
	int32_t getStyle () const { return style; }
	void setRoundRectRadius (CCoord radius) { change (roundRectRadius, radius); }
	void setPrecision (uint8_t digits) { change (precision, digits); }
	void setValueToStringFunction (ValueToStringFunction function);

	void setValue (float newValue) override;
	/** The text the display shows for its value now. */
	virtual std::string getDisplayText () const;
	void draw (CDrawContext* context) override;

protected:
	void drawBack (CDrawContext* context);
	void drawText (CDrawContext* context, const std::string& text);

private:
	// Repaints even when the new value equals the old one.
	template <typename T>
	void change (T& member, const T& value)
	{
		member = value;
		invalid ();
	}

	CFontDesc font;
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CHoriTxtAlign horiAlign {kCenterText};
	int32_t style {0};
	CCoord roundRectRadius {6.};
	// Sets the digits after the point in the fallback "%.*f" text; 3 shows 0.5 as "0.500".
	uint8_t precision {2};
	// Empty by default; when it returns false, the digits are used instead.
	ValueToStringFunction valueToString;
};

} // namespace VSTGUI
