// The host side of IComponentHandler: records every edit and restart request
// a controller sends, in order, for the host (or a test) to act on.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <vector>

namespace velune {
namespace hostkit {

class RecordingComponentHandler : public Steinberg::Vst::IComponentHandler
{
public:
	enum class Kind
	{
		BeginEdit,
		PerformEdit,
		EndEdit,
		Restart
	};
	struct Event
	{
		Kind kind;
		Steinberg::Vst::ParamID id;        // 0 for Restart
		Steinberg::Vst::ParamValue value;  // PerformEdit: the value; Restart: the flags
	};

	RecordingComponentHandler ();
	virtual ~RecordingComponentHandler () = default;

	const std::vector<Event>& events () const { return recorded; }
	void clear () { recorded.clear (); }

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) SMTG_OVERRIDE;

	DECLARE_FUNKNOWN_METHODS

private:
	std::vector<Event> recorded;
};

} // namespace hostkit
} // namespace velune
