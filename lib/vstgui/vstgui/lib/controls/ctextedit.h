#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "../cview.h"
#include "../textmodel.h"

#include <functional>
#include <string>

namespace VSTGUI {

/** A one-line text field (the text, caret and selection of a TextEditModel) drawn in its
    font at the frame's zoom like the other text views. It opens with all of its text
    selected; typing replaces the selection. While it has the focus it takes every key:
    Enter, Escape and Tab end the edit through the end function, which its owner sets; the
    other keys edit the text. A click places the caret, a double click selects all. The
    owner shows a refused text with the error look, which the next change of the text ends.
    Where the text is wider than the field, it scrolls to keep the caret in view. */
class CTextEdit : public CView
{
public:
	enum class Ending
	{
		commit,    // Enter
		cancel,    // Escape
		next,      // Tab
		previous,  // Shift+Tab
	};
	using EndFunction = std::function<void (CTextEdit& field, Ending ending)>;

	static constexpr CColor kErrorBackColor {96, 26, 30};
	static constexpr CColor kErrorFrameColor {240, 72, 64};

	CTextEdit (const CRect& size, const std::string& text);

	const std::string& getText () const { return model.getText (); }
	const TextEditModel& getModel () const { return model; }
	void setEndFunction (EndFunction function) { endFunction = std::move (function); }

	void setFont (const CFontDesc& newFont);
	const CFontDesc& getFont () const { return font; }
	void setFontColor (const CColor& color) { change (fontColor, color); }
	void setBackColor (const CColor& color) { change (backColor, color); }
	void setFrameColor (const CColor& color) { change (frameColor, color); }
	void setSelectionColor (const CColor& color) { change (selectionColor, color); }
	/** Where a text narrower than the field lies in it. */
	void setHoriAlign (CHoriTxtAlign align) { change (horiAlign, align); }

	/** The error colours for the frame and the background, until the text changes. */
	void setErrorLook (bool state) { change (errorLook, state); }
	bool hasErrorLook () const { return errorLook; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	bool onKeyDown (const KeyEvent& key) override;
	bool onKeyUp (const KeyEvent& key) override;
	void takeFocus () override;
	void looseFocus () override;

private:
	template <typename T>
	void change (T& member, const T& value)
	{
		member = value;
		invalid ();
	}
	void end (Ending ending);
	/** Where the text goes: the field inside its margins. */
	CRect textArea () const;
	/** The width of the text's bytes from `from` to `to` in the font. */
	CCoord widthOf (size_t from, size_t to) const;
	/** Where the first visible code point starts. */
	CCoord textLeft () const;
	/** The boundary nearest to `x`. */
	size_t positionAt (CCoord x) const;
	/** Scrolls as little as needed for the caret to lie in view. */
	void scrollToCaret ();

	TextEditModel model;
	/** Where the visible part of the text starts (a boundary). */
	size_t firstVisible {0};
	bool focused {false};
	bool errorLook {false};
	EndFunction endFunction;
	CFontDesc font;
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kWhiteCColor};
	CColor selectionColor {70, 78, 100};
	CHoriTxtAlign horiAlign {kLeftText};
};

} // namespace VSTGUI
