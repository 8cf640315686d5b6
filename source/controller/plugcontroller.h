// PlugController: the plug-in's edit controller. The parameters and the
// processor's saved state as PlugParamController has them, and the editor with
// its about panels and envelope display.
#pragma once

#include "plugparamcontroller.h"
#include "plugpresetcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <iterator>
#include <string>
#include <vector>

namespace Steinberg {
namespace Vst {

template <typename ControllerType>
class PlugAboutController;

class PlugController : public PlugParamController, public VSTGUI::VST3EditorDelegate
{
public:
	using AboutController = PlugAboutController<PlugController>;

	/** The sizes the editor's menu offers, as zoom factors. */
	static constexpr double kEditorSizes[] = {0.75, 1., 1.25, 1.5, 2.};

	PlugController ();
	~PlugController () override;

	/** New controller handed out as IEditController, or null when out of memory. */
	static FUnknown* createInstance (void* context);

	//--- IEditController -------------------------------------------------------
	/** For "editor": sets the host knob mode to linear and answers a new editor on
	    "plug.uidesc" with the template "view", whose size menu offers kEditorSizes,
	    at the size the user last picked (the editor settings file); null for any
	    other name and when memory runs out. */
	IPlugView* PLUGIN_API createView (FIDString name) SMTG_OVERRIDE;

	//--- VST3EditorDelegate ----------------------------------------------------
	/** For "AboutController": a new about panel, entered in aboutControllers;
	    for "EnvelopeController": a new driver of the envelope display that
	    follows the parameters on every sync of `editor`; for "PresetController":
	    a new preset strip listing the presets of presetFolders. The editor owns
	    each. Null for any other name and when memory runs out. */
	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name,
	                                          const VSTGUI::IUIDescription* description,
	                                          VSTGUI::VST3Editor* editor) SMTG_OVERRIDE;
	/** Remembers the size the user picked in the editor settings file, for the
	    editors opened from now on. */
	void onZoomChanged (VSTGUI::VST3Editor* editor, double newZoom) SMTG_OVERRIDE;

	//--- about panels ----------------------------------------------------------
	/** The plug-in format the about panels name: "VST3" unless another format's host
	    (LV2) set it. */
	const std::string& getFormatName () const { return formatName; }
	void setFormatName (const std::string& name) { formatName = name; }

	/** Appends a live panel; the list does not own it. */
	void addAboutController (AboutController* panel);
	/** Erases the first entry equal to `panel`, keeping the others in order. */
	void removeAboutController (AboutController* panel);

	//--- preset strips ---------------------------------------------------------
	/** The folders the strips list: the factory presets in the editor's resource
	    folder (the bundle's) and the platform's VST 3 preset folders; the user's
	    folder is where they save. */
	void setPresetFolders (std::vector<velune::presets::PresetFolder> folders,
	                       std::filesystem::path userFolder);
	/** The preset the strips loaded or saved last, if any. */
	const std::optional<LoadedPreset>& getLoadedPreset () const { return loadedPreset; }

protected:
	std::vector<AboutController*> aboutControllers;
	std::string formatName {"VST3"};
	std::optional<std::vector<velune::presets::PresetFolder>> presetFolders;
	std::filesystem::path userPresetFolder;
	std::optional<LoadedPreset> loadedPreset;
};

} // namespace Vst
} // namespace Steinberg
