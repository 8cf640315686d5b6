#include "plugparamcontroller.h"

#include "olvanaexprangeparameter.h"
#include "olvanarangeparameter.h"
#include "plugbypassparameter.h"
#include "plugparamblock.h"
#include "plugparams.h"

#include <cmath>
#include <new>

namespace Steinberg {
namespace Vst {

PlugParamController::PlugParamController () = default;

PlugParamController::~PlugParamController () = default;

tresult PLUGIN_API PlugParamController::initialize (FUnknown* context)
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

void PlugParamController::addParameters ()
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

tresult PLUGIN_API PlugParamController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	// The base would index its list unchecked (and throw).
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kInvalidArgument;
	return EditController::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API PlugParamController::setParamNormalized (ParamID tag, ParamValue value)
{
	if (std::isnan (value))
		return kInvalidArgument;
	return EditController::setParamNormalized (tag, value);
}

tresult PLUGIN_API PlugParamController::setComponentState (IBStream* state)
{
	PlugParamBlock block;
	const tresult result = readPlugState (block, state);
	if (result != kResultOk)
		return result;

	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		setStoredValue (tag, paramValue (block, tag));
	return kResultOk;
}

void PlugParamController::setStoredValue (ParamID tag, ParamValue valueNormalized)
{
	if (std::isnan (valueNormalized))
		if (Parameter* parameter = getParameterObject (tag))
			valueNormalized = parameter->getInfo ().defaultNormalizedValue;
	setParamNormalized (tag, valueNormalized);
}

} // namespace Vst
} // namespace Steinberg
