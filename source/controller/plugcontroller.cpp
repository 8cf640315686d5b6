#include "plugcontroller.h"

#include "editorsettings.h"
#include "plugaboutcontroller.h"
#include "plugenvelopecontroller.h"
#include "plugpresetcontroller.h"
#include "vstgui/plugin-bindings/editorzoom.h"
#include "vstgui/lib/vstguiinit.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>

namespace Steinberg {
namespace Vst {

namespace {

/** The editor settings in `file`, with a size the editor can take. */
EditorSettings readSettings (const std::filesystem::path& file)
{
	return readEditorSettings (file, VSTGUI::EditorZoom::kMinZoom, VSTGUI::EditorZoom::kMaxZoom);
}

} // namespace

PlugController::PlugController () = default;

PlugController::~PlugController () = default;

FUnknown* PlugController::createInstance (void* /*context*/)
{
	auto* controller = new (std::nothrow) PlugController;
	return controller ? static_cast<IEditController*> (controller) : nullptr;
}

IPlugView* PLUGIN_API PlugController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	setKnobMode (kLinearMode);
	try
	{
		auto editor = owned (new VSTGUI::VST3Editor (this, "view", "plug.uidesc"));
		editor->setAllowedZoomFactors (std::vector<double> (std::begin (kEditorSizes), std::end (kEditorSizes)));
		editor->setZoomFactor (readSettings (editorSettingsFile ()).zoom);
		return editor.take ();
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

VSTGUI::IController* PlugController::createSubController (VSTGUI::UTF8StringPtr name,
                                                          const VSTGUI::IUIDescription* /*description*/,
                                                          VSTGUI::VST3Editor* editor)
{
	if (!name)
		return nullptr;
	try
	{
		if (std::strcmp (name, "EnvelopeController") == 0)
			return std::make_unique<PlugEnvelopeController> (*this, editor).release ();
		if (std::strcmp (name, "PresetController") == 0)
		{
			if (!editor)
				return nullptr;
			if (!presetSession)
				setPresetFolders (velune::presets::presetFolders (VSTGUI::getResourceFolder ()),
				                  velune::presets::userPresetFolder ());
			return std::make_unique<PlugPresetController> (*this, *editor, *presetSession).release ();
		}
		if (std::strcmp (name, "AboutController") != 0)
			return nullptr;
		auto panel = std::make_unique<AboutController> (this);
		addAboutController (panel.get ());
		return panel.release ();
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

void PlugController::onZoomChanged (VSTGUI::VST3Editor* /*editor*/, double newZoom)
{
	// Runs on the editor's event handling: nothing may be thrown from here, and a file that
	// cannot be written only means the next editor opens at the size before.
	try
	{
		const std::filesystem::path file = editorSettingsFile ();
		EditorSettings settings = readSettings (file);
		settings.zoom = newZoom;
		std::string error;
		writeEditorSettings (file, settings, error);
	}
	catch (const std::exception&)
	{
	}
}

void PlugController::setPresetFolders (std::vector<velune::presets::PresetFolder> folders,
                                       std::filesystem::path userFolder)
{
	presetSession.emplace (std::move (folders), std::move (userFolder));
}

void PlugController::addAboutController (AboutController* panel)
{
	aboutControllers.push_back (panel);
}

void PlugController::removeAboutController (AboutController* panel)
{
	auto entry = std::find (aboutControllers.begin (), aboutControllers.end (), panel);
	if (entry != aboutControllers.end ())
		aboutControllers.erase (entry);
}

} // namespace Vst
} // namespace Steinberg
