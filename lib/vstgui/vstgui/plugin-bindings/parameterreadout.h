#pragma once

#include "../lib/cframe.h"
#include "../lib/creadoutview.h"
#include "parameterbinding.h"

#include <chrono>

namespace Steinberg::Vst {
class EditController;
}

namespace VSTGUI {

class CKnob;

/** The value readout of an editor: resting the mouse on a bound knob for kHoverDelay, or
    turning a knob, shows the parameter's full name and its value beside the knob, following
    the value while it moves. Hidden while a menu is open and when the mouse leaves. */
class ParameterReadout : private IMouseObserver
{
public:
	using Clock = std::chrono::steady_clock;
	static constexpr Clock::duration kHoverDelay = std::chrono::milliseconds (500);

	ParameterReadout (const ParameterBinding& binding, Steinberg::Vst::EditController* controller);
	~ParameterReadout () noexcept override;

	/** Starts watching the mouse in `frame`, whose views are bound; its box, in the look of
	    `theme`, is the frame's topmost view, hidden. */
	void attach (CFrame& frame, const GenericOptionMenuTheme& theme);
	/** Stops watching; the box goes with the frame's views. */
	void detach ();
	/** Shows, moves, updates or hides the box for the moment `now`: on every sync of the
	    editor. */
	void update (Clock::time_point now = Clock::now ());

	bool isShown () const { return shownFor != nullptr; }
	const UTF8String& getText () const;

private:
	void onMouseMoved (CFrame* frame, const CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseDown (CFrame*, const CPoint&, const CButtonState&) override
	{
		return kMouseEventNotHandled;
	}
	void onMouseExited (CFrame* frame) override;
	/** The bound knob whose user is turning it, or null. */
	CKnob* turnedKnob () const;
	void show (CKnob& knob);
	void hide ();

	const ParameterBinding& binding;
	Steinberg::Vst::EditController* controller;
	CFrame* frame {nullptr};
	CReadoutView* box {nullptr};
	CKnob* hovered {nullptr};
	Clock::time_point hoveredSince;
	CKnob* shownFor {nullptr};
};

} // namespace VSTGUI
