#pragma once

#include "keyevent.h"

#include <cstddef>
#include <string>

namespace VSTGUI {

/** What a one-line text field edits: a UTF-8 text, the caret and the selection, which runs
    between the anchor and the caret. Positions are byte offsets that always lie between two
    code points; each step and deletion covers one code point. Nothing here draws. */
class TextEditModel
{
public:
	/** `text` with all of it selected. */
	explicit TextEditModel (std::string text = {});

	const std::string& getText () const { return text; }
	size_t getCaret () const { return caret; }
	size_t getSelectionStart () const { return caret < anchor ? caret : anchor; }
	size_t getSelectionEnd () const { return caret < anchor ? anchor : caret; }
	bool hasSelection () const { return caret != anchor; }

	void selectAll ();
	/** Moves the caret to `position` (limited to the text, moved back onto the start of its
	    code point); with `extend` the selection grows to it, else it collapses there. */
	void setCaret (size_t position, bool extend = false);

	/** Types `typed`: it replaces the selection and the caret follows it. */
	void insert (const std::string& typed);
	/** Deletes the selection, else the code point before the caret. */
	void deleteBackward ();
	/** Deletes the selection, else the code point after the caret. */
	void deleteForward ();
	/** One code point to the left or right; without `extend` a selection collapses to the
	    side moved to instead. */
	void moveLeft (bool extend);
	void moveRight (bool extend);

	/** An editing key: typed text, Backspace, Delete, Left, Right, Home and End (Shift
	    extends the selection). Whether the key was one of those. */
	bool handleKey (const KeyEvent& key);

	/** The start of the code point before `position` (0 at the start). */
	size_t previousBoundary (size_t position) const;
	/** The end of the code point at `position` (the text's size at its end). */
	size_t nextBoundary (size_t position) const;

private:
	void eraseSelection ();

	std::string text;
	size_t caret {0};
	size_t anchor {0};
};

} // namespace VSTGUI
