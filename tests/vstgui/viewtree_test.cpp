// The view tree on its own: listeners, deletion order, invalidation and mouse routing.
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/iviewlistener.h"
#include "vstgui/uidescription/icontroller.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using Log = std::vector<std::string>;

/** Logs "<name> <event>" for each view event; names come from `names`. */
class LoggingViewListener : public ViewListenerAdapter
{
public:
	// log and names are held by reference, so both must outlive the listener; who prefixes each
	// entry so that several listeners can share one log.
	LoggingViewListener (Log& log, std::map<CView*, std::string>& names, std::string who)
	: log (log), names (names), who (std::move (who))
	{
	}
	void viewAttached (CView* view) override { add (view, "attached"); }
	void viewRemoved (CView* view) override { add (view, "removed"); }
	// Logs first and then runs the optional hook, which lets a test read the view or unregister
	// listeners in the middle of the notification.
	void viewWillDelete (CView* view) override
	{
		add (view, "willDelete");
		if (onWillDelete)
			onWillDelete (view);
	}
	std::function<void (CView*)> onWillDelete;

private:
	// names[view] inserts an empty name for a view that is not in the map, so such a view is
	// logged with an empty name instead of failing.
	void add (CView* view, const char* what) { log.push_back (who + ": " + names[view] + " " + what); }
	Log& log;
	std::map<CView*, std::string>& names;
	std::string who;
};

// Logs each valueChanged and its own destruction, so a test can see where the deletion of a
// sub-controller falls among the view events.
class LoggingController : public IController
{
public:
	explicit LoggingController (Log& log) : log (log) {}
	~LoggingController () override { log.push_back ("controller deleted"); }
	void valueChanged (CControl*) override { log.push_back ("valueChanged"); }

private:
	Log& log;
};

// Linear knob mode maps vertical drag distance straight to value, which the drag test relies on.
struct LinearKnobs : VSTGUIEditorInterface
{
	int32_t getKnobMode () const override { return kLinearMode; }
};

/** A frame holding a carrier container at (50, 20) with a label and a knob. */
struct Tree
{
	LinearKnobs editor;
	// Only the frame is held by ViewPtr; carrier, first and knob are raw pointers that belong to
	// the tree once the constructor has added them.
	ViewPtr<CFrame> frame {new CFrame (CPoint (200, 100), &editor)};
	CViewContainer* carrier = new CViewContainer (CRect (50, 20, 150, 80));
	CTextLabel* first = new CTextLabel (CRect (0, 0, 100, 20), "first");
	CKnob* knob = new CKnob (CRect (10, 20, 50, 60));
	std::map<CView*, std::string> names {{carrier, "carrier"}, {first, "first"}, {knob, "knob"}};

	Tree ()
	{
		// first is added before knob, which fixes the child order that the deletion-order test
		// expects.
		carrier->addView (first);
		carrier->addView (knob);
		frame->addView (carrier);
	}
};

TEST (ViewTree, RemovedViewTellsItsListenersBeforeItIsDestroyed)
{
	Tree tree;
	Log log;
	LoggingViewListener kept (log, tree.names, "kept");
	LoggingViewListener dropped (log, tree.names, "dropped");
	tree.first->registerViewListener (&kept);
	tree.first->registerViewListener (&dropped);
	// dropped is unregistered before the removal, so only kept appears in the log.
	tree.first->unregisterViewListener (&dropped);
	std::string textWhileDeleting;
	// Only first carries kept, so the view in this hook is always the CTextLabel.
	kept.onWillDelete = [&] (CView* view) { textWhileDeleting = static_cast<CTextLabel*> (view)->getText ().getString (); };

	EXPECT_TRUE (tree.carrier->removeView (tree.first));
	EXPECT_EQ (log, (Log {"kept: first removed", "kept: first willDelete"}));
	EXPECT_EQ (textWhileDeleting, "first") << "the view is whole during viewWillDelete";
	EXPECT_EQ (tree.carrier->getNbViews (), 1);
	EXPECT_FALSE (tree.carrier->removeView (tree.first)) << "already gone";
}

TEST (ViewTree, ListenerUnregisteredDuringANotificationIsNotCalledAfterwards)
{
	Tree tree;
	Log log;
	LoggingViewListener a (log, tree.names, "a");
	LoggingViewListener b (log, tree.names, "b");
	tree.knob->registerViewListener (&a);
	tree.knob->registerViewListener (&b);
	// a's hook unregisters both listeners during willDelete: b has already logged removed, but
	// gets no willDelete afterwards.
	a.onWillDelete = [&] (CView* view) {
		view->unregisterViewListener (&a);
		view->unregisterViewListener (&b);
	};
	tree.carrier->removeView (tree.knob);
	EXPECT_EQ (log, (Log {"a: knob removed", "b: knob removed", "a: knob willDelete"}));
}

