// The host's LV2 features as the UIs read and pass them on.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>
#include <vector>
#include <xcb/xcb.h>

namespace velune {
namespace lv2 {

/** The data of the feature `uri` among `features` (null-terminated, or null); null without it. */
const void* findFeature (const LV2_Feature* const* features, const char* uri);

/** The features for the editor in a window of a UI's own: ui:parent (that window) and
    ui:resize are the UI's, the host's other features (touch, URID map, options) pass on. */
class EditorFeatures
{
public:
	EditorFeatures (const LV2_Feature* const* hostFeatures, xcb_window_t parent, LV2UI_Resize& resize);
	EditorFeatures (const EditorFeatures&) = delete;
	EditorFeatures& operator= (const EditorFeatures&) = delete;

	/** Null-terminated, valid while this object is. */
	const LV2_Feature* const* get () const { return list.data (); }

private:
	LV2_Feature parentFeature;
	LV2_Feature resizeFeature;
	std::vector<const LV2_Feature*> list;
};

} // namespace lv2
} // namespace velune
