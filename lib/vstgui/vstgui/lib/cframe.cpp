/*
 * Routes mouse and key events through the root of a view tree, keeps the area waiting to be
 * redrawn, and shows one modal view above the rest. Every handler runs inside dispatch, which
 * counts nested handling in dispatching. While that count is above zero, ending the modal view and
 * running tasks from doAfterEventProcessing wait, and the outermost dispatch carries them out once
 * its handler returns. The last mouse position is kept so that keys can reach the view under the
 * pointer when no modal or focus view takes them.
 */
#include "cframe.h"

namespace VSTGUI {

CFrame::CFrame (const CPoint& size, VSTGUIEditorInterface* editor)
: CViewContainer (CRect (CPoint (), size)), editor (editor)
{
	setTransparency (true);
	attached (nullptr);
}

int32_t CFrame::getKnobMode () const
{
	// Without an editor the frame falls back to circular mode.
	return editor ? editor->getKnobMode () : kCircularMode;
}

void CFrame::invalid ()
{
	invalidRect (getViewSize ());
}

void CFrame::invalidRect (const CRect& rect)
{
	// Each request is limited to the frame's rect and merged into one dirty rect until
	// takeDirtyRect hands it out.
	dirty.unite (CRect (rect).bound (getViewSize ()));
}

CRect CFrame::takeDirtyRect ()
{
	CRect result = dirty;
	dirty = {};
	return result;
}

bool CFrame::setModalView (CView* view)
{
	if (modalView)
	{
		// Placing the refused view in a ViewPtr releases it on return, as the header promises, so
		// it is not left without an owner.
		ViewPtr<> refused (view);
		return false;
	}
	if (!addView (view))
		return false;
	modalView = view;
	modalViewEnding = false;
	return true;
}

void CFrame::endModalView ()
{
	if (!modalView)
		return;
	// Removing the view while one of its handlers runs would pull it out from under that handler,
	// so dispatch ends it once the outermost event is done.
	if (dispatching > 0)
	{
		modalViewEnding = true;
		return;
	}
	CView* view = modalView;
	modalView = nullptr;
	modalViewEnding = false;
	removeView (view);
}

void CFrame::doAfterEventProcessing (std::function<void ()> task)
{
	if (dispatching > 0)
		afterEventTasks.push_back (std::move (task));
	else
		task ();
}

void CFrame::registerMouseObserver (IMouseObserver* observer)
{
	mouseObservers.add (observer);
}

void CFrame::unregisterMouseObserver (IMouseObserver* observer)
{
	mouseObservers.remove (observer);
}

void CFrame::setFocusView (CView* view)
{
	if (view == focusView)
		return;
	// Losing the focus may end an edit and remove its view, which then waits until here.
	dispatch<bool> ([&] {
		// focusView changes before looseFocus, so a nested setFocusView from the losing view is
		// caught by the check below.
		CView* previous = focusView;
		focusView = view;
		if (previous)
			previous->looseFocus ();
		if (focusView != view)
			return false;  // the previous view's owner moved the focus on meanwhile
		if (view)
			view->takeFocus ();
		focusObservers.forEach ([&] (IFocusObserver* observer) { observer->onFocusViewChanged (this, view); });
		return true;
	});
}

void CFrame::registerFocusObserver (IFocusObserver* observer)
{
	focusObservers.add (observer);
}

void CFrame::unregisterFocusObserver (IFocusObserver* observer)
{
	focusObservers.remove (observer);
}

template <typename Result, typename Handle>
Result CFrame::dispatch (Handle&& handle)
{
	struct Counting
	{
		int& count;
		explicit Counting (int& count) : count (++count) {}
		~Counting () { --count; }
	};
	Result result;
	{
		// back down also when the handler throws, so that later events are still handled
		Counting counting (dispatching);
		result = handle ();
	}
	// A nested dispatch leaves the deferred work to the outermost one.
	if (dispatching > 0)
		return result;
	if (modalViewEnding)
		endModalView ();
	// The tasks may close the editor and the frame with it: nothing of the frame is used
	// after them.
	auto tasks = std::move (afterEventTasks);
	// The moved-from vector is cleared so that it is empty for certain; the tasks run with
	// dispatching at zero, so any task they add runs at once.
	afterEventTasks.clear ();
	for (auto& task : tasks)
		task ();
	return result;
}

CMouseEventResult CFrame::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// Kept for key routing in wantsKeys and dispatchKey.
	mousePosition = where;
	return dispatch<CMouseEventResult> ([&] {
		if (modalView)
			return modalView->onMouseDown (where, buttons);
		CMouseEventResult result = kMouseEventNotHandled;
		mouseObservers.forEach ([&] (IMouseObserver* observer) {
			// Observers are asked in turn until one handles the press; the later observers and the
			// views then never see it.
			if (result == kMouseEventNotHandled)
				result = observer->onMouseDown (this, where, buttons);
		});
		return result != kMouseEventNotHandled ? result : CViewContainer::onMouseDown (where, buttons);
	});
}

CMouseEventResult CFrame::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	mousePosition = where;
	return dispatch<CMouseEventResult> ([&] {
		mouseObservers.forEach (
		    [&] (IMouseObserver* observer) { observer->onMouseMoved (this, where, buttons); });
		return modalView ? modalView->onMouseMoved (where, buttons)
		                 : CViewContainer::onMouseMoved (where, buttons);
	});
}

CMouseEventResult CFrame::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	mousePosition = where;
	return dispatch<CMouseEventResult> ([&] {
		return modalView ? modalView->onMouseUp (where, buttons)
		                 : CViewContainer::onMouseUp (where, buttons);
	});
}

bool CFrame::onWheel (const CPoint& where, const float& distance, const CButtonState& buttons)
{
	mousePosition = where;
	return dispatch<bool> ([&] {
		return modalView ? modalView->onWheel (where, distance, buttons)
		                 : CViewContainer::onWheel (where, distance, buttons);
	});
}

void CFrame::onMouseExited ()
{
	mousePosition.reset ();
	dispatch<bool> ([&] {
		mouseObservers.forEach ([&] (IMouseObserver* observer) { observer->onMouseExited (this); });
		return true;
	});
}

bool CFrame::dispatchKey (const KeyEvent& key, bool (CView::*handler) (const KeyEvent&))
{
	return dispatch<bool> ([&] {
		if (modalView)
			return (modalView->*handler) (key);
		if (focusView)
			return (focusView->*handler) (key);
		if (!mousePosition)
			return false;
		// Climbs from the deepest view under the pointer through its parents and stops before the
		// frame, so the frame's own key handler is not entered again.
		for (CView* view = getViewAt (*mousePosition, true); view && view != this;
		     view = view->getParentView ())
			if ((view->*handler) (key))
				return true;
		return false;
	});
}

bool CFrame::wantsKeys () const
{
	if (modalView || focusView)
		return true;
	if (!mousePosition)
		return false;
	CView* view = getViewAt (*mousePosition, true);
	return view && view->wantsKeysUnderPointer ();
}

bool CFrame::onKeyDown (const KeyEvent& key)
{
	return dispatchKey (key, &CView::onKeyDown);
}

bool CFrame::onKeyUp (const KeyEvent& key)
{
	return dispatchKey (key, &CView::onKeyUp);
}

} // namespace VSTGUI
