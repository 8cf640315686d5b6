#pragma once

#include "cbuttonstate.h"
#include "crect.h"
#include "dispatchlist.h"
#include "keyevent.h"

#include <memory>

namespace VSTGUI {

/** Deletes a view the right way: the view first runs beforeDelete, then it is destroyed. */
struct CViewDeleter
{
	void operator() (CView* view) const;
};
template <typename T = CView>
using ViewPtr = std::unique_ptr<T, CViewDeleter>;

/** The base of all views. A view's size is given in the coordinates of its parent container,
    and so are the points of the mouse events it receives. */
class CView
{
public:
	explicit CView (const CRect& size);
	virtual ~CView () noexcept;
	CView (const CView&) = delete;
	CView& operator= (const CView&) = delete;

	const CRect& getViewSize () const { return size; }
	/** The view's size in the coordinates of the frame at the root of its tree. */
	CRect getViewSizeInFrame () const;
	virtual void setViewSize (const CRect& rect);

	CViewContainer* getParentView () const { return parent; }
	/** The frame at the root of the view's tree, or null while the tree has none. */
	CFrame* getFrame () const;
	bool isAttached () const { return attachedToFrame; }
	virtual CViewContainer* asViewContainer () { return nullptr; }

	virtual void draw (CDrawContext* context);
	/** Asks for the view to be redrawn. */
	virtual void invalid ();
	void setBackground (std::shared_ptr<CBitmap> bitmap);
	CBitmap* getBackground () const { return background.get (); }
	void setTransparency (bool state);
	bool getTransparency () const { return transparent; }
	/** A view that is not mouse-enabled is passed over by the mouse (getViewAt). */
	void setMouseEnabled (bool state) { mouseEnabled = state; }
	bool getMouseEnabled () const { return mouseEnabled; }

	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons);
	/** A key pressed while the view has the focus or lies under the mouse pointer (see
	    CFrame::onKeyDown); whether the view used it. */
	virtual bool onKeyDown (const KeyEvent& key);
	virtual bool onKeyUp (const KeyEvent& key);
	/** Whether the view uses keys while the mouse pointer lies on it (a knob's arrow keys);
	    elsewhere the window leaves the keys to the host. */
	virtual bool wantsKeysUnderPointer () const { return false; }

	/** The frame made the view its focus view, or took that from it (CFrame::setFocusView);
	    the view listeners hear of it. */
	virtual void takeFocus ();
	virtual void looseFocus ();

	void registerViewListener (IViewListener* listener);
	void unregisterViewListener (IViewListener* listener);

	/** Gives the view the sub-controller of the scope it starts; the view owns it from now on
	    and deletes it first when the view is deleted. */
	void setSubController (std::unique_ptr<IController> controller);
	IController* getSubController () const { return subController.get (); }

	/** The view joins a tree that has a frame at its root. */
	virtual void attached (CViewContainer* parent);
	/** The view leaves that tree. */
	virtual void removed (CViewContainer* parent);

protected:
	friend struct CViewDeleter;
	friend class CViewContainer;

	/** Runs right before the view is destroyed: deletes the sub-controller it carries, then
	    tells the view listeners (viewWillDelete). */
	virtual void beforeDelete ();
	void deleteSubController ();
	void setParentView (CViewContainer* newParent) { parent = newParent; }

private:
	CRect size;
	CViewContainer* parent {nullptr};
	bool attachedToFrame {false};
	bool transparent {false};
	bool mouseEnabled {true};
	std::shared_ptr<CBitmap> background;
	std::unique_ptr<IController> subController;
	DispatchList<IViewListener> viewListeners;
};

} // namespace VSTGUI
