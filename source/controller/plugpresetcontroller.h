// PlugPresetController: the editor's preset strip, a view of the controller's preset session
// (presetsession.h, which decides what loads, what is marked and what is saved). Its name
// button shows the session's name text and opens the list of presets with "Save preset..." at
// its end, its arrows step through the list, and a line below it tells what went wrong.
// Presets load into the controller's parameters as the user's edits (plugpresetparameters.h).
#pragma once

#include "plugpresetparameters.h"
#include "presetsession.h"

#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/uidescription/heldview.h"
#include "vstgui/uidescription/icontroller.h"

#include <string>

namespace Steinberg {
namespace Vst {

class PlugPresetController : public VSTGUI::IController, public VSTGUI::IEditorSyncListener
{
public:
	/** The control tags of the strip's buttons (no parameter has them). */
	static constexpr int32_t kPreviousTag = 100;
	static constexpr int32_t kNextTag = 101;
	static constexpr int32_t kListTag = 102;

	/** A strip of `editor` over `session`, which loads presets into the parameters of
	    `controller`. */
	PlugPresetController (EditController& controller, VSTGUI::VST3Editor& editor,
	                      velune::presets::PresetSession& session);
	~PlugPresetController () override;

	//--- IController ------------------------------------------------------------
	/** A click on the arrows or the name, when the button is released. Nothing thrown gets
	    out (running out of memory leaves things as they were). */
	void valueChanged (VSTGUI::CControl* control) override;
	/** Takes the buttons by their tags and the message line (the scope's label). */
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description) override;

	//--- IEditorSyncListener ----------------------------------------------------
	/** The name follows the loaded preset and its modified mark. */
	void editorSynced (VSTGUI::VST3Editor* editor) override;

private:
	/** The name button shows the session's name text for the current values. */
	void showName ();
	void showMessage (const std::string& text);
	/** Runs `action` for the user; running out of memory only shows a message. */
	template <typename Action>
	void guarded (Action&& action) noexcept;
	/** Opens `menu` below the name (the list button, which the caller has). */
	void popup (VSTGUI::COptionMenu& menu);

	void step (int distance);
	void load (const velune::presets::PresetEntry& entry);
	/** Opens the list below the name. */
	void openList ();
	/** Opens the editor's text field over the name, for the name to save the values under. */
	void askForName ();
	/** The name typed into the field: saved unless it exists; false keeps the field open
	    (a refused name). */
	bool nameEntered (const std::string& name);
	/** Asks whether to replace the user's preset `name`. */
	void askToReplace (const std::string& name);
	void save (const std::string& name, bool replace);

	VSTGUI::VST3Editor& editor;
	velune::presets::PresetSession& session;
	PlugPresetParameters parameters;
	VSTGUI::HeldView<VSTGUI::CTextButton> previousButton;
	VSTGUI::HeldView<VSTGUI::CTextButton> nextButton;
	VSTGUI::HeldView<VSTGUI::CTextButton> listButton;
	VSTGUI::HeldView<VSTGUI::CTextLabel> messageLabel;
	std::string message;
};

} // namespace Vst
} // namespace Steinberg
