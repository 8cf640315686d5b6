/*
 * Gives every view its base behaviour. Size changes and redraw requests go up to the parent
 * container, and mouse, wheel and key events are not handled by default. Focus, attach, remove,
 * resize and delete events are passed to the registered view listeners. Deletion goes through
 * CViewDeleter, so beforeDelete drops the sub-controller and tells listeners while the view is
 * still whole. The frame is found by walking up the parents to the root.
 */
#include "cview.h"

#include "../uidescription/icontroller.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "iviewlistener.h"

namespace VSTGUI {

void CViewDeleter::operator() (CView* view) const
{
	view->beforeDelete ();
	delete view;
}

CView::CView (const CRect& size) : size (size) {}

CView::~CView () noexcept = default;

void CView::setViewSize (const CRect& rect)
{
	// Setting the same rectangle again neither redraws nor notifies listeners.
	if (rect == size)
		return;
	// The view is invalidated once before the change and once after it, so both the uncovered old
	// area and the new one are redrawn.
	invalid ();
	CRect oldSize = size;
	size = rect;
	invalid ();
	viewListeners.forEach ([&] (IViewListener* l) { l->viewSizeChanged (this, oldSize); });
}

CFrame* CView::getFrame () const
{
	const CView* root = this;
	while (root->parent)
		root = root->parent;
	// Null when the root of the tree is a plain container and not a frame, as for a view tree that
	// is not yet in a window.
	return dynamic_cast<CFrame*> (const_cast<CView*> (root));
}

void CView::draw (CDrawContext* context)
{
	if (background)
		context->drawBitmap (*background, size);
}

CRect CView::getViewSizeInFrame () const
{
	// A view at (5, 5, 15, 15) inside a container at (10, 20, ...) that sits in the frame comes
	// out as (15, 25, 25, 35); the loop stops at the frame, whose own position is not added.
	CRect result = size;
	// a container's children lie in its coordinates; the frame's are the frame's own
	for (auto container = parent; container && container->getParentView ();
	     container = container->getParentView ())
		result.offset (container->getViewSize ().left, container->getViewSize ().top);
	return result;
}

void CView::invalid ()
{
	// A view without a parent has nowhere to report. The parent receives the view's size, which is
	// already in the parent's coordinates.
	if (parent)
		parent->invalidRect (size);
}

void CView::setBackground (std::shared_ptr<CBitmap> bitmap)
{
	background = std::move (bitmap);
	invalid ();
}

void CView::setTransparency (bool state)
{
	transparent = state;
	invalid ();
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&)
{
	return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&)
{
	return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&)
{
	return kMouseEventNotHandled;
}

bool CView::onWheel (const CPoint&, const float&, const CButtonState&)
{
	return false;
}

bool CView::onKeyDown (const KeyEvent&)
{
	return false;
}

bool CView::onKeyUp (const KeyEvent&)
{
	return false;
}

void CView::takeFocus ()
{
	viewListeners.forEach ([&] (IViewListener* l) { l->viewTookFocus (this); });
}

void CView::looseFocus ()
{
	viewListeners.forEach ([&] (IViewListener* l) { l->viewLostFocus (this); });
}

void CView::registerViewListener (IViewListener* listener)
{
	viewListeners.add (listener);
}

void CView::unregisterViewListener (IViewListener* listener)
{
	viewListeners.remove (listener);
}

void CView::setSubController (std::unique_ptr<IController> controller)
{
	subController = std::move (controller);
}

void CView::attached (CViewContainer*)
{
	// Set before listeners run, so they see the view as attached.
	attachedToFrame = true;
	viewListeners.forEach ([&] (IViewListener* l) { l->viewAttached (this); });
}

void CView::removed (CViewContainer*)
{
	// Listeners hear viewRemoved while the view still counts as attached.
	viewListeners.forEach ([&] (IViewListener* l) { l->viewRemoved (this); });
	attachedToFrame = false;
	// a view that leaves the tree keeps no focus (and is no longer attached when it loses it)
	if (auto frame = getFrame (); frame && frame->getFocusView () == this)
		frame->setFocusView (nullptr);
}

void CView::deleteSubController ()
{
	subController.reset ();
}

void CView::beforeDelete ()
{
	deleteSubController ();
	viewListeners.forEach ([&] (IViewListener* l) { l->viewWillDelete (this); });
}

} // namespace VSTGUI
