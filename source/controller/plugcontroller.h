// PlugController: the plug-in's edit controller. Publishes the seven
// parameters and follows the processor's saved state.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <vector>

namespace Steinberg {
namespace Vst {

template <typename ControllerType>
class PlugAboutController;

// The editor joins this class later: it adds the VST3EditorDelegate base,
// createView ("editor") and createSubController ("AboutController"), which
// creates the PlugAboutController panels tracked in aboutControllers. Until
// then createView keeps the base's answer (no view).
class PlugController : public EditController
{
public:
	using AboutController = PlugAboutController<PlugController>;

	PlugController ();
	~PlugController () override;

	/** New controller handed out as IEditController, or null when out of memory. */
	static FUnknown* createInstance (void* context);

	//--- IPluginBase -----------------------------------------------------------
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;

	//--- IEditController -------------------------------------------------------
	tresult PLUGIN_API setComponentState (IBStream* state) SMTG_OVERRIDE;

	//--- about panels ----------------------------------------------------------
	/** Appends a live panel; the list does not own it. */
	void addAboutController (AboutController* panel);
	/** Erases the first entry equal to `panel`, keeping the others in order. */
	void removeAboutController (AboutController* panel);

protected:
	void addParameters ();
	/** Sets a stored normalized value; a NaN becomes the parameter's default. */
	void setStoredValue (ParamID tag, ParamValue valueNormalized);

	std::vector<AboutController*> aboutControllers;
};

} // namespace Vst
} // namespace Steinberg
