#include "plugcontroller.h"

#include "olvanaexprangeparameter.h"
#include "olvanarangeparameter.h"
#include "plugaboutcontroller.h"
#include "plugparamblock.h"
#include "plugparamids.h"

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
	parameters.addParameter (STR16 ("Bypass"), nullptr, 1, 0.0,
	                         kAutomate | ParameterInfo::kIsBypass, kBypassId);

	auto add = [this] (RangeParameter* parameter, int32 precision) {
		parameter->setPrecision (precision);
		parameters.addParameter (parameter);
	};
	add (new OlvanaRangeParameter (STR16 ("Level"), kLevelId, STR16 ("dB"), -36., 12., 0.,
	                               kAutomate), 2);
	add (new OlvanaRangeParameter (STR16 ("Mix"), kMixId, STR16 ("%"), 0., 100., 50., kAutomate),
	     0);
	add (new OlvanaExpRangeParameter (STR16 ("Predelay"), kPredelayId, STR16 ("ms"), 1., 250.,
	                                  20., kAutomate), 1);
	add (new OlvanaRangeParameter (STR16 ("Rvb Time"), kRvbTimeId, STR16 ("s"), 0.2, 1.2, 0.35,
	                               kAutomate), 2);
	add (new OlvanaRangeParameter (STR16 ("Diffusion"), kDiffusionId, STR16 ("%"), 0., 100.,
	                               100., kAutomate), 0);
	add (new OlvanaExpRangeParameter (STR16 ("LPCut"), kLPCutId, STR16 ("Hz"), 500., 16000.,
	                                  5000., kAutomate), 0);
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
