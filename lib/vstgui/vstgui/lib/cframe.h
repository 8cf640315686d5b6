#pragma once

#include "cviewcontainer.h"

#include <functional>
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

/** The root of a view tree: collects what needs redrawing and draws the tree. Mouse events
    reach it in frame coordinates, which its children share. A modal view (a menu) lies above
    all others and takes every mouse event while it is shown. */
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

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;
	/** The mouse left the window: the observers are told. */
	void onMouseExited ();

private:
	/** Handles one event with `handle`, then what it left to do afterwards. */
	template <typename Result, typename Handle>
	Result dispatch (Handle&& handle);

	VSTGUIEditorInterface* editor;
	CRect dirty;
	CView* modalView {nullptr};
	bool modalViewEnding {false};
	int dispatching {0};
	std::vector<std::function<void ()>> afterEventTasks;
	DispatchList<IMouseObserver> mouseObservers;
};

} // namespace VSTGUI
