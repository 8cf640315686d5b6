#include "scaleoption.h"

#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>

#include <cmath>
#include <cstring>

namespace velune {
namespace lv2 {

ScaleOption::ScaleOption (const LV2_URID_Map* map)
{
	if (!map)
		return;
	scaleFactorKey = map->map (map->handle, LV2_UI__scaleFactor);
	floatType = map->map (map->handle, LV2_ATOM__Float);
}

bool ScaleOption::valueOf (const LV2_Options_Option& option, float& scale) const
{
	if (option.type != floatType || option.size != sizeof (float) || !option.value)
		return false;
	float value = 0.f;
	std::memcpy (&value, option.value, sizeof (value));
	if (!(value > 0.f) || !std::isfinite (value))
		return false;
	scale = value;
	return true;
}

bool ScaleOption::find (const LV2_Options_Option* options, float& scale) const
{
	for (; scaleFactorKey && options && options->key; ++options)
		if (options->key == scaleFactorKey && valueOf (*options, scale))
			return true;
	return false;
}

uint32_t ScaleOption::get (LV2_Options_Option* options) const
{
	uint32_t status = LV2_OPTIONS_SUCCESS;
	for (; options && options->key; ++options)
	{
		if (!scaleFactorKey || options->key != scaleFactorKey)
		{
			status |= LV2_OPTIONS_ERR_BAD_KEY;
			continue;
		}
		options->size = sizeof (float);
		options->type = floatType;
		options->value = &current;
	}
	return status;
}

} // namespace lv2
} // namespace velune
