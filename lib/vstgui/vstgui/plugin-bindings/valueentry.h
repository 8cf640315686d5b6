#pragma once

#include "../lib/cframe.h"
#include "../lib/coptionmenu.h"
#include "parameterbinding.h"
#include "textentry.h"

#include <vector>

namespace Steinberg::Vst {
class EditController;
}

namespace VSTGUI {

class CParamDisplay;

/** Typing a parameter's value in place of its value display (a CParamDisplay bound to the
    parameter, not a label): a click on the display, or openValueEntry, opens a text field
    there with the parameter's text (getParamStringByValue) selected. Enter hands the text to
    the controller (getParamValueByString): a value it reads becomes one edit through the
    binding (begin, perform, end), a text it refuses leaves the field open in its error look;
    the text left as it opened is taken without an edit.
    Tab and Shift+Tab commit and go on to the next or previous value display in tag order,
    wrapping around. The field itself is the editor's TextEntry, which closes it without an
    edit on Escape, a click elsewhere, or when the editor closes. */
class ValueEntry : private IMouseObserver
{
public:
	ValueEntry (Steinberg::Vst::EditController* controller, ParameterBinding& binding,
	            TextEntry& textEntry, const GenericOptionMenuTheme& theme);
	~ValueEntry () noexcept override;
	ValueEntry (const ValueEntry&) = delete;
	ValueEntry& operator= (const ValueEntry&) = delete;

	/** Starts taking clicks on the value displays of `frame` (an open editor's). */
	void attach (CFrame& frame);
	/** Stops; a field still open is cancelled. */
	void detach ();

	/** Opens the field on the value display of `tag`; false when the editor is not open or
	    shows no value display of it. */
	bool open (Steinberg::Vst::ParamID tag);
	/** Whether the open editor shows a value display of `tag`. */
	bool hasValueDisplay (Steinberg::Vst::ParamID tag) const { return displayOf (tag) != nullptr; }

private:
	bool isValueDisplay (CParamDisplay* display) const;
	bool openOn (CParamDisplay& display);
	/** The bound value displays, in tag order (the first of each tag). */
	std::vector<CParamDisplay*> valueDisplays () const;
	CParamDisplay* displayOf (Steinberg::Vst::ParamID tag) const;
	bool commit (Steinberg::Vst::ParamID tag, const std::string& text);
	void moveOn (Steinberg::Vst::ParamID from, bool backwards);

	// IMouseObserver: a left click on a value display opens its field
	CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where,
	                               const CButtonState& buttons) override;

	Steinberg::Vst::EditController* controller;
	ParameterBinding& binding;
	TextEntry& textEntry;
	const GenericOptionMenuTheme& theme;
	CFrame* frame {nullptr};
};

} // namespace VSTGUI
