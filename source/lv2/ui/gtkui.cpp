#include "gtkui.h"

#include "featurelist.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace velune {
namespace lv2 {

namespace {

/** How often the host's main loop drives the editor (its events, then its timer when due). */
constexpr unsigned kIdleIntervalMs = 10;

} // namespace

std::unique_ptr<GtkUi> GtkUi::create (const char* bundlePath, LV2UI_Write_Function write,
                                      LV2UI_Controller hostController, const LV2_Feature* const* features)
{
	std::string problem;
	const std::optional<HostGtk> gtk = HostGtk::find (problem);
	if (!gtk)
	{
		std::fprintf (stderr, "Olvana Velune: the GTK 3 UI cannot open: %s\n", problem.c_str ());
		return nullptr;
	}
	std::unique_ptr<GtkUi> ui (new (std::nothrow) GtkUi (*gtk));
	if (!ui || !ui->open (bundlePath, write, hostController, features))
		return nullptr;
	return ui;
}

bool GtkUi::open (const char* bundlePath, LV2UI_Write_Function write, LV2UI_Controller hostController,
                  const LV2_Feature* const* features)
{
	window = OwnX11Window::create ();
	if (!window)
		return false;
	hostResize = static_cast<const LV2UI_Resize*> (findFeature (features, LV2_UI__resize));
	widget = gtk.gtk_drawing_area_new ();
	gtk.g_object_ref_sink (widget);
	LV2UI_Widget editorWindow = nullptr;
	editor = VeluneUi::create (bundlePath, write, hostController, &editorWindow,
	                           EditorFeatures (features, window->getWindow (), resize).get (),
	                           static_cast<float> (scale ()));
	if (!editor)
		return false;
	connectSignals ();
	timerId = gtk.g_timeout_add (
	    kIdleIntervalMs,
	    [] (void* ui) {
		    static_cast<GtkUi*> (ui)->editor->idle ();
		    return 1;  // again
	    },
	    this);
	return true;
}

void GtkUi::connectSignals ()
{
	using Handler = void (*) (GtkWidget*, void*);
	using AllocationHandler = void (*) (GtkWidget*, GtkAllocation*, void*);
	// GTK has made the widget's window before the handlers of "realize" run, and destroys it
	// after those of "unrealize"; "destroy" comes before GTK drops every connection.
	const Handler realize = [] (GtkWidget*, void* ui) { static_cast<GtkUi*> (ui)->attach (); };
	const Handler unrealize = [] (GtkWidget*, void* ui) { static_cast<GtkUi*> (ui)->detach (); };
	const Handler destroy = [] (GtkWidget*, void* ui) { static_cast<GtkUi*> (ui)->widgetConnected = false; };
	const AllocationHandler sizeAllocate = [] (GtkWidget*, GtkAllocation* allocation, void* ui) {
		static_cast<GtkUi*> (ui)->resizeWindow (allocation->width, allocation->height);
	};
	signalIds[0] = gtk.g_signal_connect_data (widget, "realize", reinterpret_cast<GCallback> (realize), this, nullptr, 0);
	signalIds[1] = gtk.g_signal_connect_data (widget, "unrealize", reinterpret_cast<GCallback> (unrealize), this, nullptr, 0);
	signalIds[2] = gtk.g_signal_connect_data (widget, "destroy", reinterpret_cast<GCallback> (destroy), this, nullptr, 0);
	signalIds[3] = gtk.g_signal_connect_data (widget, "size-allocate", reinterpret_cast<GCallback> (sizeAllocate), this,
	                                          nullptr, 0);
	widgetConnected = true;
}

GtkUi::~GtkUi ()
{
	if (timerId)
		gtk.g_source_remove (timerId);
	if (widgetConnected)
		for (unsigned long id : signalIds)
			gtk.g_signal_handler_disconnect (widget, id);
	// the editor's window, then the UI's, leave the widget's window, if it still has one
	editor.reset ();
	window.reset ();
	if (widget)
		gtk.g_object_unref (widget);
}

void GtkUi::attach ()
{
	GdkWindow* gdkWindow = gtk.gtk_widget_get_window (widget);
	if (!gdkWindow || !gtk.gdk_window_ensure_native (gdkWindow))
		return;
	// the window is on the server before the UI's own connection names it
	gtk.gdk_display_sync (gtk.gdk_window_get_display (gdkWindow));
	window->reparent (static_cast<xcb_window_t> (gtk.gdk_x11_window_get_xid (gdkWindow)));
	// GTK's first allocation (1 x 1) is no size the host gave
	const int width = gtk.gtk_widget_get_allocated_width (widget);
	const int height = gtk.gtk_widget_get_allocated_height (widget);
	if (width > 1 && height > 1)
		resizeWindow (width, height);
	window->map ();
}

int GtkUi::scale () const
{
	return std::max (gtk.gtk_widget_get_scale_factor (widget), 1);
}

void GtkUi::resizeWindow (int width, int height)
{
	window->resize (width * scale (), height * scale ());
}

void GtkUi::detach ()
{
	window->unmap ();
	window->reparent (XCB_NONE);
}

int GtkUi::resizeWidget (LV2UI_Feature_Handle handle, int width, int height)
{
	auto& ui = *static_cast<GtkUi*> (handle);
	// the editor's size in GTK's units, which are `scale` pixels
	const int scale = ui.scale ();
	const int logicalWidth = (width + scale - 1) / scale, logicalHeight = (height + scale - 1) / scale;
	// a GTK host sizes the widget by its request; a host that also offers ui:resize hears of it
	if (ui.hostResize && ui.hostResize->ui_resize (ui.hostResize->handle, logicalWidth, logicalHeight) != 0)
		return 1;
	if (!ui.window->resize (width, height))
		return 1;
	ui.gtk.gtk_widget_set_size_request (ui.widget, logicalWidth, logicalHeight);
	return 0;
}

} // namespace lv2
} // namespace velune
