// PlugParamController: the edit controller's parameter side, without an
// editor. Publishes the seven parameters of the parameter table and follows
// the processor's saved state. The LV2 plug-in module converts its port
// values with it and so links no UI library; PlugController adds the editor.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg {
namespace Vst {

class PlugParamController : public EditController
{
public:
	PlugParamController ();
	~PlugParamController () override;

	//--- IPluginBase -----------------------------------------------------------
	/** Adds the seven parameters; kOutOfMemory, with nothing added and the
	    host context dropped, when memory runs out. */
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;

	//--- IEditController -------------------------------------------------------
	tresult PLUGIN_API setComponentState (IBStream* state) SMTG_OVERRIDE;
	/** kInvalidArgument for an index outside 0..count-1. */
	tresult PLUGIN_API getParameterInfo (int32 paramIndex, ParameterInfo& info) SMTG_OVERRIDE;
	/** A NaN is refused (kInvalidArgument): the parameter keeps its value. */
	tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) SMTG_OVERRIDE;

protected:
	void addParameters ();
	/** Sets a stored normalized value; a NaN becomes the parameter's default. */
	void setStoredValue (ParamID tag, ParamValue valueNormalized);
};

} // namespace Vst
} // namespace Steinberg
