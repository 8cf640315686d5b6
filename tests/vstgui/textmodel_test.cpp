// The text a one-line field edits: typing over the selection, steps and deletions of one code
// point in UTF-8 of one to four bytes, Home and End, Shift extending the selection.
#include "vstgui/lib/cbuttonstate.h"
#include "vstgui/lib/textmodel.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace VeluneTest {
namespace {

using namespace VSTGUI;

// An event that carries only text, with no virtual key and no modifiers; the empty string in the
// last test makes a key that types nothing.
KeyEvent typed (const char* text)
{
	return {text, VirtualKey::None, 0};
}

// An event with a virtual key and empty text; passing kShift as the modifiers makes the step
// extend the selection instead of moving the caret.
KeyEvent key (VirtualKey virtualKey, int32_t modifiers = 0)
{
	return {{}, virtualKey, modifiers};
}

const KeyEvent kLeft = key (VirtualKey::Left);
const KeyEvent kRight = key (VirtualKey::Right);
const KeyEvent kHome = key (VirtualKey::Home);
const KeyEvent kEnd = key (VirtualKey::End);
const KeyEvent kBackspace = key (VirtualKey::Backspace);
const KeyEvent kDelete = key (VirtualKey::Delete);

// One table row: the model is built from initial, the keys are fed in order, and then the text and
// the selection are compared.
struct EditCase
{
	const char* name;
	std::string initial;
	std::vector<KeyEvent> keys;
	std::string text;
	// the selection afterwards, in bytes; start == end: the caret alone
	size_t selectionStart;
	// For example, in "a€b" the caret after "€" sits at byte 4, that is 1 for "a" plus 3 for "€".
	size_t selectionEnd;
};

// "é" is two bytes, "€" three, "😀" four.
const EditCase kCases[] = {
    {"typing replaces the whole text, selected on opening", "50", {typed ("7"), typed ("0")}, "70", 2, 2},
    {"backspace on the selection deletes all of it", "50", {kBackspace}, "", 0, 0},
    {"backspace deletes a two-byte code point whole", "aé", {kEnd, kBackspace}, "a", 1, 1},
    {"backspace deletes a four-byte code point whole", "x😀", {kEnd, kBackspace}, "x", 1, 1},
    {"delete removes the code point after the caret", "€b", {kHome, kDelete}, "b", 0, 0},
    {"steps right cross a whole code point", "a€b", {kHome, kRight, kRight}, "a€b", 4, 4},
    {"steps left cross a whole code point", "a€b", {kEnd, kLeft, kLeft}, "a€b", 1, 1},
    {"left collapses a selection to its start", "abc", {kLeft}, "abc", 0, 0},
    {"right collapses a selection to its end", "abc", {kHome, key (VirtualKey::End, kShift), kRight}, "abc", 3, 3},
    {"typing goes in at the caret", "12", {kHome, kRight, typed (".")}, "1.2", 2, 2},
    {"shift with left selects the last code point, typing replaces it", "25é",
     {kEnd, key (VirtualKey::Left, kShift), typed ("%")}, "25%", 3, 3},
    {"shift with home selects back to the start", "abc", {kEnd, kLeft, key (VirtualKey::Home, kShift)}, "abc", 0, 2},
    {"backspace at the start and delete at the end change nothing", "ab", {kHome, kBackspace, kEnd, kDelete},
     "ab", 2, 2},
    {"multi-byte text typed at once goes in whole", "", {typed ("µs")}, "µs", 3, 3},
};

class TextEditModelCases : public ::testing::TestWithParam<EditCase>
{
};

// Every key in the table must be taken (handleKey true), even Backspace at the start and Delete at
// the end, which change nothing.
TEST_P (TextEditModelCases, KeysEditTheTextAndTheSelection)
{
	const EditCase& edit = GetParam ();
	// The model opens with its whole text selected, so the first "7" in the first case replaces
	// "50" outright.
	TextEditModel model (edit.initial);
	for (const KeyEvent& key : edit.keys)
		EXPECT_TRUE (model.handleKey (key));
	EXPECT_EQ (model.getText (), edit.text);
	EXPECT_EQ (model.getSelectionStart (), edit.selectionStart);
	EXPECT_EQ (model.getSelectionEnd (), edit.selectionEnd);
}

// gtest accepts only letters, digits and underscores in test names, so each other character of the
// case name becomes '_'; the names differ in their letters, so no two rows collide.
INSTANTIATE_TEST_SUITE_P (Edits, TextEditModelCases, ::testing::ValuesIn (kCases),
                          [] (const ::testing::TestParamInfo<EditCase>& info) {
	                          std::string name = info.param.name;
	                          for (char& c : name)
		                          if (!std::isalnum (static_cast<unsigned char> (c)))
			                          c = '_';
	                          return name;
                          });

TEST (TextEditModel, LeavesTheKeysThatEndAnEditAndPutsTheCaretOnlyBetweenCodePoints)
{
	TextEditModel model ("1€");
	// The model declines these keys (false) and leaves its selection as it was, as the next check
	// shows.
	for (VirtualKey ending : {VirtualKey::Enter, VirtualKey::Escape, VirtualKey::Tab, VirtualKey::Up})
		EXPECT_FALSE (model.handleKey (key (ending)));
	EXPECT_FALSE (model.handleKey (typed (""))) << "a key that types nothing";
	// "1€" is 1 + 3 = 4 bytes, so an end of 4 means the declined keys left the whole text
	// selected.
	EXPECT_EQ (model.getSelectionEnd (), 4u) << "still all selected";

	// Byte 3 lies inside the three bytes of "€" (1 to 3), so the caret falls back to 1, the start
	// of that code point; 99 is past the end and is clamped to the length, 4.
	model.setCaret (3);  // inside "€"
	EXPECT_EQ (model.getCaret (), 1u);
	model.setCaret (99);
	EXPECT_EQ (model.getCaret (), 4u);
}

} // namespace
} // namespace VeluneTest
