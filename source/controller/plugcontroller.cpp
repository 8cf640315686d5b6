#include "plugcontroller.h"

#include "olvanaexprangeparameter.h"
#include "olvanarangeparameter.h"
#include "editorsettings.h"
#include "plugaboutcontroller.h"
#include "plugbypassparameter.h"
#include "plugenvelopecontroller.h"
#include "plugparamblock.h"
#include "plugparams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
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
	try
	{
		addParameters ();
	}
	catch (const std::bad_alloc&)
	{
		// Nothing half made stays: the host may try again.
		EditController::terminate ();
		return kOutOfMemory;
	}
	return kResultOk;
}

void PlugController::addParameters ()
{
	constexpr int32 kAutomate = ParameterInfo::kCanAutomate;
	// With room for all of them, the container's list cannot fail once an
	// object's entry in its index is made.
	parameters.init (kNumPlugParams);
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const TChar* units = definition.units[0] ? definition.units : nullptr;
		IPtr<Parameter> parameter;
		switch (definition.mapping)
		{
			case PlugParamMapping::bypassSwitch:
				parameter = owned (new PlugBypassParameter (definition.title, definition.tag,
				                                            definition.defaultNormalized,
				                                            kAutomate | ParameterInfo::kIsBypass));
				break;
			case PlugParamMapping::linear:
				parameter = owned (new OlvanaRangeParameter (definition.title, definition.tag, units,
				                                             definition.minPlain, definition.maxPlain,
				                                             definition.defaultNormalized, kAutomate));
				parameter->setPrecision (definition.precision);
				break;
			case PlugParamMapping::exponential:
				parameter = owned (new OlvanaExpRangeParameter (
				    definition.title, definition.tag, units, definition.minPlain, definition.maxPlain,
				    definition.defaultNormalized, kAutomate));
				parameter->setPrecision (definition.precision);
				break;
		}
		// The container takes over the reference only once the parameter is
		// listed; if listing it fails, the object is still ours to release.
		parameters.addParameter (parameter.get ());
		parameter.take ();
	}
}

tresult PLUGIN_API PlugController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	// The base would index its list unchecked (and throw).
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kInvalidArgument;
	return EditController::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API PlugController::setParamNormalized (ParamID tag, ParamValue value)
{
	if (std::isnan (value))
		return kInvalidArgument;
	return EditController::setParamNormalized (tag, value);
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
	try
	{
		auto editor = owned (new VSTGUI::VST3Editor (this, "view", "plug.uidesc"));
		editor->setAllowedZoomFactors (std::vector<double> (std::begin (kEditorSizes), std::end (kEditorSizes)));
		editor->setZoomFactor (readEditorSettings (editorSettingsFile ()).zoom);
		return editor.take ();
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

VSTGUI::IController* PlugController::createSubController (VSTGUI::UTF8StringPtr name,
                                                          const VSTGUI::IUIDescription* /*description*/,
                                                          VSTGUI::VST3Editor* editor)
{
	if (!name)
		return nullptr;
	try
	{
		if (std::strcmp (name, "EnvelopeController") == 0)
			return std::make_unique<PlugEnvelopeController> (*this, editor).release ();
		if (std::strcmp (name, "AboutController") != 0)
			return nullptr;
		auto panel = std::make_unique<AboutController> (this);
		addAboutController (panel.get ());
		return panel.release ();
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

void PlugController::onZoomChanged (VSTGUI::VST3Editor* /*editor*/, double newZoom)
{
	// Runs on the editor's event handling: nothing may be thrown from here, and a file that
	// cannot be written only means the next editor opens at the size before.
	try
	{
		const std::filesystem::path file = editorSettingsFile ();
		EditorSettings settings = readEditorSettings (file);
		settings.zoom = newZoom;
		std::string error;
		writeEditorSettings (file, settings, error);
	}
	catch (const std::exception&)
	{
	}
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
