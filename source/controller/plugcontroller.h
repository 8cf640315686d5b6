// PlugController: the plug-in's edit controller. The parameters and the
// processor's saved state as PlugParamController has them, and the editor with
// its about panels, envelope display and preset strips.
#pragma once

#include "plugparamcontroller.h"
#include "presetsession.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <filesystem>
#include <iterator>
#include <optional>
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
	    a new preset strip of `editor` over the preset session (none without an
	    editor). The editor owns each. Null for any other name and when memory
	    runs out. */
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
	/** Starts the preset session that the strips show, listing `folders` and saving
	    into `userFolder`; no preset is loaded. Without it, the first strip starts
	    one on the factory presets in the editor's resource folder (the bundle's)
	    and the platform's VST 3 preset folders, saving into the user's. Strips
	    hold on to the session: no editor may be open. */
	void setPresetFolders (std::vector<velune::presets::PresetFolder> folders,
	                       std::filesystem::path userFolder);

protected:
	std::vector<AboutController*> aboutControllers;
	std::string formatName {"VST3"};
	/** Shared by the strips of every editor, so that a new editor shows the preset
	    loaded last. */
	std::optional<velune::presets::PresetSession> presetSession;
};

} // namespace Vst
} // namespace Steinberg
