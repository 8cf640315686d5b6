#include "plugpresetcontroller.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "vstgui/lib/cframe.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

using namespace velune::presets;

PlugPresetController::PlugPresetController (EditController& controller, VSTGUI::VST3Editor* editor,
                                            std::optional<LoadedPreset>& loaded,
                                            std::vector<PresetFolder> folders,
                                            std::filesystem::path userFolder)
: controller (controller)
, editor (editor)
, loaded (loaded)
, folders (std::move (folders))
, userFolder (std::move (userFolder))
{
	if (editor)
		editor->registerSyncListener (this);
}

PlugPresetController::~PlugPresetController ()
{
	for (VSTGUI::CView* view : {static_cast<VSTGUI::CView*> (previousButton),
	                            static_cast<VSTGUI::CView*> (nextButton),
	                            static_cast<VSTGUI::CView*> (listButton),
	                            static_cast<VSTGUI::CView*> (messageLabel)})
		if (view)
			viewWillDelete (view);
	if (editor)
		editor->unregisterSyncListener (this);
}

void PlugPresetController::takeButton (VSTGUI::CTextButton*& slot, VSTGUI::CTextButton* button)
{
	button->registerViewListener (this);
	if (slot)
		viewWillDelete (slot);
	slot = button;
}

VSTGUI::CView* PlugPresetController::verifyView (VSTGUI::CView* view,
                                                 const VSTGUI::UIAttributes& /*attributes*/,
                                                 const VSTGUI::IUIDescription* /*description*/)
{
	if (auto button = dynamic_cast<VSTGUI::CTextButton*> (view))
	{
		switch (button->getTag ())
		{
			case kPreviousTag: takeButton (previousButton, button); break;
			case kNextTag: takeButton (nextButton, button); break;
			case kListTag:
				takeButton (listButton, button);
				listButton->setTitle (nameText ());
				break;
			default: break;
		}
	}
	else if (auto label = dynamic_cast<VSTGUI::CTextLabel*> (view))
	{
		label->registerViewListener (this);
		if (messageLabel)
			viewWillDelete (messageLabel);
		messageLabel = label;
		messageLabel->setText (message);
	}
	return view;
}

void PlugPresetController::viewWillDelete (VSTGUI::CView* view)
{
	for (VSTGUI::CView** slot : {reinterpret_cast<VSTGUI::CView**> (&previousButton),
	                             reinterpret_cast<VSTGUI::CView**> (&nextButton),
	                             reinterpret_cast<VSTGUI::CView**> (&listButton),
	                             reinterpret_cast<VSTGUI::CView**> (&messageLabel)})
		if (*slot && *slot == view)
		{
			view->unregisterViewListener (this);
			*slot = nullptr;
		}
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
		if (control == previousButton)
			step (-1);
		else if (control == nextButton)
			step (1);
		else if (control == listButton)
			openList ();
	});
}

bool PlugPresetController::isLoaded (const PresetEntry& entry) const
{
	return loaded && loaded->path == entry.path;
}

void PlugPresetController::editorSynced (VSTGUI::VST3Editor* /*editor*/)
{
	if (listButton && listButton->getTitle () != nameText ().c_str ())
		listButton->setTitle (nameText ());
}

std::string PlugPresetController::nameText () const
{
	if (!loaded)
		return kNoPresetName;
	return differsFromPreset (currentValues (), loaded->values) ? loaded->name + " *" : loaded->name;
}

PresetValues PlugPresetController::currentValues () const
{
	PresetValues values {};
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		values[id] = controller.getParamNormalized (id);
	return values;
}

PresetList PlugPresetController::scan ()
{
	PresetList list = scanPresets (folders);
	showMessage (list.messages.empty () ? std::string () : list.messages.front ());
	return list;
}

void PlugPresetController::showMessage (const std::string& text)
{
	message = text;
	if (messageLabel)
		messageLabel->setText (message);
}

