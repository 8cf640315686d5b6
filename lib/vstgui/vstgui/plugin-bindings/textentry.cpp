#include "textentry.h"

namespace VSTGUI {

TextEntry::~TextEntry () noexcept
{
	cancel ();
}

CTextEdit* TextEntry::open (CFrame& inFrame, const CRect& rect, const std::string& text,
                            const TextEntryStyle& style, CommitFunction commit,
                            CancelFunction cancelled, MoveFunction move)
{
	cancel ();
	auto newField = new CTextEdit (rect, text);
	newField->setFont (style.font);
	newField->setFontColor (style.fontColor);
	newField->setBackColor (style.backColor);
	newField->setFrameColor (style.frameColor);
	newField->setSelectionColor (style.selectionColor);
	newField->setHoriAlign (style.align);
	if (!inFrame.addView (newField))
		return nullptr;
	frame = &inFrame;
	field = newField;
	commitFunction = std::move (commit);
	cancelFunction = std::move (cancelled);
	moveFunction = std::move (move);
	field->setEndFunction ([this] (CTextEdit& ended, CTextEdit::Ending ending) { onEnd (ended, ending); });
	field->registerViewListener (this);
	frame->registerMouseObserver (this);
	frame->setFocusView (field);
	return field;
}

void TextEntry::onEnd (CTextEdit& ended, CTextEdit::Ending ending)
{
	if (&ended != field)
		return;
	if (ending == CTextEdit::Ending::cancel)
	{
		cancel ();
		return;
	}
	// copies: the commit may open another field, which replaces these
	const auto commit = commitFunction;
	const auto move = moveFunction;
	if (!commit (ended.getText ()))
	{
		if (&ended == field)
			ended.setErrorLook (true);
		return;
	}
	if (&ended == field)
		close ();
	if (ending != CTextEdit::Ending::commit && move)
		move (ending == CTextEdit::Ending::previous);
}

void TextEntry::cancel ()
{
	if (!field)
		return;
	const auto cancelled = std::move (cancelFunction);
	close ();
	if (cancelled)
		cancelled ();
}

void TextEntry::close ()
{
	CTextEdit* closing = field;
	CFrame* closingFrame = frame;
	field = nullptr;
	frame = nullptr;
	commitFunction = nullptr;
	cancelFunction = nullptr;
	moveFunction = nullptr;
	closing->setEndFunction (nullptr);
	closing->unregisterViewListener (this);
	closingFrame->unregisterMouseObserver (this);
	if (closingFrame->getFocusView () == closing)
		closingFrame->setFocusView (nullptr);
	// A field that is leaving the tree already is not taken away a second time; one that is
	// handling an event goes once it is done.
	if (closing->isAttached ())
		closingFrame->doAfterEventProcessing ([closingFrame, closing] { closingFrame->removeView (closing); });
}

CMouseEventResult TextEntry::onMouseDown (CFrame*, const CPoint& where, const CButtonState&)
{
	if (field && !field->getViewSize ().pointInside (where))
		cancel ();
	return kMouseEventNotHandled;
}

void TextEntry::viewLostFocus (CView* view)
{
	if (view == field)
		cancel ();
}

void TextEntry::viewWillDelete (CView* view)
{
	if (view == field)
		cancel ();
}

} // namespace VSTGUI
