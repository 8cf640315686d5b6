// Controls bound to parameters: user edits reach the host, host changes move the controls.
#include "support/editorfixture.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/cparamdisplay.h"

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using Calls = std::vector<std::string>;

class BindingTest : public EditorTest
{
protected:
	// Opens the editor on the default description and takes the first knob, parameter display and
	// on/off button it finds. `.at (0)` throws if a view type is missing.
	BindingTest ()
	{
		writeDescription ();
		editor = makeEditor ();
		EXPECT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
		knob = viewsOfType<CKnob> (*editor).at (0);
		display = viewsOfType<CParamDisplay> (*editor).at (0);
		switchButton = viewsOfType<COnOffButton> (*editor).at (0);
	}

	// Events go to the frame, which routes them to the view under the point.
	void press (CPoint where, int32_t buttons = kLButton) { editor->getFrame ()->onMouseDown (where, buttons); }
	void move (CPoint where, int32_t buttons = kLButton) { editor->getFrame ()->onMouseMoved (where, buttons); }
	void release (CPoint where) { editor->getFrame ()->onMouseUp (where, kLButton); }
	// The controller's normalized value is where edits arrive through the handler.
	double gain () { return controller->getParamNormalized (TestController::kGainId); }

	static constexpr CPoint kKnobCentre {40, 40};
	Steinberg::IPtr<VST3Editor> editor;
	CKnob* knob {nullptr};
	CParamDisplay* display {nullptr};
	COnOffButton* switchButton {nullptr};
};

TEST_F (BindingTest, ControlsStartAtTheirParametersAndDisplayShowsTextWithUnits)
{
	EXPECT_FLOAT_EQ (knob->getValue (), 0.75f);
	EXPECT_FLOAT_EQ (knob->getDefaultValue (), 0.75f);
	EXPECT_FLOAT_EQ (switchButton->getValue (), 0.f);
	EXPECT_EQ (display->getDisplayText (), "0.0 dB");
	EXPECT_TRUE (handler.calls.empty ());
}

TEST_F (BindingTest, KnobDragIsOneGestureTowardsTheHost)
{
	press (kKnobCentre);
	move ({40, 30});
	move ({40, 20});
	release ({40, 20});
	// Each 10 px upward move adds 0.05, taking 0.75 to 0.80, then 0.85. The handler records begin,
	// one perform per move with two decimals, then end.
	EXPECT_EQ (handler.calls, (Calls {"begin 1", "perform 1 0.80", "perform 1 0.85", "end 1"}));
	EXPECT_NEAR (gain (), 0.85, 1e-6);
	EXPECT_EQ (display->getDisplayText (), "4.8 dB") << "the other control of the tag follows at once";
}

TEST_F (BindingTest, ZoomModifierMakesTheDragFineWithoutAJump)
{
	press (kKnobCentre);
	// 20 px at normal speed takes 0.75 to 0.85. With the modifier held, 20 px adds only 0.01, so
	// the result is 0.86.
	move ({40, 20});                 // +0.1
	move ({40, 20}, kLButton | kShift); // modifier pressed: no jump
	move ({40, 0}, kLButton | kShift);  // 20 px fine: +0.01
	release ({40, 0});
	EXPECT_NEAR (gain (), 0.86, 1e-6);
}

TEST_F (BindingTest, DoubleClickSetsTheParameterDefault)
{
	controller->setParamNormalized (TestController::kGainId, 0.2);
	// The sync makes the knob show 0.2 before the double click resets it.
	editor->syncControls ();
	press (kKnobCentre, kLButton | kDoubleClick);
	EXPECT_EQ (handler.calls, (Calls {"begin 1", "perform 1 0.75", "end 1"}));
	EXPECT_NEAR (gain (), 0.75, 1e-6);
}

