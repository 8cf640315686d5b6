// The UI module's LV2 entry: the descriptors of the X11 UI (embedded in the
// host's window, driven by the idle interface), of the GTK 3 UI (a widget of
// the host's toolkit, driven by the host's main loop) and of the external UI
// (a window of its own, driven by its widget's run), and their options
// interface. Nothing is thrown across it.
#include "externalui.h"
#include "gtkui.h"
#include "lv2uris.h"
#include "veluneui.h"

#include <cstring>

#include <lv2/options/options.h>

namespace velune {
namespace lv2 {
namespace {

// Each UI type's handle is its own object; these reach the editor in it.
template <typename Ui>
VeluneUi& editorOf (LV2UI_Handle handle);

template <>
VeluneUi& editorOf<VeluneUi> (LV2UI_Handle handle)
{
	return *static_cast<VeluneUi*> (handle);
}

template <>
VeluneUi& editorOf<ExternalUi> (LV2UI_Handle handle)
{
	return static_cast<ExternalUi*> (handle)->getEditor ();
}

template <>
VeluneUi& editorOf<GtkUi> (LV2UI_Handle handle)
{
	return static_cast<GtkUi*> (handle)->getEditor ();
}

bool isOurPlugin (const char* pluginUri)
{
	return pluginUri && std::strcmp (pluginUri, kPluginUri) == 0;
}

LV2UI_Handle instantiateEmbedded (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                                  LV2UI_Write_Function write, LV2UI_Controller controller,
                                  LV2UI_Widget* widget, const LV2_Feature* const* features)
{
	if (!isOurPlugin (pluginUri))
		return nullptr;
	try
	{
		return VeluneUi::create (bundlePath, write, controller, widget, features).release ();
	}
	catch (...)
	{
		return nullptr;
	}
}

/** A UI that makes its widget of its own: the external UI, the GTK 3 UI. */
template <typename Ui>
LV2UI_Handle instantiateWithWidget (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                                    LV2UI_Write_Function write, LV2UI_Controller controller,
                                    LV2UI_Widget* widget, const LV2_Feature* const* features)
{
	if (!isOurPlugin (pluginUri) || !widget)
		return nullptr;
	try
	{
		auto ui = Ui::create (bundlePath, write, controller, features);
		if (ui)
			*widget = ui->getWidget ();
		return ui.release ();
	}
	catch (...)
	{
		return nullptr;
	}
}

template <typename Ui>
void cleanup (LV2UI_Handle handle)
{
	delete static_cast<Ui*> (handle);
}

template <typename Ui>
void portEvent (LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format,
                const void* buffer)
{
	editorOf<Ui> (handle).portEvent (port, bufferSize, format, buffer);
}

int idle (LV2UI_Handle handle)
{
	try
	{
		return editorOf<VeluneUi> (handle).idle ();
	}
	catch (...)
	{
		return 1;
	}
}

template <typename Ui>
uint32_t getOptions (LV2_Handle handle, LV2_Options_Option* options)
{
	return editorOf<Ui> (handle).getOptions (options);
}

template <typename Ui>
uint32_t setOptions (LV2_Handle handle, const LV2_Options_Option* options)
{
	try
	{
		return editorOf<Ui> (handle).setOptions (options);
	}
	catch (...)
	{
		return LV2_OPTIONS_ERR_UNKNOWN;
	}
}

template <typename Ui>
const LV2_Options_Interface kOptionsInterface {getOptions<Ui>, setOptions<Ui>};

const void* embeddedExtensionData (const char* uri)
{
	static const LV2UI_Idle_Interface idleInterface {idle};
	if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
		return &idleInterface;
	if (std::strcmp (uri, LV2_OPTIONS__interface) == 0)
		return &kOptionsInterface<VeluneUi>;
	return nullptr;
}

/** The extension data of a UI that drives itself (no idle interface). */
template <typename Ui>
const void* selfDrivenExtensionData (const char* uri)
{
	if (std::strcmp (uri, LV2_OPTIONS__interface) == 0)
		return &kOptionsInterface<Ui>;
	return nullptr;
}

const LV2UI_Descriptor kDescriptors[] = {
    {kUiUri, instantiateEmbedded, cleanup<VeluneUi>, portEvent<VeluneUi>, embeddedExtensionData},
    {kGtkUiUri, instantiateWithWidget<GtkUi>, cleanup<GtkUi>, portEvent<GtkUi>, selfDrivenExtensionData<GtkUi>},
    {kExternalUiUri, instantiateWithWidget<ExternalUi>, cleanup<ExternalUi>, portEvent<ExternalUi>, selfDrivenExtensionData<ExternalUi>},
};

} // namespace
} // namespace lv2
} // namespace velune

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
	using velune::lv2::kDescriptors;
	return index < std::size (kDescriptors) ? &kDescriptors[index] : nullptr;
}
