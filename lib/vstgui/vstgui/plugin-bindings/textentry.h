#pragma once

#include "../lib/cframe.h"
#include "../lib/controls/ctextedit.h"
#include "../lib/iviewlistener.h"

#include <functional>
#include <string>

namespace VSTGUI {

/** The look of an in-place text field. */
struct TextEntryStyle
{
	CFontDesc font;
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kWhiteCColor};
	CColor selectionColor {70, 78, 100};
	CHoriTxtAlign align {kLeftText};
};

/** One text field at a time, edited in place above a frame's views: it opens at a place of
    the frame with its text all selected and takes the focus (so the window takes the
    keyboard). Enter offers the text to the commit function: taken, the field closes; refused,
    it stays open in its error look. Tab and Shift+Tab commit the same way and then, with a
    move function, ask it for the next or the previous field. Escape, a press outside the
    field, the focus going elsewhere (the window losing the keyboard) and cancel () close it
    without a commit; the cancel function hears of that. */
class TextEntry : private IMouseObserver, private ViewListenerAdapter
{
public:
	/** Whether the text is taken. */
	using CommitFunction = std::function<bool (const std::string& text)>;
	using CancelFunction = std::function<void ()>;
	using MoveFunction = std::function<void (bool backwards)>;

	TextEntry () = default;
	~TextEntry () noexcept override;
	TextEntry (const TextEntry&) = delete;
	TextEntry& operator= (const TextEntry&) = delete;

	/** Opens a field at `rect` (frame coordinates) in `frame`, cancelling one still open;
	    `commit` must be given. The field, which the frame owns. */
	CTextEdit* open (CFrame& frame, const CRect& rect, const std::string& text,
	                 const TextEntryStyle& style, CommitFunction commit, CancelFunction cancel,
	                 MoveFunction move = nullptr);
	/** Closes the open field (if any) without a commit. */
	void cancel ();
	bool isOpen () const { return field != nullptr; }
	CTextEdit* getField () const { return field; }

private:
	void onEnd (CTextEdit& ended, CTextEdit::Ending ending);
	/** Takes the field away (once the event being handled is done) and forgets it. */
	void close ();

	// IMouseObserver: a press outside the field cancels it
	CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                               const CButtonState& buttons) override;
	// IViewListener of the field
	void viewLostFocus (CView* view) override;
	void viewWillDelete (CView* view) override;

	CFrame* frame {nullptr};
	CTextEdit* field {nullptr};
	CommitFunction commitFunction;
	CancelFunction cancelFunction;
	MoveFunction moveFunction;
};

} // namespace VSTGUI
