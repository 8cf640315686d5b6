#include "hostgtk.h"

#include <dlfcn.h>

namespace velune {
namespace lv2 {

namespace {

/** `call` from what the process has loaded; false when it has none of that name. */
template <typename Function>
bool resolve (Function& call, const char* name, std::string& problem)
{
	call = reinterpret_cast<Function> (dlsym (RTLD_DEFAULT, name));
	if (!call && problem.empty ())
		problem = std::string ("the host has no ") + name + " (it has no GTK 3 loaded)";
	return call != nullptr;
}

} // namespace

std::optional<HostGtk> HostGtk::find (std::string& problem)
{
	problem.clear ();
	HostGtk gtk {};
#define VELUNE_RESOLVE(name) resolve (gtk.name, #name, problem)
	// GTK 2 has no gtk_get_major_version; GTK 4 answers 4
	if (!VELUNE_RESOLVE (gtk_get_major_version))
		return std::nullopt;
	if (gtk.gtk_get_major_version () != 3)
	{
		problem = "the host runs GTK " + std::to_string (gtk.gtk_get_major_version ()) + ", not GTK 3";
		return std::nullopt;
	}
	const bool complete =
	    VELUNE_RESOLVE (gtk_drawing_area_new) & VELUNE_RESOLVE (gtk_widget_set_size_request) &
	    VELUNE_RESOLVE (gtk_widget_get_window) & VELUNE_RESOLVE (gtk_widget_get_allocated_width) &
	    VELUNE_RESOLVE (gtk_widget_get_allocated_height) & VELUNE_RESOLVE (gtk_widget_get_scale_factor) &
	    VELUNE_RESOLVE (gdk_window_ensure_native) &
	    VELUNE_RESOLVE (gdk_window_get_display) & VELUNE_RESOLVE (gdk_display_sync) &
	    VELUNE_RESOLVE (gdk_display_get_default) & VELUNE_RESOLVE (gdk_x11_window_get_xid) &
	    VELUNE_RESOLVE (gdk_x11_display_get_type) & VELUNE_RESOLVE (g_type_check_instance_is_a) &
	    VELUNE_RESOLVE (g_object_ref_sink) & VELUNE_RESOLVE (g_object_unref) &
	    VELUNE_RESOLVE (g_signal_connect_data) & VELUNE_RESOLVE (g_signal_handler_disconnect) &
	    VELUNE_RESOLVE (g_timeout_add) & VELUNE_RESOLVE (g_source_remove);
#undef VELUNE_RESOLVE
	if (!complete)
		return std::nullopt;
	GdkDisplay* display = gtk.gdk_display_get_default ();
	if (!display || !gtk.g_type_check_instance_is_a (display, gtk.gdk_x11_display_get_type ()))
	{
		problem = "the host's GTK 3 does not run on X11";
		return std::nullopt;
	}
	return gtk;
}

} // namespace lv2
} // namespace velune