bool PlugPresetController::load (const PresetEntry& entry)
{
	if (!editor)
		return false;
	PresetValues values {};
	std::string error;
	if (!readPreset (entry.path, values, error))
	{
		showMessage (error);
		return false;
	}
	// the host records the preset as one step where it can group edits
	FUnknownPtr<IComponentHandler2> group (controller.getComponentHandler ());
	if (group)
		group->startGroupEdit ();
	for (const ParameterValue& value : valuesToApply (values))
		editor->editParameter (value.id, value.normalized);
	if (group)
		group->finishGroupEdit ();
	loaded = LoadedPreset {entry.name, entry.path, values};
	showMessage ({});
	editorSynced (editor);
	return true;
}

void PlugPresetController::step (int distance)
{
	const PresetList list = scan ();
	if (list.entries.empty ())
		return;
	const auto count = static_cast<int> (list.entries.size ());
	int index = distance > 0 ? 0 : count - 1;
	if (loaded)
	{
		auto current = std::find_if (list.entries.begin (), list.entries.end (),
		                             [&] (const PresetEntry& entry) { return isLoaded (entry); });
		if (current != list.entries.end ())
			index = ((static_cast<int> (current - list.entries.begin ()) + distance) % count + count) % count;
	}
	load (list.entries[static_cast<size_t> (index)]);
}

void PlugPresetController::openList ()
{
	if (!editor || !editor->getFrame () || !listButton)
		return;
	const PresetList list = scan ();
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
			menu.addEntry (entry.name, isLoaded (entry) ? VSTGUI::CMenuItem::kChecked : VSTGUI::CMenuItem::kNoFlags,
			               [this, entry] { guarded ([&] { load (entry); }); });
		}
	};
	addGroup (PresetGroup::factory, "Factory");
	addGroup (PresetGroup::user, "User");
	if (menu.getNbEntries () > 0)
		menu.addSeparator ();
	menu.addEntry ("Save preset...", VSTGUI::CMenuItem::kNoFlags, [this] { guarded ([&] { askToSave (); }); });
	menu.popup (*editor->getFrame (), belowName (), editor->getMenuTheme (), 0);
}

VSTGUI::CPoint PlugPresetController::belowName () const
{
	const VSTGUI::CRect place = listButton->getViewSizeInFrame ();
	return {place.left, place.bottom};
}

void PlugPresetController::askToSave ()
{
	if (!editor || !listButton)
		return;
	editor->openTextEntry (listButton->getViewSizeInFrame (), loaded ? loaded->name : std::string (),
	                       [this] (const std::string& name) {
		                       bool taken = true;
		                       guarded ([&] {
			                       std::string reason;
			                       if (!checkPresetName (name, reason))
			                       {
				                       showMessage (reason);
				                       taken = false;
			                       }
			                       else if (save (name, false) == SaveResult::exists)
				                       // asked once the field is gone
				                       editor->getFrame ()->doAfterEventProcessing ([this, name] {
					                       guarded ([&] { confirmReplace (name); });
				                       });
		                       });
		                       return taken;
	                       },
	                       [this] { showMessage ({}); });
}

void PlugPresetController::confirmReplace (const std::string& name)
{
	if (!editor || !editor->getFrame () || !listButton)
		return;
	VSTGUI::COptionMenu menu;
	menu.addEntry ("Replace \"" + name + "\"", VSTGUI::CMenuItem::kNoFlags,
	               [this, name] { guarded ([&] { save (name, true); }); });
	menu.addEntry ("Keep it", VSTGUI::CMenuItem::kNoFlags, [this] { showMessage ({}); });
	menu.popup (*editor->getFrame (), belowName (), editor->getMenuTheme (), 0);
}

SaveResult PlugPresetController::save (const std::string& name, bool replace)
{
	std::string error;
	const SaveResult result = savePreset (userFolder, name, currentValues (), replace, error);
	showMessage (result == SaveResult::saved ? std::string () : error);
	if (result == SaveResult::saved)
	{
		loaded = LoadedPreset {name, presetFile (userFolder, name), currentValues ()};
		editorSynced (editor);
	}
	return result;
}

} // namespace Vst
} // namespace Steinberg
