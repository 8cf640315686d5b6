#include "parameterbinding.h"
#include "vst3strings.h"

#include "../lib/controls/cparamdisplay.h"
#include "../lib/cviewcontainer.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <algorithm>

namespace VSTGUI {

using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

namespace {

/** The parameter's display text for `value`, with its units after a space. */
bool displayText (Steinberg::Vst::EditController* controller, ParamID tag, float value,
                  std::string& text)
{
	Steinberg::Vst::String128 string {};
	if (controller->getParamStringByValue (tag, value, string) != Steinberg::kResultOk)
		return false;
	text = toUTF8 (string);
	if (auto parameter = controller->getParameterObject (tag))
	{
		std::string units = toUTF8 (parameter->getInfo ().units);
		if (!units.empty ())
			text += " " + units;
	}
	return true;
}

} // namespace

ParameterBinding::ParameterBinding (Steinberg::Vst::EditController* controller)
: controller (controller)
{
}

ParameterBinding::~ParameterBinding () noexcept
{
	clear ();
}

void ParameterBinding::bindControls (CViewContainer& root, const IControlListener* listener)
{
	std::vector<CControl*> controls;
	root.getChildViewsOfType<CControl> (controls, true);
	for (CControl* control : controls)
	{
		if (control->getListener () != listener || control->getTag () < 0 || find (control))
			continue;
		auto tag = static_cast<ParamID> (control->getTag ());
		auto parameter = controller->getParameterObject (tag);
		if (!parameter)
			continue;
		bindings.push_back ({control, tag});
		control->registerViewListener (this);
		control->setDefaultValue (static_cast<float> (parameter->getInfo ().defaultNormalizedValue));
		control->setValue (static_cast<float> (controller->getParamNormalized (tag)));
		if (auto display = dynamic_cast<CParamDisplay*> (control))
			display->setValueToStringFunction (
			    [controller = controller, tag] (float value, std::string& text) {
				    return displayText (controller, tag, value, text);
			    });
	}
}

void ParameterBinding::clear ()
{
	for (const auto& [tag, count] : openEdits)
		if (count > 0)
			controller->endEdit (tag);
	openEdits.clear ();
	for (const auto& binding : bindings)
		binding.control->unregisterViewListener (this);
	bindings.clear ();
}

const ParameterBinding::Binding* ParameterBinding::find (const CControl* control) const
{
	auto it = std::find_if (bindings.begin (), bindings.end (),
	                        [&] (const Binding& b) { return b.control == control; });
	return it == bindings.end () ? nullptr : &*it;
}

bool ParameterBinding::isBound (const CControl* control) const
{
	return find (control) != nullptr;
}

int32_t ParameterBinding::getTag (const CControl* control) const
{
	auto binding = find (control);
	return binding ? static_cast<int32_t> (binding->tag) : -1;
}

bool ParameterBinding::getDisplayText (ParamID tag, ParamValue value, std::string& text) const
{
	return displayText (controller, tag, static_cast<float> (value), text);
}

void ParameterBinding::beginEdit (const CControl* control)
{
	if (auto binding = find (control))
		if (openEdits[binding->tag]++ == 0)
			controller->beginEdit (binding->tag);
}

void ParameterBinding::endEdit (const CControl* control)
{
	auto binding = find (control);
	if (!binding)
		return;
	auto open = openEdits.find (binding->tag);
	if (open == openEdits.end () || open->second == 0)
		return;
	if (--open->second == 0)
		controller->endEdit (binding->tag);
}

void ParameterBinding::valueChanged (const CControl* control)
{
	auto binding = find (control);
	if (!binding)
		return;
	const ParamID tag = binding->tag;
	ParamValue value = control->getValue ();
	// A control keeps its value as a float: one reset to its default sends the
	// parameter's own default, exactly as the plug-in holds it.
	if (control->getValue () == control->getDefaultValue ())
		if (auto parameter = controller->getParameterObject (tag))
			value = parameter->getInfo ().defaultNormalizedValue;
	editParameter (tag, value);
}

void ParameterBinding::editParameter (ParamID tag, ParamValue value)
{
	// an edit outside a gesture still reaches the host as one
	const bool ownGesture = openEdits[tag] == 0;
	if (ownGesture)
		controller->beginEdit (tag);
	controller->performEdit (tag, value);
	controller->setParamNormalized (tag, value);
	if (ownGesture)
		controller->endEdit (tag);
	syncTag (tag);
}

void ParameterBinding::sync (const Binding& binding)
{
	const auto value = static_cast<float> (controller->getParamNormalized (binding.tag));
	if (binding.control->getValue () != value)
	{
		binding.control->setValue (value);
		binding.control->invalid ();
	}
}

void ParameterBinding::syncTag (ParamID tag)
{
	for (const auto& binding : bindings)
		if (binding.tag == tag)
			sync (binding);
}

void ParameterBinding::syncFromParameters ()
{
	for (const auto& binding : bindings)
		sync (binding);
}

void ParameterBinding::viewWillDelete (CView* view)
{
	auto it = std::find_if (bindings.begin (), bindings.end (),
	                        [&] (const Binding& b) { return b.control == view; });
	if (it == bindings.end ())
		return;
	if (it->control->isEditing ())
		endEdit (it->control);
	view->unregisterViewListener (this);
	bindings.erase (it);
}

} // namespace VSTGUI
