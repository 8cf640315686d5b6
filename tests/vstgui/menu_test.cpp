// The menus the toolkit draws itself, and the editor's size menu on the background: what
// opens it, how it is picked from or closed, and that it holds every mouse event meanwhile.
#include "support/editorfixture.h"

#include "vstgui/lib/genericoptionmenu.h"

namespace VeluneTest {
namespace {

using namespace VSTGUI;

class SizeMenuTest : public EditorTest
{
protected:
	SizeMenuTest ()
	{
		writeDescription ();
		editor = makeEditor ();
		editor->setAllowedZoomFactors ({0.5, 1., 2.});
		EXPECT_TRUE (editor->open ());
		controller->onZoomPicked = [this] (VST3Editor*, double zoom) {
			picks.push_back (zoom);
			EXPECT_EQ (menu (), nullptr) << "the action runs once the menu is gone";
		};
	}

	CMouseEventResult press (CPoint where, int32_t buttons)
	{
		return editor->getFrame ()->onMouseDown (where, buttons);
	}
	void release (CPoint where, int32_t buttons) { editor->getFrame ()->onMouseUp (where, buttons); }
	void move (CPoint where, int32_t buttons = 0) { editor->getFrame ()->onMouseMoved (where, buttons); }
	GenericOptionMenu* menu () const
	{
		return dynamic_cast<GenericOptionMenu*> (editor->getFrame ()->getModalView ());
	}
	double width ()
	{
		Steinberg::ViewRect size;
		editor->getSize (&size);
		return size.getWidth ();
	}

	Steinberg::IPtr<VST3Editor> editor;
	std::vector<double> picks;
};

// The test description's background: no view lies at these points but the template and, in
// the panel, its labels.
constexpr CPoint kBackground {200., 60.};
constexpr CPoint kPanelLabel {110., 105.};
constexpr CPoint kKnob {160., 20.};  // the knob bound to no parameter

TEST_F (SizeMenuTest, ARightClickOnTheBackgroundOffersTheSizesAndAPickResizes)
{
	EXPECT_EQ (press (kKnob, kRButton), kMouseEventNotHandled) << "a control's right click is its own";
	EXPECT_EQ (menu (), nullptr);

	EXPECT_EQ (press (kBackground, kRButton), kMouseEventHandled);
	ASSERT_NE (menu (), nullptr);
	EXPECT_EQ (menu ()->getMenuRect ().getTopLeft (), kBackground);
	release (kBackground, kRButton);
	ASSERT_NE (menu (), nullptr) << "the opening release picks nothing where the menu opened";

	// the items, the current size checked; the pointer highlights
	const CRect item2x = menu ()->getItemRect (2);
	move (item2x.getCenter ());
	EXPECT_EQ (menu ()->getHighlightedIndex (), 2);
	move (CPoint (5., 195.));
	EXPECT_EQ (menu ()->getHighlightedIndex (), -1);

	press (item2x.getCenter (), kLButton);
	ASSERT_NE (menu (), nullptr) << "picked on the release";
	release (item2x.getCenter (), kLButton);
	EXPECT_EQ (menu (), nullptr);
	EXPECT_EQ (picks, std::vector<double> {2.});
	EXPECT_EQ (editor->getZoomFactor (), 2.);
	EXPECT_EQ (width (), 600.);

	// a press outside closes it without a pick, and reaches no control
	ASSERT_EQ (press (kPanelLabel, kRButton), kMouseEventHandled) << "labels are background";
	ASSERT_NE (menu (), nullptr);
	release (kPanelLabel, kRButton);
	press (kKnob, kLButton);
	release (kKnob, kLButton);
	EXPECT_EQ (menu (), nullptr);
	EXPECT_EQ (picks.size (), 1u);
	EXPECT_TRUE (handler.calls.empty ()) << "the knob under the press was not touched";

	// press, drag onto an item, release: picked
	press (kBackground, kRButton);
	ASSERT_NE (menu (), nullptr);
	const CPoint item1x = menu ()->getItemRect (1).getCenter ();
	move (item1x, kRButton);
	release (item1x, kRButton);
	EXPECT_EQ (picks, (std::vector<double> {2., 1.}));
	EXPECT_EQ (width (), 300.);
}

TEST_F (SizeMenuTest, TheMenuMarksTheCurrentSizeAndStaysInsideTheFrame)
{
	editor->setZoomFactor (2.);
	// near the bottom right corner: moved up and left to fit
	const CPoint corner (295., 195.);
	press (corner, kRButton);
	ASSERT_NE (menu (), nullptr);
	const CRect box = menu ()->getMenuRect ();
	EXPECT_LE (box.right, 300.);
	EXPECT_LE (box.bottom, 200.);
	EXPECT_GT (box.getWidth (), 40.) << "wide enough for its titles";
	ASSERT_EQ (menu ()->getNbItems (), 3);
	for (int32_t i = 0; i < 3; ++i)
		EXPECT_EQ (menu ()->getItem (i).isChecked (), i == 2) << menu ()->getItem (i).getTitle ().getString ();
	EXPECT_EQ (menu ()->getItem (0).getTitle (), "50 %");

	COptionMenu other;
	other.addEntry ("other");
	EXPECT_FALSE (other.popup (*editor->getFrame (), corner, {}, 0)) << "one menu at a time";
}

} // namespace
} // namespace VeluneTest
