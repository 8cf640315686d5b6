// The LV2 external UI: the same editor as the X11 UI, in a top-level window
// of its own, for hosts that do not embed X11 windows. The host shows and
// hides it, drives it with run (the editor's events and timer; no thread of
// its own) and hears through ui_closed when the user closed the window.
#pragma once

#include "externaluiabi.h"
#include "toplevelwindow.h"
#include "veluneui.h"

#include <memory>
#include <string>

namespace velune {
namespace lv2 {

class ExternalUi
{
public:
	/** The UI, hidden, with the host's external UI feature among `features` (either URI).
	    Null without it, without a display, or when the editor cannot be opened. */
	static std::unique_ptr<ExternalUi> create (const char* bundlePath, LV2UI_Write_Function write,
	                                           LV2UI_Controller hostController,
	                                           const LV2_Feature* const* features);
	ExternalUi (const ExternalUi&) = delete;
	ExternalUi& operator= (const ExternalUi&) = delete;

	/** What the host gets as the UI's widget. */
	ExternalUiWidget* getWidget () { return &widget.calls; }
	/** The editor, for the host's port events and options. */
	VeluneUi& getEditor () { return *editor; }

	/** The window's title: the plug-in's name, with the host's name for the instance when it
	    gives one that does not already name the plug-in. */
	static std::string windowTitle (const char* pluginHumanId);

private:
	ExternalUi () = default;
	bool open (const char* bundlePath, LV2UI_Write_Function write, LV2UI_Controller hostController,
	           const LV2_Feature* const* features);
	void run ();
	static ExternalUi& of (ExternalUiWidget* calls);
	static int resizeWindow (LV2UI_Feature_Handle handle, int width, int height);

	/** The widget the host calls, and the UI it belongs to. */
	struct Widget
	{
		ExternalUiWidget calls;
		ExternalUi* ui;
	};
	Widget widget {};
	LV2UI_Controller hostController = nullptr;
	void (*uiClosed) (LV2UI_Controller) = nullptr;
	LV2UI_Resize resize {this, resizeWindow};
	std::unique_ptr<TopLevelWindow> window;
	std::unique_ptr<VeluneUi> editor;
};

} // namespace lv2
} // namespace velune
