#include "plugpresetcontroller.h"

#include "vstgui/lib/cframe.h"

namespace Steinberg {
namespace Vst {

using namespace velune::presets;

PlugPresetController::PlugPresetController (EditController& controller, VSTGUI::VST3Editor& editor,
                                            PresetSession& session)
: editor (editor), session (session), parameters (controller, editor)
{
	editor.registerSyncListener (this);
}

PlugPresetController::~PlugPresetController ()
{
	editor.unregisterSyncListener (this);
}

VSTGUI::CView* PlugPresetController::verifyView (VSTGUI::CView* view,
                                                 const VSTGUI::UIAttributes& /*attributes*/,
                                                 const VSTGUI::IUIDescription* /*description*/)
{
	previousButton.take (view, kPreviousTag);
	nextButton.take (view, kNextTag);
	if (listButton.take (view, kListTag))
		showName ();
	if (messageLabel.take (view))
		messageLabel->setText (message);
	return view;
}

template <typename Action>
void PlugPresetController::guarded (Action&& action) noexcept
{
	try
	{
		action ();
	}
	catch (const std::bad_alloc&)
	{
		try
		{
			showMessage ("out of memory");
		}
		catch (const std::bad_alloc&)
		{
		}
	}
}

void PlugPresetController::valueChanged (VSTGUI::CControl* control)
{
	// the buttons act when released (their value goes back to 0), as a click ends
	if (!control || control->getValue () >= 0.5f)
		return;
	guarded ([&] {
		if (control == previousButton.get ())
			step (-1);
		else if (control == nextButton.get ())
			step (1);
		else if (control == listButton.get ())
			openList ();
	});
}

void PlugPresetController::editorSynced (VSTGUI::VST3Editor* /*editor*/)
{
	showName ();
}

void PlugPresetController::showName ()
{
	const std::string name = session.nameText (parameters.values ());
	if (listButton && listButton->getTitle () != name.c_str ())
		listButton->setTitle (name);
}

void PlugPresetController::showMessage (const std::string& text)
{
	message = text;
	if (messageLabel)
		messageLabel->setText (message);
}

void PlugPresetController::step (int distance)
{
	std::string problem;
	session.step (distance, parameters, problem);
	showMessage (problem);
	showName ();
}

void PlugPresetController::load (const PresetEntry& entry)
{
	std::string problem;
	session.load (entry, parameters, problem);
	showMessage (problem);
	showName ();
}

void PlugPresetController::popup (VSTGUI::COptionMenu& menu)
{
	const VSTGUI::CRect name = listButton->getViewSizeInFrame ();
	menu.popup (*editor.getFrame (), {name.left, name.bottom}, editor.getMenuTheme (), 0);
}

void PlugPresetController::openList ()
{
	if (!editor.getFrame () || !listButton)
		return;
	const PresetList list = session.list ();
	showMessage (list.messages.empty () ? std::string () : list.messages.front ());
	VSTGUI::COptionMenu menu;
	auto addGroup = [&] (PresetGroup group, const char* title) {
		bool first = true;
		for (const PresetEntry& entry : list.entries)
		{
			if (entry.group != group)
				continue;
			if (first && menu.getNbEntries () > 0)
				menu.addSeparator ();
			if (first)
				menu.addEntry (title, VSTGUI::CMenuItem::kDisabled);
			first = false;
			const int32_t flags = session.isLoaded (entry) ? VSTGUI::CMenuItem::kChecked : VSTGUI::CMenuItem::kNoFlags;
			menu.addEntry (entry.name, flags, [this, entry] { guarded ([&] { load (entry); }); });
		}
	};
	addGroup (PresetGroup::factory, "Factory");
	addGroup (PresetGroup::user, "User");
	if (menu.getNbEntries () > 0)
		menu.addSeparator ();
	menu.addEntry ("Save preset...", VSTGUI::CMenuItem::kNoFlags, [this] { guarded ([&] { askForName (); }); });
	popup (menu);
}

void PlugPresetController::askForName ()
{
	if (!listButton)
		return;
	const auto& loaded = session.loaded ();
	editor.openTextEntry (
	    listButton->getViewSizeInFrame (), loaded ? loaded->name : std::string (),
	    [this] (const std::string& name) {
		    bool taken = true;
		    guarded ([&] { taken = nameEntered (name); });
		    return taken;
	    },
	    [this] { showMessage ({}); });
}

bool PlugPresetController::nameEntered (const std::string& name)
{
	std::string problem;
	const SaveResult result = session.save (name, parameters, false, problem);
	showMessage (problem);
	if (result == SaveResult::refused)
		return false;
	if (result == SaveResult::exists)
		// asked once the field is gone
		editor.getFrame ()->doAfterEventProcessing ([this, name] { guarded ([&] { askToReplace (name); }); });
	showName ();
	return true;
}

void PlugPresetController::askToReplace (const std::string& name)
{
	if (!editor.getFrame () || !listButton)
		return;
	VSTGUI::COptionMenu menu;
	menu.addEntry ("Replace \"" + name + "\"", VSTGUI::CMenuItem::kNoFlags,
	               [this, name] { guarded ([&] { save (name, true); }); });
	menu.addEntry ("Keep it", VSTGUI::CMenuItem::kNoFlags, [this] { showMessage ({}); });
	popup (menu);
}

void PlugPresetController::save (const std::string& name, bool replace)
{
	std::string problem;
	session.save (name, parameters, replace, problem);
	showMessage (problem);
	showName ();
}

} // namespace Vst
} // namespace Steinberg
