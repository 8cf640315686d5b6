// PlugController: the plug-in's edit controller. Publishes the seven
// parameters, follows the processor's saved state and opens the editor with
// its about panels.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <string>
#include <vector>

namespace Steinberg {
namespace Vst {

template <typename ControllerType>
class PlugAboutController;

class PlugController : public EditController, public VSTGUI::VST3EditorDelegate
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
	/** For "editor": sets the host knob mode to linear and answers a new editor on
	    "plug.uidesc" with the template "view"; null for any other name. */
	IPlugView* PLUGIN_API createView (FIDString name) SMTG_OVERRIDE;
	/** Refuses a text that starts with no number (kResultFalse), on every
	    platform; the parameter reads any other. */
	tresult PLUGIN_API getParamValueByString (ParamID tag, TChar* string,
	                                          ParamValue& valueNormalized) SMTG_OVERRIDE;

	//--- VST3EditorDelegate ----------------------------------------------------
	/** For "AboutController": a new about panel, entered in aboutControllers;
	    the editor owns it. Null for any other name. */
	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name,
	                                          const VSTGUI::IUIDescription* description,
	                                          VSTGUI::VST3Editor* editor) SMTG_OVERRIDE;

	//--- about panels ----------------------------------------------------------
	/** The plug-in format the about panels name: "VST3" unless another format's host
	    (LV2) set it. */
	const std::string& getFormatName () const { return formatName; }
	void setFormatName (const std::string& name) { formatName = name; }

	/** Appends a live panel; the list does not own it. */
	void addAboutController (AboutController* panel);
	/** Erases the first entry equal to `panel`, keeping the others in order. */
	void removeAboutController (AboutController* panel);

protected:
	void addParameters ();
	/** Sets a stored normalized value; a NaN becomes the parameter's default. */
	void setStoredValue (ParamID tag, ParamValue valueNormalized);

	std::vector<AboutController*> aboutControllers;
	std::string formatName {"VST3"};
};

} // namespace Vst
} // namespace Steinberg
