#pragma once

#include "../lib/iviewlistener.h"
#include "../lib/vstguibase.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <map>
#include <string>
#include <vector>

namespace Steinberg::Vst {
class EditController;
}

namespace VSTGUI {

/** Ties controls to the parameters of an edit controller by tag: a bound control shows its
    parameter's value (a CParamDisplay its display text with units), double-clicks back to the
    parameter's default, and its user edits reach the controller and, through it, the host. */
class ParameterBinding : private ViewListenerAdapter
{
public:
	explicit ParameterBinding (Steinberg::Vst::EditController* controller);
	~ParameterBinding () noexcept override;

	/** Binds every control under `root` whose listener is `listener` and whose tag is the ID
	    of one of the controller's parameters. */
	void bindControls (CViewContainer& root, const IControlListener* listener);
	/** Ends the edits still open towards the host and forgets every control. */
	void clear ();
	bool isBound (const CControl* control) const;
	/** The parameter `control` is bound to, or -1. */
	int32_t getTag (const CControl* control) const;
	/** The parameter's display text for `value` with its units after a space, as a bound
	    CParamDisplay shows it; false for an unknown parameter. */
	bool getDisplayText (Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue value,
	                     std::string& text) const;

	/** A user edit of a bound control: beginEdit, performEdit with setParamNormalized, and
	    endEdit on the controller. Edits of the same parameter by several controls nest. */
	void beginEdit (const CControl* control);
	void valueChanged (const CControl* control);
	void endEdit (const CControl* control);
	/** An edit of parameter `tag` to `value` that no control made (a typed value): its own
	    gesture (beginEdit, performEdit with setParamNormalized, endEdit) unless one is open,
	    then the bound controls follow. */
	void editParameter (Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue value);

	/** Moves each bound control to its parameter's current value (automation, state loads). */
	void syncFromParameters ();

private:
	struct Binding
	{
		CControl* control;
		Steinberg::Vst::ParamID tag;
	};
	const Binding* find (const CControl* control) const;
	void sync (const Binding& binding);
	void syncTag (Steinberg::Vst::ParamID tag);
	void viewWillDelete (CView* view) override;

	Steinberg::Vst::EditController* controller;
	std::vector<Binding> bindings;
	std::map<Steinberg::Vst::ParamID, int> openEdits;
};

} // namespace VSTGUI
