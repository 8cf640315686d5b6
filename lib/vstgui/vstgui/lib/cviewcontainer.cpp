/*
 * Holds and owns child views in a list whose order is the stacking order: later children draw on
 * top and are tried first for presses, wheel turns and hit tests. Incoming points are in the
 * parent's coordinates and are shifted into the container's own before they reach children. A
 * child that takes a press is remembered, and the following moves and release go to it alone until
 * the release or its removal. Attach and remove events pass down the tree, while redraw requests
 * pass up clipped to the container.
 */
#include "cviewcontainer.h"

#include "cdrawcontext.h"

#include <algorithm>

namespace VSTGUI {

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

CViewContainer::~CViewContainer () noexcept
{
	// A container deleted without CViewDeleter still deletes its children the right way.
	removeAll ();
}

bool CViewContainer::addView (CView* view)
{
	// A null view, or one that already has a parent, is refused and stays with the caller.
	if (!view || view->getParentView ())
		return false;
	// Owned from here: a view that cannot be listed (out of memory) is deleted.
	ViewPtr<> child (view);
	children.push_back (std::move (child));
	view->setParentView (this);
	// A child added to a container that is not attached yet is attached later, when the container
	// itself is (see attached).
	if (isAttached ())
		view->attached (this);
	view->invalid ();
	return true;
}

bool CViewContainer::removeView (CView* view)
{
	auto it = std::find_if (children.begin (), children.end (),
	                        [&] (const ViewPtr<>& child) { return child.get () == view; });
	if (it == children.end ())
		return false;
	// The child is redrawn while still in the list, so the area it covered gets repainted.
	view->invalid ();
	// The child stops being the press target, so later moves and the release never reach the
	// deleted view.
	if (view == mouseDownView)
		mouseDownView = nullptr;
	if (view->isAttached ())
		view->removed (this);
	// The child is taken out of the list before it is deleted, so the container no longer lists it
	// while its deleter runs.
	ViewPtr<> owned = std::move (*it);
	children.erase (it);
	owned.reset ();
	return true;
}

void CViewContainer::removeAll ()
{
	// Each removeView erases the front entry, so the loop ends; children go first to last.
	while (!children.empty ())
		removeView (children.front ().get ());
}

CView* CViewContainer::getViewAt (const CPoint& where, bool deep) const
{
	// Reverse order tries the topmost child first, and children that are not mouse-enabled are
	// passed over.
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = it->get ();
		if (!child->getMouseEnabled () || !child->getViewSize ().pointInside (where))
			continue;
		// With `deep`, a child container is asked in its own coordinates; when nothing in it lies
		// at the point, the container itself is returned.
		if (auto container = deep ? child->asViewContainer () : nullptr)
			if (auto inner = container->getViewAt (container->toLocal (where), true))
				return inner;
		return child;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	backgroundColor = color;
	invalid ();
}

void CViewContainer::draw (CDrawContext* context)
{
	// A transparent container paints neither its colour nor its background bitmap, only its
	// children.
	if (!getTransparency ())
	{
		context->setFillColor (backgroundColor);
		context->drawRect (getViewSize (), kDrawFilled);
		CView::draw (context);
	}
	// Children draw in the container's coordinates, first to last, so later ones cover earlier
	// ones.
	CDrawContext::Transform transform (*context, getViewSize ().getTopLeft ());
	for (const auto& child : children)
		child->draw (context);
}

void CViewContainer::invalidRect (const CRect& rect)
{
	if (auto parent = getParentView ())
	{
		// Example: (0, 0, 50, 50) in a container at (10, 10, 40, 40) becomes (10, 10, 60, 60) in
		// the parent and is clipped to (10, 10, 40, 40). A container without a parent passes
		// nothing on.
		CRect inParent (rect);
		inParent.offset (getViewSize ().left, getViewSize ().top);
		parent->invalidRect (inParent.bound (getViewSize ()));
	}
}

CPoint CViewContainer::toLocal (const CPoint& where) const
{
	return CPoint (where).offset (-getViewSize ().left, -getViewSize ().top);
}

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	const CPoint local = toLocal (where);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = it->get ();
		if (!child->getMouseEnabled () || !child->getViewSize ().pointInside (local))
			continue;
		CPoint point = local;
		auto result = child->onMouseDown (point, buttons);
		// A child that does not take the press lets the children under it try.
		if (result == kMouseEventNotHandled)
			continue;
		// Only a result of kMouseEventHandled makes the child the target of the moves and the
		// release; any other taking result is returned without tracking.
		if (result == kMouseEventHandled)
			mouseDownView = child;
		return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CPoint point = toLocal (where);
	return mouseDownView->onMouseMoved (point, buttons);
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	CView* view = mouseDownView;
	// Tracking ends before the child's handler runs, whatever that handler then does.
	mouseDownView = nullptr;
	CPoint point = toLocal (where);
	return view->onMouseUp (point, buttons);
}

bool CViewContainer::onWheel (const CPoint& where, const float& distance,
                              const CButtonState& buttons)
{
	const CPoint local = toLocal (where);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
		if ((*it)->getViewSize ().pointInside (local) && (*it)->onWheel (local, distance, buttons))
			return true;
	return false;
}

void CViewContainer::attached (CViewContainer* parent)
{
	CView::attached (parent);
	for (const auto& child : children)
		child->attached (this);
}

void CViewContainer::removed (CViewContainer* parent)
{
	// Children are removed before the container itself, the reverse of the order in attached.
	for (const auto& child : children)
		child->removed (this);
	CView::removed (parent);
}

void CViewContainer::beforeDelete ()
{
	// The container's own sub-controller goes first, then its children are deleted, then the base
	// tells listeners viewWillDelete.
	deleteSubController ();
	removeAll ();
	CView::beforeDelete ();
}

} // namespace VSTGUI
