// The GTK 3, GDK and GObject calls the GTK UI makes, taken from the host's
// process: only a GTK 3 host picks a GTK 3 UI, and it has loaded them. The UI
// module itself links no toolkit, so that a host of another toolkit (GTK 2,
// Qt) can load it for its other UIs. The types are opaque here; the
// declarations follow GTK 3's public headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velune {
namespace lv2 {

/** GLib's and GTK's own names for what the calls take. */
struct GtkWidget;
struct GdkWindow;
struct GdkDisplay;
struct GtkAllocation
{
	int x, y, width, height;
};
using GCallback = void (*) ();
using GSourceFunc = int (*) (void* data);
using GClosureNotify = void (*) (void* data, void* closure);

struct HostGtk
{
	/** The calls, from the process's GTK 3 on X11; nothing (and in `problem` why) when the
	    process has no GTK 3, or GTK 3 runs on another display system. */
	static std::optional<HostGtk> find (std::string& problem);

	unsigned (*gtk_get_major_version) ();
	GtkWidget* (*gtk_drawing_area_new) ();
	void (*gtk_widget_set_size_request) (GtkWidget* widget, int width, int height);
	GdkWindow* (*gtk_widget_get_window) (GtkWidget* widget);
	int (*gtk_widget_get_allocated_width) (GtkWidget* widget);
	int (*gtk_widget_get_allocated_height) (GtkWidget* widget);
	int (*gtk_widget_get_scale_factor) (GtkWidget* widget);
	int (*gdk_window_ensure_native) (GdkWindow* window);
	GdkDisplay* (*gdk_window_get_display) (GdkWindow* window);
	void (*gdk_display_sync) (GdkDisplay* display);
	GdkDisplay* (*gdk_display_get_default) ();
	unsigned long (*gdk_x11_window_get_xid) (GdkWindow* window);
	unsigned long (*gdk_x11_display_get_type) ();
	int (*g_type_check_instance_is_a) (void* instance, unsigned long type);
	void* (*g_object_ref_sink) (void* object);
	void (*g_object_unref) (void* object);
	unsigned long (*g_signal_connect_data) (void* instance, const char* signal, GCallback handler, void* data,
	                                         GClosureNotify destroyData, int flags);
	void (*g_signal_handler_disconnect) (void* instance, unsigned long handlerId);
	unsigned (*g_timeout_add) (unsigned intervalMs, GSourceFunc function, void* data);
	int (*g_source_remove) (unsigned sourceId);
};

} // namespace lv2
} // namespace velune
