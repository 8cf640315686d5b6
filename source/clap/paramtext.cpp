#include "paramtext.h"

#include "paramevents.h"

#include "vstgui/plugin-bindings/vst3strings.h"

#include <cstring>
#include <string>

namespace velune {
namespace clapadapter {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** `text` into `target` of `capacity` bytes with its terminator, cut before a character
    that does not fit whole. */
void copyText (const std::string& text, char* target, size_t capacity)
{
	size_t length = text.size () < capacity ? text.size () : capacity - 1;
	while (length > 0 && length < text.size () && (text[length] & 0xc0) == 0x80)
		--length;
	std::memcpy (target, text.data (), length);
	target[length] = '\0';
}

} // namespace

bool describeParameter (EditController& controller, uint32_t index, clap::ParamInfo& info)
{
	ParameterInfo parameter {};
	if (index >= static_cast<uint32_t> (controller.getParameterCount ()) ||
	    controller.getParameterInfo (static_cast<int32> (index), parameter) != kResultOk)
		return false;
	info = {};
	info.id = parameter.id;
	info.flags = clap::kParamIsAutomatable;
	if (parameter.stepCount > 0)
		info.flags |= clap::kParamIsStepped;
	if (parameter.flags & ParameterInfo::kIsBypass)
		info.flags |= clap::kParamIsBypass;
	copyText (VSTGUI::toUTF8 (parameter.title), info.name, sizeof (info.name));
	info.minValue = 0.0;
	info.maxValue = 1.0;
	info.defaultValue = parameter.defaultNormalizedValue;
	return true;
}

bool valueToText (EditController& controller, clap::Id id, double value, char* text,
                  uint32_t capacity)
{
	ParamValue normalized = 0.0;
	Parameter* parameter = controller.getParameterObject (id);
	String128 display {};
	if (!text || capacity == 0 || !parameter || !hostValueToNormalized (id, value, normalized) ||
	    controller.getParamStringByValue (id, normalized, display) != kResultOk)
		return false;
	std::string shown = VSTGUI::toUTF8 (display);
	const std::string units = VSTGUI::toUTF8 (parameter->getInfo ().units);
	if (!units.empty ())
		shown += " " + units;
	copyText (shown, text, capacity);
	return true;
}

bool textToValue (EditController& controller, clap::Id id, const char* text, double& value)
{
	if (!text || !controller.getParameterObject (id))
		return false;
	String128 typed {};
	VSTGUI::toString128 (text, typed);
	ParamValue normalized = 0.0;
	if (controller.getParamValueByString (id, typed, normalized) != kResultOk)
		return false;
	value = normalized;
	return true;
}

} // namespace clapadapter
} // namespace velune
