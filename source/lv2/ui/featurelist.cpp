#include "featurelist.h"

#include <cstdint>
#include <cstring>

namespace velune {
namespace lv2 {

const void* findFeature (const LV2_Feature* const* features, const char* uri)
{
	for (; features && *features; ++features)
		if (std::strcmp ((*features)->URI, uri) == 0)
			return (*features)->data;
	return nullptr;
}

EditorFeatures::EditorFeatures (const LV2_Feature* const* hostFeatures, xcb_window_t parent,
                                LV2UI_Resize& resize)
: parentFeature {LV2_UI__parent, reinterpret_cast<void*> (static_cast<uintptr_t> (parent))},
  resizeFeature {LV2_UI__resize, &resize},
  list {&parentFeature, &resizeFeature}
{
	for (auto feature = hostFeatures; feature && *feature; ++feature)
		if (std::strcmp ((*feature)->URI, LV2_UI__parent) != 0 && std::strcmp ((*feature)->URI, LV2_UI__resize) != 0)
			list.push_back (*feature);
	list.push_back (nullptr);
}

} // namespace lv2
} // namespace velune
