// The LV2 UI: the plug-in's own editor (plug.uidesc in the bundle's
// Resources) on a controller of its own. Knob edits are written to the
// control ports in plain units, port events move the knobs, and the window
// takes its events from the host's idle calls (no thread of its own). The
// host's ui:scaleFactor is the editor's content scale; the UI asks for its
// size with ui:resize (when attached, and for each new size) and follows the
// size the host gives its parent window; a host that refuses keeps its window,
// and the editor takes the zoom that fits into it.
#pragma once

#include "porteditsink.h"
#include "plugcontroller.h"
#include "scaleoption.h"

#include "ownedinterface.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "vstgui/plugin-bindings/x11eventpump.h"

#include <lv2/ui/ui.h>
#include <memory>

namespace velune {
namespace lv2 {

class VeluneUi final : public Steinberg::OwnedInterface<Steinberg::IPlugFrame>
{
public:
	/** The editor embedded in the host's ui:parent window, whose X11 window id goes to
	    `widget`. Null without a parent or when the editor cannot be opened. The editor takes
	    the host's ui:scaleFactor, else `toolkitScale` (the scale of the host's toolkit, for a
	    UI in one). */
	static std::unique_ptr<VeluneUi> create (const char* bundlePath, LV2UI_Write_Function write,
	                                         LV2UI_Controller hostController, LV2UI_Widget* widget,
	                                         const LV2_Feature* const* features, float toolkitScale = 1.f);
	~VeluneUi ();
	VeluneUi (const VeluneUi&) = delete;
	VeluneUi& operator= (const VeluneUi&) = delete;

	/** A control port's value (format 0, one float). */
	void portEvent (uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer);
	/** Handles the window's events and timer; 0 while the UI is open. */
	int idle ();
	/** The options interface (ui:scaleFactor only). */
	uint32_t getOptions (LV2_Options_Option* options) const;
	uint32_t setOptions (const LV2_Options_Option* options);

	// IPlugFrame: the editor asks for a new size; the host hears of it through ui:resize,
	// and the editor takes it as a VST 3 host's onSize (also from a host without ui:resize,
	// which sizes its window from the UI's).
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;

private:
	VeluneUi () = default;
	bool open (const char* bundlePath, LV2UI_Write_Function write, LV2UI_Controller hostController,
	           LV2UI_Widget* widget, const LV2_Feature* const* features, float toolkitScale);

	Steinberg::Vst::HostApplication hostContext;
	Steinberg::IPtr<Steinberg::Vst::PlugController> controller;
	std::unique_ptr<PortEditSink> edits;
	Steinberg::IPtr<Steinberg::IPlugView> view;
	VSTGUI::IdleEventPump pump;
	const LV2UI_Resize* resize = nullptr;
	ScaleOption scaleOption {nullptr};
};

} // namespace lv2
} // namespace velune
