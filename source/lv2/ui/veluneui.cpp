#include "veluneui.h"

#include "featurelist.h"
#include "lv2uris.h"
#include "portconversion.h"

#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include "vstgui/plugin-bindings/x11editorwindow.h"

#include <cstring>
#include <filesystem>
#include <new>

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

namespace velune {
namespace lv2 {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<VeluneUi> VeluneUi::create (const char* bundlePath, LV2UI_Write_Function write,
                                            LV2UI_Controller hostController, LV2UI_Widget* widget,
                                            const LV2_Feature* const* features, float toolkitScale)
{
	std::unique_ptr<VeluneUi> ui (new (std::nothrow) VeluneUi);
	if (!ui || !ui->open (bundlePath, write, hostController, widget, features, toolkitScale))
		return nullptr;
	return ui;
}

bool VeluneUi::open (const char* bundlePath, LV2UI_Write_Function write,
                     LV2UI_Controller hostController, LV2UI_Widget* widget,
                     const LV2_Feature* const* features, float toolkitScale)
{
	const void* parent = findFeature (features, LV2_UI__parent);
	if (!parent || !bundlePath || !write || !widget)
		return false;
	resize = static_cast<const LV2UI_Resize*> (findFeature (features, LV2_UI__resize));
	const auto* touch = static_cast<const LV2UI_Touch*> (findFeature (features, LV2_UI__touch));
	scaleOption = ScaleOption (static_cast<const LV2_URID_Map*> (findFeature (features, LV2_URID__map)));
	VSTGUI::setResourceFolder ((std::filesystem::path (bundlePath) / kResourcesFolder).string ());

	controller = owned (new PlugController);
	controller->initialize (&hostContext);
	controller->setFormatName ("LV2");
	edits = std::make_unique<PortEditSink> (*controller, write, hostController, touch);
	controller->setComponentHandler (edits.get ());

	view = owned (controller->createView (ViewType::kEditor));
	auto* editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	if (!editor)
		return false;
	editor->setEventPump (&pump);
	editor->setFollowsParentSize (true);
	float scale = toolkitScale;
	const bool hostScale = scaleOption.find (
	    static_cast<const LV2_Options_Option*> (findFeature (features, LV2_OPTIONS__options)), scale);
	if ((hostScale || scale != 1.f) && editor->setContentScaleFactor (scale) == kResultTrue)
		scaleOption.setCurrent (scale);
	view->setFrame (this);
	if (view->attached (const_cast<void*> (parent), kPlatformTypeX11EmbedWindowID) != kResultOk)
	{
		view->setFrame (nullptr);
		view = nullptr;
		return false;
	}
	VSTGUI::X11EditorWindow* window = editor->getX11Window ();
	window->map ();
	*widget = reinterpret_cast<LV2UI_Widget> (static_cast<uintptr_t> (window->getWindow ()));
	return true;
}

VeluneUi::~VeluneUi ()
{
	if (view)
	{
		view->removed ();
		view->setFrame (nullptr);
		view = nullptr;
	}
	if (controller)
	{
		controller->setComponentHandler (nullptr);
		controller->terminate ();
	}
}

void VeluneUi::portEvent (uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer)
{
	if (format != 0 || bufferSize != sizeof (float) || !buffer)
		return;
	float value = 0.f;
	std::memcpy (&value, buffer, sizeof (value));
	ParamValue normalized = 0.0;
	if (portValueToNormalized (*controller, port, value, normalized))
		controller->setParamNormalized (port, normalized);
}

int VeluneUi::idle ()
{
	pump.idle ();
	return 0;
}

uint32_t VeluneUi::getOptions (LV2_Options_Option* options) const
{
	return scaleOption.get (options);
}

uint32_t VeluneUi::setOptions (const LV2_Options_Option* options)
{
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	return scaleOption.set (options, [&] (float scale) {
		return scaling && scaling->setContentScaleFactor (scale) == kResultTrue;
	});
}

tresult PLUGIN_API VeluneUi::resizeView (IPlugView* resizedView, ViewRect* newSize)
{
	if (!resizedView || !newSize)
		return kInvalidArgument;
	// a host without ui:resize takes the size of the UI's window as it is
	if (resize && resize->ui_resize (resize->handle, newSize->getWidth (), newSize->getHeight ()) != 0)
		return kResultFalse;
	return resizedView->onSize (newSize);
}

} // namespace lv2
} // namespace velune
