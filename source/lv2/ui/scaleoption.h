// The UI's one option, ui:scaleFactor: the host's scale for the UI (2 on a
// screen of twice the usual density), given at instantiation through the
// options feature and changed later through the options interface.
#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

namespace velune {
namespace lv2 {

class ScaleOption
{
public:
	/** Maps the option's URIs with `map`; without a map no option is known. */
	explicit ScaleOption (const LV2_URID_Map* map);

	/** The scale among `options` (an array ending in a zeroed option, may be null);
	    false when it is missing or not a positive finite float. */
	bool find (const LV2_Options_Option* options, float& scale) const;

	/** The options interface: `set` takes a scale, given to `apply`; `get` answers the
	    current one. Bitwise OR of LV2_Options_Status values. */
	template <typename Apply>
	uint32_t set (const LV2_Options_Option* options, Apply&& apply)
	{
		uint32_t status = LV2_OPTIONS_SUCCESS;
		for (; options && options->key; ++options)
		{
			float scale = 0.f;
			if (options->key != scaleFactorKey)
				status |= LV2_OPTIONS_ERR_BAD_KEY;
			else if (!valueOf (*options, scale))
				status |= LV2_OPTIONS_ERR_BAD_VALUE;
			else if (apply (scale))
				current = scale;
		}
		return status;
	}
	uint32_t get (LV2_Options_Option* options) const;

	float getCurrent () const { return current; }
	void setCurrent (float scale) { current = scale; }

private:
	bool valueOf (const LV2_Options_Option& option, float& scale) const;

	LV2_URID scaleFactorKey {0};
	LV2_URID floatType {0};
	float current {1.f};
};

} // namespace lv2
} // namespace velune