TEST_F (BindingTest, WheelStepsAreGesturesOfTheirOwn)
{
	// Wheel up adds 0.1 (0.75 to 0.85); shift with wheel down subtracts 0.01 (to 0.84). Each wheel
	// event is a complete begin, perform, end.
	editor->getFrame ()->onWheel (kKnobCentre, 1.f, 0);
	editor->getFrame ()->onWheel (kKnobCentre, -1.f, kShift);
	EXPECT_EQ (handler.calls, (Calls {"begin 1", "perform 1 0.85", "end 1", "begin 1",
	                                  "perform 1 0.84", "end 1"}));
}

TEST_F (BindingTest, OnOffButtonTogglesItsParameter)
{
	// Two presses without a release on the tag 0 button: each press toggles it, 0 to 1 and back to
	// 0.
	press ({110, 15});
	press ({110, 15});
	EXPECT_EQ (handler.calls, (Calls {"begin 0", "perform 0 1.00", "end 0", "begin 0",
	                                  "perform 0 0.00", "end 0"}));
	EXPECT_EQ (controller->getParamNormalized (TestController::kSwitchId), 0.);
}

TEST_F (BindingTest, HostChangesMoveTheControlsWithoutEditing)
{
	controller->setParamNormalized (TestController::kGainId, 0.25);
	controller->setParamNormalized (TestController::kSwitchId, 1.);
	// Clears the dirty area first, so anything dirty afterwards comes from syncControls alone.
	editor->getFrame ()->takeDirtyRect ();
	editor->syncControls ();
	EXPECT_FLOAT_EQ (knob->getValue (), 0.25f);
	EXPECT_FLOAT_EQ (switchButton->getValue (), 1.f);
	EXPECT_EQ (display->getDisplayText (), "-24.0 dB");
	EXPECT_FALSE (editor->getFrame ()->takeDirtyRect ().isEmpty ()) << "moved controls are redrawn";
	EXPECT_TRUE (handler.calls.empty ());
}

TEST_F (BindingTest, ControlWhoseTagIsNoParameterStaysUnbound)
{
	auto unbound = viewsOfType<CKnob> (*editor).at (1);
	// Tag 7 is no parameter of the controller: the knob still moves locally, but nothing reaches
	// the handler.
	ASSERT_EQ (unbound->getTag (), 7);
	CPoint centre (170, 30);
	press (centre);
	move ({170, 10});
	release ({170, 10});
	EXPECT_FLOAT_EQ (unbound->getValue (), 0.1f);
	EXPECT_TRUE (handler.calls.empty ());
}

TEST_F (BindingTest, ClosingDuringADragEndsTheGesture)
{
	press (kKnobCentre);
	move ({40, 30});
	// Closing mid-drag must still send the gesture's end.
	editor->close ();
	EXPECT_EQ (handler.calls, (Calls {"begin 1", "perform 1 0.80", "end 1"}));
}

TEST_F (BindingTest, KnobFollowsTheHostKnobMode)
{
	controller->setKnobMode (Steinberg::Vst::kCircularMode);
	press ({40 - 20, 40 + 20}); // towards the start angle (135 degrees): the minimum
	EXPECT_NEAR (gain (), 0., 1e-6);
	move ({40 + 20, 40 + 20}); // the end angle (45 degrees): the maximum
	EXPECT_NEAR (gain (), 1., 1e-6);
	move ({40, 10}); // straight up: the middle
	EXPECT_NEAR (gain (), 0.5, 1e-6);
	release ({40, 10});

	controller->setKnobMode (Steinberg::Vst::kRelativCircularMode);
	handler.calls.clear ();
	// The previous absolute drag left gain at 0.5. In relative mode the press keeps that value and
	// only the later movement turns it.
	press ({40, 10});
	EXPECT_EQ (handler.calls, Calls {"begin 1"}) << "a press alone does not move it";
	move ({40 + 30, 40}); // a quarter turn clockwise: a third of the 270 degree range
	release ({70, 40});
	EXPECT_NEAR (gain (), 0.5 + 1. / 3., 1e-6);
}

} // namespace
} // namespace VeluneTest
