// The LV2 external UI extension's C ABI, as far as the UI uses it. LV2's own
// headers do not declare it: the extension is kxstudio's, an older form of it
// used a URI under lv2plug.in. An external UI is a window of its own: the host
// gets a widget with run/show/hide instead of a toolkit widget, and gives the
// UI a callback for the user closing that window. Plain C structs: the layout
// is the ABI.
#pragma once

#include <lv2/ui/ui.h>

namespace velune {
namespace lv2 {

/** The UI class (in Turtle) and the host's feature. */
constexpr const char* kExternalUiWidgetUri = "http://kxstudio.sf.net/ns/lv2ext/external-ui#Widget";
constexpr const char* kExternalUiHostUri = "http://kxstudio.sf.net/ns/lv2ext/external-ui#Host";
/** The older URI of the host's feature, which hosts of the old form offer instead. */
constexpr const char* kExternalUiHostUriOld = "http://lv2plug.in/ns/extensions/ui#external";

/** What instantiate hands the host as LV2UI_Widget. The UI starts hidden; the host calls
    run regularly (on its UI thread), show and hide. Each call gets the widget itself. */
struct ExternalUiWidget
{
	void (*run) (ExternalUiWidget* widget);
	void (*show) (ExternalUiWidget* widget);
	void (*hide) (ExternalUiWidget* widget);
};

/** The host's feature data. ui_closed is called (from run) when the user closed the window;
    the host then cleans the UI up. plugin_human_id (may be null) names the plug-in
    instance for the user and lives only during instantiate. */
struct ExternalUiHost
{
	void (*ui_closed) (LV2UI_Controller controller);
	const char* plugin_human_id;
};

} // namespace lv2
} // namespace velune
