// PlugPresetController: the editor's preset strip. It shows the name of the preset loaded last
// (marked with " *" once a parameter that presets set moved since), steps to the previous or
// next preset of the list with its arrows, and opens the list with a click on the name: the
// factory presets inside the bundle, then the user's presets from the VST 3 preset folders,
// then "Save preset...". Loading sends the preset's values as the user's edits, so that the
// host records them (as one group edit where it has IComponentHandler2) and the processor gets
// them the normal way. A line below the strip tells what went wrong (a folder that cannot be
// read, a preset that cannot be loaded, a name that is refused, a file that cannot be written).
#pragma once

#include "presetlibrary.h"

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/iviewlistener.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/uidescription/icontroller.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Steinberg {
namespace Vst {

/** The preset loaded last into an edit controller, which its editors show. */
struct LoadedPreset
{
	std::string name;
	/** Its file: which entry of the list it is (a user preset may share a factory name). */
	std::filesystem::path path;
	velune::presets::PresetValues values;
};

class PlugPresetController : public VSTGUI::IController,
                             public VSTGUI::ViewListenerAdapter,
                             public VSTGUI::IEditorSyncListener
{
public:
	/** The control tags of the strip's buttons (no parameter has them). */
	static constexpr int32_t kPreviousTag = 100;
	static constexpr int32_t kNextTag = 101;
	static constexpr int32_t kListTag = 102;
	/** What the name shows before any preset was loaded. */
	static constexpr const char* kNoPresetName = "No preset";

	/** A strip of `editor` (none without one) for `controller`, whose last loaded preset is
	    `loaded`; lists the presets of `folders`, saves into `userFolder`. */
	PlugPresetController (EditController& controller, VSTGUI::VST3Editor* editor,
	                      std::optional<LoadedPreset>& loaded,
	                      std::vector<velune::presets::PresetFolder> folders,
	                      std::filesystem::path userFolder);
	~PlugPresetController () override;

	//--- IController ------------------------------------------------------------
	/** A click on the arrows or the name, when the button is released. Nothing thrown gets
	    out (running out of memory leaves things as they were). */
	void valueChanged (VSTGUI::CControl* control) override;
	/** Takes the buttons by their tags and the message line (the scope's label). */
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description) override;

	//--- IViewListener ----------------------------------------------------------
	void viewWillDelete (VSTGUI::CView* view) override;
	//--- IEditorSyncListener ----------------------------------------------------
	/** The name follows the loaded preset and its modified mark. */
	void editorSynced (VSTGUI::VST3Editor* editor) override;

	/** Loads the preset at `entry`; false, with the message line telling why, when it cannot
	    be read. */
	bool load (const velune::presets::PresetEntry& entry);
	/** Loads the preset `step` places after (before, when negative) the loaded one in the
	    list, round the end; the first (last) one when none is loaded or it is not listed. */
	void step (int step);
	/** Opens the list below the name. */
	void openList ();
	/** Asks for a name in the editor's text field, over the name, and saves the current
	    values under it; a refused name keeps the field open with the reason below, and an
	    existing one is replaced only once the user confirms. */
	void askToSave ();
	/** Saves the current values as the user's preset `name`, which is then the loaded one;
	    any other result than `saved` comes with the message line telling why (nothing
	    written); an existing preset is kept unless `replace`. */
	velune::presets::SaveResult save (const std::string& name, bool replace);

	const std::string& getMessage () const { return message; }
	/** The text the name button shows. */
	std::string nameText () const;

private:
	velune::presets::PresetValues currentValues () const;
	velune::presets::PresetList scan ();
	void showMessage (const std::string& text);
	/** Runs `action` for the user; running out of memory only shows a message. */
	template <typename Action>
	void guarded (Action&& action) noexcept;
	/** Whether `entry` is the loaded preset. */
	bool isLoaded (const velune::presets::PresetEntry& entry) const;
	/** Asks whether to replace the user's preset `name`, below the name. */
	void confirmReplace (const std::string& name);
	/** Below the name, in frame coordinates: where the strip's menus open. */
	VSTGUI::CPoint belowName () const;
	void takeButton (VSTGUI::CTextButton*& slot, VSTGUI::CTextButton* button);

	EditController& controller;
	VSTGUI::VST3Editor* editor;
	std::optional<LoadedPreset>& loaded;
	std::vector<velune::presets::PresetFolder> folders;
	std::filesystem::path userFolder;
	VSTGUI::CTextButton* previousButton {nullptr};
	VSTGUI::CTextButton* nextButton {nullptr};
	VSTGUI::CTextButton* listButton {nullptr};
	VSTGUI::CTextLabel* messageLabel {nullptr};
	std::string message;
};

} // namespace Vst
} // namespace Steinberg
