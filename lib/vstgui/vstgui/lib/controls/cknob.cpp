/*
 * Turns a value between 0 and 1 into a rotary control. Angles are kept in radians, and draw
 * strokes a track arc, a value arc and a handle at startAngle + value × rangeAngle. A press picks
 * the drag mode from the frame and records the drag state that onMouseMoved reads; the beginEdit
 * at the press pairs with the endEdit at the release. Drag moves go through changeValue, which
 * notifies only on a real change, while the wheel and the keys use editValue.
 */
#include "cknob.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../cframe.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
double toRadians (double degrees)
{
	return degrees * M_PI / 180.;
}
} // namespace

// By default the arc starts at 135 degrees (lower left, with y growing down) and sweeps 270
// degrees to lower right, leaving the bottom quarter as a gap.
CKnob::CKnob (const CRect& size) : CControl (size), startAngle (toRadians (135.)), rangeAngle (toRadians (270.)) {}

void CKnob::setStartAngle (double degrees)
{
	startAngle = toRadians (degrees);
	invalid ();
}

void CKnob::setRangeAngle (double degrees)
{
	rangeAngle = toRadians (degrees);
	invalid ();
}

void CKnob::setValue (float newValue)
{
	if (newValue != getValue ())
		invalid ();
	CControl::setValue (newValue);
}

void CKnob::draw (CDrawContext* context)
{
	CView::draw (context);
	const CRect& size = getViewSize ();
	const CPoint center = size.getCenter ();
	const CCoord radius = std::min (size.getWidth (), size.getHeight ()) / 2.;
	// With the defaults, value 0.5 gives 2.356 + 0.5 × 4.712 = 4.712 rad, which points straight
	// up.
	const double valueAngle = startAngle + getValue () * rangeAngle;

	context->setLineCap (kLineCapRound);
	const CCoord coronaRadius = radius - coronaInset - coronaLineWidth / 2.;
	context->setLineWidth (coronaLineWidth);
	if (coronaTrackColor.alpha)
	{
		context->setFrameColor (coronaTrackColor);
		context->drawArc (center, coronaRadius, startAngle, startAngle + rangeAngle);
	}
	if (coronaColor.alpha && getValue () > 0.f)
	{
		context->setFrameColor (coronaColor);
		context->drawArc (center, coronaRadius, startAngle, valueAngle);
	}
	if (handleColor.alpha)
	{
		const CCoord outer = radius - valueInset;
		const CCoord inner = outer * 0.45;
		context->setFrameColor (handleColor);
		context->setLineWidth (handleLineWidth);
		context->drawLine (
		    CPoint (center.x + inner * std::cos (valueAngle), center.y + inner * std::sin (valueAngle)),
		    CPoint (center.x + outer * std::cos (valueAngle), center.y + outer * std::sin (valueAngle)));
	}
	context->setLineCap (kLineCapButt);
}

double CKnob::angleOf (const CPoint& where) const
{
	const CPoint center = getViewSize ().getCenter ();
	return std::atan2 (where.y - center.y, where.x - center.x);
}

float CKnob::valueFromPoint (const CPoint& where) const
{
	// Wraps the angle from the start into [0, 2π). With the defaults, a point at three o'clock
	// gives −2.356, then 3.927, and 3.927 / 4.712 ≈ 0.833. A point in the gap snaps to the nearer
	// end, and a tie gives 0.
	double fromStart = std::fmod (angleOf (where) - startAngle, 2. * M_PI);
	if (fromStart < 0.)
		fromStart += 2. * M_PI;
	if (fromStart <= rangeAngle)
		return static_cast<float> (fromStart / rangeAngle);
	// in the gap between the ends: the nearer end
	return (fromStart - rangeAngle < 2. * M_PI - fromStart) ? 1.f : 0.f;
}

void CKnob::changeValue (float newValue)
{
	float oldValue = getValue ();
	setValue (newValue);
	// Compares the value read back after setValue, so a drag that holds still sends nothing.
	if (getValue () != oldValue)
		valueChanged ();
}

CMouseEventResult CKnob::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// A double click resets to the default in an edit of its own and asks for no move or up
	// events, so no beginEdit is left open.
	if (buttons.isDoubleClick ())
	{
		editValue (getDefaultValue ());
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	beginEdit ();
	auto frame = getFrame ();
	dragMode = frame ? frame->getKnobMode () : kLinearMode;
	firstPoint = where;
	firstValue = getValue ();
	fineDrag = (buttons & kZoomModifier) != 0;
	lastAngle = angleOf (where);
	if (dragMode == kCircularMode)
		changeValue (valueFromPoint (where));
	return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	if (dragMode == kLinearMode)
	{
		bool fine = (buttons & kZoomModifier) != 0;
		if (fine != fineDrag)
		{
			// the modifier changed mid-drag: go on from here without a jump
			fineDrag = fine;
			firstPoint = where;
			firstValue = getValue ();
		}
		// With the defaults, a 50 pixel drag upwards adds 50 / 200 = 0.25, or 50 / 2000 = 0.025
		// with the zoom modifier held.
		CCoord range = fineDrag ? kCKnobRange * zoomFactor : kCKnobRange;
		changeValue (firstValue + static_cast<float> ((firstPoint.y - where.y) / range));
	}
	else if (dragMode == kCircularMode)
		changeValue (valueFromPoint (where));
	else
	{
		double angle = angleOf (where);
		// Any other mode turns by the change in angle since the last move. std::remainder wraps it
		// into [−π, π], so going from 3.1 to −3.1 rad adds +0.083 rather than −6.2.
		double delta = std::remainder (angle - lastAngle, 2. * M_PI);
		lastAngle = angle;
		changeValue (getValue () + static_cast<float> (delta / rangeAngle));
	}
	return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp (CPoint&, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	endEdit ();
	return kMouseEventHandled;
}

bool CKnob::onWheel (const CPoint&, const float& distance, const CButtonState& buttons)
{
	float step = getWheelInc () * distance;
	if (buttons & kZoomModifier)
		step *= 0.1f;
	editValue (getValue () + step);
	return true;
}

bool CKnob::onKeyDown (const KeyEvent& key)
{
	float step = 0.f;
	switch (key.virtualKey)
	{
		case VirtualKey::Up: step = kKeyStep; break;
		case VirtualKey::Down: step = -kKeyStep; break;
		case VirtualKey::PageUp: step = kPageStep; break;
		case VirtualKey::PageDown: step = -kPageStep; break;
		default: return false;
	}
	if (isEditing ())
		return true;  // the mouse is turning it
	if ((key.modifiers & kShift) && (key.virtualKey == VirtualKey::Up || key.virtualKey == VirtualKey::Down))
		step *= 0.1f;
	// No edit is made at a limit: 0.995 + 0.01 clamps to 1, and a further Up press does nothing.
	const float newValue = std::clamp (getValue () + step, 0.f, 1.f);
	if (newValue != getValue ())
		editValue (newValue);
	return true;
}

} // namespace VSTGUI
