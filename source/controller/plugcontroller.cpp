#include "plugcontroller.h"

#include "olvanaexprangeparameter.h"
#include "olvanarangeparameter.h"
#include "plugaboutcontroller.h"
#include "plugparamblock.h"
#include "plugparams.h"
#include "typedtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Steinberg {
namespace Vst {

PlugController::PlugController () = default;

PlugController::~PlugController () = default;

FUnknown* PlugController::createInstance (void* /*context*/)
{
	auto* controller = new (std::nothrow) PlugController;
	return controller ? static_cast<IEditController*> (controller) : nullptr;
}

tresult PLUGIN_API PlugController::initialize (FUnknown* context)
{
	// The base refuses a second call only when a host context was given; the
	// parameter count also catches a repeated call without one.
	if (EditController::initialize (context) != kResultOk || parameters.getParameterCount () > 0)
		return kResultOk;
	addParameters ();
	return kResultOk;
}

void PlugController::addParameters ()
{
	constexpr int32 kAutomate = ParameterInfo::kCanAutomate;
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const TChar* units = definition.units[0] ? definition.units : nullptr;
		RangeParameter* parameter = nullptr;
		switch (definition.mapping)
		{
			case PlugParamMapping::bypassSwitch:
				parameters.addParameter (definition.title, units, 1, definition.defaultNormalized,
				                         kAutomate | ParameterInfo::kIsBypass, definition.tag);
				continue;
			case PlugParamMapping::linear:
				parameter = new OlvanaRangeParameter (definition.title, definition.tag, units,
				                                      definition.minPlain, definition.maxPlain,
				                                      definition.defaultPlain, kAutomate);
				break;
			case PlugParamMapping::exponential:
				parameter = new OlvanaExpRangeParameter (definition.title, definition.tag, units,
				                                         definition.minPlain, definition.maxPlain,
				                                         definition.defaultPlain, kAutomate);
				break;
		}
		parameter->setPrecision (definition.precision);
		parameters.addParameter (parameter);
	}
}

tresult PLUGIN_API PlugController::setComponentState (IBStream* state)
{
	PlugParamBlock block;
	const tresult result = readPlugState (block, state);
	if (result != kResultOk)
		return result;

	setParamNormalized (kBypassId, block.bypass ? 1.0 : 0.0);
	setStoredValue (kLevelId, block.levelNorm);
	setStoredValue (kMixId, block.mixNorm);
	setStoredValue (kPredelayId, block.predelayNorm);
	setStoredValue (kRvbTimeId, block.rvbTimeNorm);
	setStoredValue (kDiffusionId, block.diffusionNorm);
	setStoredValue (kLPCutId, block.lpCutNorm);
	return kResultOk;
}

void PlugController::setStoredValue (ParamID tag, ParamValue valueNormalized)
{
	if (std::isnan (valueNormalized))
		if (Parameter* parameter = getParameterObject (tag))
			valueNormalized = parameter->getInfo ().defaultNormalizedValue;
	setParamNormalized (tag, valueNormalized);
}

IPlugView* PLUGIN_API PlugController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	setKnobMode (kLinearMode);
	return new VSTGUI::VST3Editor (this, "view", "plug.uidesc");
}

tresult PLUGIN_API PlugController::getParamValueByString (ParamID tag, TChar* string,
                                                          ParamValue& valueNormalized)
{
	if (!startsWithNumber (string))
		return kResultFalse;
	return EditController::getParamValueByString (tag, string, valueNormalized);
}

VSTGUI::IController* PlugController::createSubController (VSTGUI::UTF8StringPtr name,
                                                          const VSTGUI::IUIDescription* /*description*/,
                                                          VSTGUI::VST3Editor* /*editor*/)
{
	if (!name || std::strcmp (name, "AboutController") != 0)
		return nullptr;
	auto* panel = new AboutController (this);
	addAboutController (panel);
	return panel;
}

void PlugController::addAboutController (AboutController* panel)
{
	aboutControllers.push_back (panel);
}

void PlugController::removeAboutController (AboutController* panel)
{
	auto entry = std::find (aboutControllers.begin (), aboutControllers.end (), panel);
	if (entry != aboutControllers.end ())
		aboutControllers.erase (entry);
}

} // namespace Vst
} // namespace Steinberg