TEST (ViewTree, CarrierDeletesItsSubControllerFirstThenItsViewsInOrderThenItself)
{
	Tree tree;
	Log log;
	LoggingViewListener listener (log, tree.names, "l");
	for (CView* view : {static_cast<CView*> (tree.carrier), static_cast<CView*> (tree.first),
	                    static_cast<CView*> (tree.knob)})
		view->registerViewListener (&listener);
	// The carrier now owns this controller; its destruction message shows where it falls in the
	// teardown.
	tree.carrier->setSubController (std::make_unique<LoggingController> (log));

	tree.frame->removeView (tree.carrier);
	// Children report removed in the order they were added, then the carrier; the sub-controller
	// dies before any willDelete, and the children's willDelete come before the carrier's.
	EXPECT_EQ (log, (Log {"l: first removed", "l: knob removed", "l: carrier removed",
	                      "controller deleted", "l: first willDelete", "l: knob willDelete",
	                      "l: carrier willDelete"}));
}

TEST (ViewTree, ControlListenersHearEachEditOnce)
{
	Log primaryLog, extraLog;
	LoggingController primary (primaryLog), extra (extraLog);
	CKnob knob (CRect (0, 0, 40, 40));
	knob.setListener (&primary);
	// The same controller set as listener and registered again must hear each change only once.
	knob.registerControlListener (&primary); // registered twice over: still heard once
	knob.registerControlListener (&extra);
	knob.valueChanged ();
	EXPECT_EQ (primaryLog, Log {"valueChanged"});
	EXPECT_EQ (extraLog, Log {"valueChanged"});

	knob.unregisterControlListener (&extra);
	knob.valueChanged ();
	EXPECT_EQ (extraLog.size (), 1u);
	EXPECT_EQ (primaryLog.size (), 2u);
}

TEST (ViewTree, InvalidRectsReachTheFrameInFrameCoordinates)
{
	Tree tree;
	// Clears whatever area was left dirty while the tree was built.
	tree.frame->takeDirtyRect ();
	tree.knob->invalid ();
	// The knob's rect (10, 20, 50, 60) inside the carrier at (50, 20) becomes (60, 40, 100, 80) in
	// the frame.
	EXPECT_EQ (tree.frame->takeDirtyRect (), CRect (60, 40, 100, 80));
	EXPECT_TRUE (tree.frame->takeDirtyRect ().isEmpty ());
	tree.knob->setViewSize (CRect (0, 0, 10, 10));
	// The new rect (0, 0, 10, 10) maps to (50, 20, 60, 30); its union with the old (60, 40, 100,
	// 80) is (50, 20, 100, 80).
	EXPECT_EQ (tree.frame->takeDirtyRect (), CRect (50, 20, 100, 80)) << "old and new place";
}

TEST (ViewTree, DragStaysWithTheViewThatTookThePressUntilRelease)
{
	Tree tree;
	auto& frame = tree.frame;
	auto knob = tree.knob;
	// The knob's centre is (30, 40) in carrier coordinates, plus the carrier's offset (50, 20).
	CPoint press (80, 60); // the knob's centre in frame coordinates
	EXPECT_EQ (frame->onMouseDown (press, kLButton), kMouseEventHandled);
	EXPECT_TRUE (knob->isEditing ());
	CPoint up20 (80, 40);
	frame->onMouseMoved (up20, kLButton);
	// A 20 px move up gives 0.1, that is 0.005 per pixel in linear mode; 60 px gives 0.3 below,
	// whatever the x position.
	EXPECT_FLOAT_EQ (knob->getValue (), 0.1f);
	CPoint farOutside (300, 0); // 60 px above the press, outside every view
	frame->onMouseMoved (farOutside, kLButton);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.3f);
	frame->onMouseUp (farOutside, 0);
	EXPECT_FALSE (knob->isEditing ());
	CPoint later (80, 0);
	// After release, moves with the button held are no longer routed to the knob, and its value
	// stays put.
	EXPECT_EQ (frame->onMouseMoved (later, kLButton), kMouseEventNotHandled);
	EXPECT_FLOAT_EQ (knob->getValue (), 0.3f);

	CPoint empty (10, 10);
	// (10, 10) lies left of the carrier, which starts at x 50, so no view takes the press.
	EXPECT_EQ (frame->onMouseDown (empty, kLButton), kMouseEventNotHandled);
}

TEST (ViewTree, ViewRemovedDuringADragGetsNoMoreEvents)
{
	Tree tree;
	CPoint press (80, 60);
	tree.frame->onMouseDown (press, kLButton);
	// The knob is removed while it holds the drag; the later move and release must not reach it.
	tree.carrier->removeView (tree.knob);
	CPoint move (80, 40);
	EXPECT_EQ (tree.frame->onMouseMoved (move, kLButton), kMouseEventNotHandled);
	EXPECT_EQ (tree.frame->onMouseUp (move, 0), kMouseEventNotHandled);
}

} // namespace
} // namespace VeluneTest
