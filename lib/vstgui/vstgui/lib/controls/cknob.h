#pragma once

#include "../ccolor.h"
#include "ccontrol.h"

namespace VSTGUI {

/** A rotary control. It follows the mouse in the frame's knob mode: in linear mode a vertical
    drag turns it (kCKnobRange pixels for the whole range, zoomFactor times more with the zoom
    modifier held), in circular mode it points at the mouse, in relative circular mode it turns
    with the mouse around its centre. A double click sets the default value; the wheel moves it
    by wheelInc a step (a tenth of that with the zoom modifier). Keys step it while the mouse
    pointer lies on it: Up and Down by kKeyStep of the range (a tenth of that with Shift),
    Page Up and Page Down by kPageStep, each press one edit. */
class CKnob : public CControl
{
public:
	static constexpr CCoord kCKnobRange = 200.;
	static constexpr float kKeyStep = 0.01f;
	static constexpr float kPageStep = 0.1f;

	explicit CKnob (const CRect& size);

	/** Angles in degrees, clockwise on screen from three o'clock. */
	void setStartAngle (double degrees);
	void setRangeAngle (double degrees);
	void setZoomFactor (double factor) { zoomFactor = factor; }
	void setCoronaColor (const CColor& color) { coronaColor = color; }
	void setCoronaTrackColor (const CColor& color) { coronaTrackColor = color; }
	void setCoronaInset (CCoord inset) { coronaInset = inset; }
	void setCoronaLineWidth (CCoord width) { coronaLineWidth = width; }
	void setHandleColor (const CColor& color) { handleColor = color; }
	void setHandleLineWidth (CCoord width) { handleLineWidth = width; }
	void setValueInset (CCoord inset) { valueInset = inset; }

	void setValue (float newValue) override;
	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	bool onKeyDown (const KeyEvent& key) override;
	bool wantsKeysUnderPointer () const override { return true; }

private:
	double angleOf (const CPoint& where) const;
	float valueFromPoint (const CPoint& where) const;
	void changeValue (float newValue);

	double startAngle;
	double rangeAngle;
	double zoomFactor {10.};
	CColor coronaColor {kTransparentCColor};
	CColor coronaTrackColor {kTransparentCColor};
	CCoord coronaInset {2.};
	CCoord coronaLineWidth {3.};
	CColor handleColor {kWhiteCColor};
	CCoord handleLineWidth {2.};
	CCoord valueInset {4.};

	// the drag in progress
	int32_t dragMode {kLinearMode};
	CPoint firstPoint;
	float firstValue {0.f};
	bool fineDrag {false};
	double lastAngle {0.};
};

} // namespace VSTGUI
