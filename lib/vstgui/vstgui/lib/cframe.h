#pragma once

#include "cviewcontainer.h"

#include <functional>
#include <optional>
#include <vector>

namespace VSTGUI {

/** What the frame asks of the editor that shows it. */
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () noexcept = default;
	virtual int32_t getKnobMode () const = 0;
};

/** Sees each mouse press and move in a frame before its views do, and the mouse leaving it. */
class IMouseObserver
{
public:
	virtual ~IMouseObserver () noexcept = default;
	/** kMouseEventHandled keeps the press from the views (and from later observers). */
	virtual CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                                       const CButtonState& buttons) = 0;
	/** The mouse moved to `where`, with or without buttons held. */
	virtual void onMouseMoved (CFrame* /*frame*/, const CPoint& /*where*/,
	                           const CButtonState& /*buttons*/) {}
	/** The mouse left the frame's window. */
	virtual void onMouseExited (CFrame* /*frame*/) {}
};

/** Hears when the frame's focus view changes: the window gives the keyboard to a frame that
    has one and gives it back when it has none. */
class IFocusObserver
{
public:
	virtual ~IFocusObserver () noexcept = default;
	virtual void onFocusViewChanged (CFrame* frame, CView* focusView) = 0;
};

/** The root of a view tree: collects what needs redrawing and draws the tree. Mouse events
    reach it in frame coordinates, which its children share. A modal view (a menu) lies above
    all others and takes every mouse event while it is shown.

    Keys go to the modal view while one is shown, else to the focus view while one is set
    (a text field being edited), else to the view under the mouse pointer and on to its
    containers until one uses the key. */
class CFrame : public CViewContainer
{
public:
	CFrame (const CPoint& size, VSTGUIEditorInterface* editor);

	int32_t getKnobMode () const;

	void invalid () override;
	void invalidRect (const CRect& rect) override;
	/** Hands out the part that needs redrawing (empty when none) and forgets it. */
	CRect takeDirtyRect ();

	/** Shows `view` (the frame owns it from now on) above all others; false, and `view`
	    deleted, while another modal view is shown. */
	bool setModalView (CView* view);
	CView* getModalView () const { return modalView; }
	/** Removes and deletes the modal view; called while it handles an event, when that
	    event is done. */
	void endModalView ();
	/** Runs `task` when the mouse event being handled is done (at once outside one): for
	    work that may change what handles the events, such as closing a menu. */
	void doAfterEventProcessing (std::function<void ()> task);

	void registerMouseObserver (IMouseObserver* observer);
	void unregisterMouseObserver (IMouseObserver* observer);

	/** Makes `view` (a view of this frame, or null) the one that gets the keys: the view
	    that had the focus loses it, `view` takes it, then the focus observers hear of it. */
	void setFocusView (CView* view);
	CView* getFocusView () const { return focusView; }
	void registerFocusObserver (IFocusObserver* observer);
	void unregisterFocusObserver (IFocusObserver* observer);

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	bool onKeyDown (const KeyEvent& key) override;
	bool onKeyUp (const KeyEvent& key) override;
	/** Whether a key now would be used: a menu or a focus view is shown, or the mouse pointer
	    lies on a view that wants keys under it. */
	bool wantsKeys () const;
	/** The mouse pointer left the frame's window: no view lies under it until it moves in, and
	    the mouse observers are told. */
	void onMouseExited ();

private:
	/** Handles one event with `handle`, then what it left to do afterwards. */
	template <typename Result, typename Handle>
	Result dispatch (Handle&& handle);
	/** Hands `key` to the views that may use it, with `handler` (onKeyDown or onKeyUp). */
	bool dispatchKey (const KeyEvent& key, bool (CView::*handler) (const KeyEvent&));

	VSTGUIEditorInterface* editor;
	CRect dirty;
	CView* modalView {nullptr};
	bool modalViewEnding {false};
	int dispatching {0};
	std::vector<std::function<void ()>> afterEventTasks;
	DispatchList<IMouseObserver> mouseObservers;
	CView* focusView {nullptr};
	DispatchList<IFocusObserver> focusObservers;
	/** Where the mouse pointer was last seen in the frame; none once it left. */
	std::optional<CPoint> mousePosition;
};

} // namespace VSTGUI
