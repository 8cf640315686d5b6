// The UI module's LV2 entry: the descriptor of the X11 UI and its idle and
// options interfaces. Nothing is thrown across it.
#include "lv2uris.h"
#include "veluneui.h"

#include <cstring>

#include <lv2/options/options.h>

namespace velune {
namespace lv2 {
namespace {

VeluneUi* ui (LV2UI_Handle handle)
{
	return static_cast<VeluneUi*> (handle);
}

LV2UI_Handle instantiate (const LV2UI_Descriptor*, const char* pluginUri, const char* bundlePath,
                          LV2UI_Write_Function write, LV2UI_Controller controller,
                          LV2UI_Widget* widget, const LV2_Feature* const* features)
{
	if (!pluginUri || std::strcmp (pluginUri, kPluginUri) != 0)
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

void cleanup (LV2UI_Handle handle)
{
	delete ui (handle);
}

void portEvent (LV2UI_Handle handle, uint32_t port, uint32_t bufferSize, uint32_t format,
                const void* buffer)
{
	ui (handle)->portEvent (port, bufferSize, format, buffer);
}

int idle (LV2UI_Handle handle)
{
	try
	{
		return ui (handle)->idle ();
	}
	catch (...)
	{
		return 1;
	}
}

uint32_t getOptions (LV2_Handle handle, LV2_Options_Option* options)
{
	return ui (handle)->getOptions (options);
}

uint32_t setOptions (LV2_Handle handle, const LV2_Options_Option* options)
{
	try
	{
		return ui (handle)->setOptions (options);
	}
	catch (...)
	{
		return LV2_OPTIONS_ERR_UNKNOWN;
	}
}

const void* extensionData (const char* uri)
{
	static const LV2UI_Idle_Interface idleInterface {idle};
	static const LV2_Options_Interface optionsInterface {getOptions, setOptions};
	if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
		return &idleInterface;
	if (std::strcmp (uri, LV2_OPTIONS__interface) == 0)
		return &optionsInterface;
	return nullptr;
}

const LV2UI_Descriptor kDescriptor {kUiUri, instantiate, cleanup, portEvent, extensionData};

} // namespace
} // namespace lv2
} // namespace velune

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
	return index == 0 ? &velune::lv2::kDescriptor : nullptr;
}
