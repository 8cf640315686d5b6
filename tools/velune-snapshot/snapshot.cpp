#include "snapshot.h"

#include "parameteroptions.h"
#include "plugcontroller.h"
#include "presetfile.h"
#include "safefilewrite.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"

namespace velune {
namespace snapshot {

using namespace Steinberg;

namespace {

bool applyValues (Vst::PlugController& controller, const SnapshotOptions& options,
                  const std::string& resourceFolder, std::string& error)
{
	if (!options.parameters.preset.empty () &&
	    !tools::loadPreset (options.parameters.preset, std::filesystem::u8path (resourceFolder), nullptr, controller,
	                        error))
		return false;
	std::vector<tools::ParameterValue> values;
	if (!tools::enterParameterOptions (controller, options.parameters, values, error))
		return false;
	for (const auto& value : values)
		controller.setParamNormalized (value.id, value.normalized);
	return true;
}

/** Switches on the on/off buttons that edit no parameter: the about panel's. */
void switchOnAbout (VSTGUI::CFrame& frame)
{
	std::vector<VSTGUI::COnOffButton*> buttons;
	frame.getChildViewsOfType<VSTGUI::COnOffButton> (buttons, true);
	for (auto button : buttons)
		if (button->getTag () < 0)
		{
			button->setValue (1.f);
			button->valueChanged ();
		}
}

bool drawEditor (Vst::PlugController& controller, const SnapshotOptions& options, std::string& error)
{
	IPtr<IPlugView> view = owned (controller.createView (Vst::ViewType::kEditor));
	auto editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	if (!editor)
	{
		error = "the controller creates no editor";
		return false;
	}
	if (!editor->open ())
	{
		error = "the editor cannot open: " + editor->getUIDescription ().getError ();
		return false;
	}
	if (options.about)
		switchOnAbout (*editor->getFrame ());
	editor->setZoomFactor (options.scale);
	auto image = editor->renderOffscreen ();
	editor->close ();
	std::string png;
	if (!image || !image->encodePNG (png))
	{
		error = "cannot draw the editor into a PNG image";
		return false;
	}
	return safefile::writeFileSafely (std::filesystem::u8path (options.outputPath), png, error);
}

} // namespace

bool writeSnapshot (const SnapshotOptions& options, const std::string& resourceFolder,
                    std::string& error)
{
	VSTGUI::setResourceFolder (resourceFolder);
	IPtr<Vst::PlugController> controller = owned (new Vst::PlugController);
	controller->initialize (nullptr);
	const bool written =
	    applyValues (*controller, options, resourceFolder, error) && drawEditor (*controller, options, error);
	controller->terminate ();
	return written;
}

} // namespace snapshot
} // namespace velune
