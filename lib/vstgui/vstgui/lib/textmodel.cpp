#include "textmodel.h"

#include "cbuttonstate.h"

namespace VSTGUI {

namespace {

bool isContinuationByte (char byte)
{
	return (static_cast<unsigned char> (byte) & 0xc0) == 0x80;
}

} // namespace

TextEditModel::TextEditModel (std::string initialText) : text (std::move (initialText))
{
	selectAll ();
}

void TextEditModel::selectAll ()
{
	anchor = 0;
	caret = text.size ();
}

void TextEditModel::setCaret (size_t position, bool extend)
{
	if (position > text.size ())
		position = text.size ();
	while (position > 0 && position < text.size () && isContinuationByte (text[position]))
		--position;
	caret = position;
	if (!extend)
		anchor = caret;
}

size_t TextEditModel::previousBoundary (size_t position) const
{
	if (position == 0)
		return 0;
	--position;
	while (position > 0 && isContinuationByte (text[position]))
		--position;
	return position;
}

size_t TextEditModel::nextBoundary (size_t position) const
{
	if (position >= text.size ())
		return text.size ();
	++position;
	while (position < text.size () && isContinuationByte (text[position]))
		++position;
	return position;
}

void TextEditModel::eraseSelection ()
{
	const size_t start = getSelectionStart ();
	text.erase (start, getSelectionEnd () - start);
	caret = anchor = start;
}

void TextEditModel::insert (const std::string& typed)
{
	eraseSelection ();
	text.insert (caret, typed);
	caret = anchor = caret + typed.size ();
}

void TextEditModel::deleteBackward ()
{
	if (!hasSelection ())
		anchor = previousBoundary (caret);
	eraseSelection ();
}

void TextEditModel::deleteForward ()
{
	if (!hasSelection ())
		anchor = nextBoundary (caret);
	eraseSelection ();
}

void TextEditModel::moveLeft (bool extend)
{
	if (hasSelection () && !extend)
		setCaret (getSelectionStart ());
	else
		setCaret (previousBoundary (caret), extend);
}

void TextEditModel::moveRight (bool extend)
{
	if (hasSelection () && !extend)
		setCaret (getSelectionEnd ());
	else
		setCaret (nextBoundary (caret), extend);
}

bool TextEditModel::handleKey (const KeyEvent& key)
{
	const bool extend = (key.modifiers & kShift) != 0;
	switch (key.virtualKey)
	{
		case VirtualKey::Backspace: deleteBackward (); return true;
		case VirtualKey::Delete: deleteForward (); return true;
		case VirtualKey::Left: moveLeft (extend); return true;
		case VirtualKey::Right: moveRight (extend); return true;
		case VirtualKey::Home: setCaret (0, extend); return true;
		case VirtualKey::End: setCaret (text.size (), extend); return true;
		case VirtualKey::None:
			if (key.text.empty ())
				return false;
			insert (key.text);
			return true;
		default: return false;
	}
}

} // namespace VSTGUI
