// The LV2 GTK 3 UI: the same editor as the X11 UI, in a GTK widget of the
// host's own toolkit, for GTK 3 hosts, which then need no suil wrapper for an
// X11 UI (Debian's Audacity cannot load it). The widget gets a native X11 window when GTK realizes
// it; the editor's window lives in a window of the UI's own, which moves into
// the widget's window then and out again before GTK destroys that. The
// widget asks for the editor's size; the editor follows the size GTK gives
// the widget. A timer on the host's GLib main loop drives the editor (no
// thread of its own). GTK's calls come from the host's process (HostGtk).
// Where GTK scales its windows (GDK's window scale, 2 on a dense screen), the
// widget's size is in GTK's units and the editor takes that scale, unless the
// host gives a ui:scaleFactor.
#pragma once

#include "hostgtk.h"
#include "ownx11window.h"
#include "veluneui.h"

#include <memory>

namespace velune {
namespace lv2 {

class GtkUi
{
public:
	/** The UI, with its widget not yet in a window. Null (with the reason on the standard
	    error) when the process has no GTK 3 on X11, without a display, or when the editor
	    cannot be opened. */
	static std::unique_ptr<GtkUi> create (const char* bundlePath, LV2UI_Write_Function write,
	                                      LV2UI_Controller hostController,
	                                      const LV2_Feature* const* features);
	/** The widget stays the host's, and the editor's window leaves it. */
	~GtkUi ();
	GtkUi (const GtkUi&) = delete;
	GtkUi& operator= (const GtkUi&) = delete;

	/** What the host gets as the UI's widget: a GtkWidget. */
	GtkWidget* getWidget () const { return widget; }
	/** The editor, for the host's port events and options. */
	VeluneUi& getEditor () { return *editor; }

private:
	explicit GtkUi (const HostGtk& gtk) : gtk (gtk) {}
	bool open (const char* bundlePath, LV2UI_Write_Function write, LV2UI_Controller hostController,
	           const LV2_Feature* const* features);
	void connectSignals ();
	/** The editor's window into the widget's window, at the widget's size. */
	void attach ();
	void detach ();
	/** How many pixels GTK's unit is on the widget's screen (GDK's window scale). */
	int scale () const;
	/** The UI's window at a size in GTK's units. */
	void resizeWindow (int width, int height);
	static int resizeWidget (LV2UI_Feature_Handle handle, int width, int height);

	const HostGtk gtk;
	const LV2UI_Resize* hostResize = nullptr;
	LV2UI_Resize resize {this, resizeWidget};
	std::unique_ptr<OwnX11Window> window;
	std::unique_ptr<VeluneUi> editor;
	/** A reference of the UI's own (not floating: the host's container adds its own), so
	    that it stays valid whatever the host does with it, and goes if the UI cannot open. */
	GtkWidget* widget = nullptr;
	/** False once GTK has disposed of the widget, which ends its signal connections. */
	bool widgetConnected = false;
	unsigned long signalIds[4] {};
	unsigned timerId = 0;
};

} // namespace lv2
} // namespace velune
