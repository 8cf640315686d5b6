#include "valuesasstate.h"

#include "parameterchanges.h"
#include "savedstate.h"

namespace velune {
namespace tools {

bool applyAsSavedState (hostkit::PluginInstance& instance, const std::vector<ParameterValue>& values,
                        std::string& error)
{
	hostkit::ParameterChanges changes;
	for (const ParameterValue& value : values)
		changes.addPoint (value.id, 0, value.normalized);
	switch (hostkit::applyChangesAsSavedState (*instance.component (), *instance.processor (),
	                                           changes, instance.controller ()))
	{
		case hostkit::SavedStateResult::applied: return true;
		case hostkit::SavedStateResult::notActivated:
			error = "the plug-in refused to activate";
			return false;
		case hostkit::SavedStateResult::notTaken: break;
	}
	error = "the plug-in did not take the parameter values";
	return false;
}

} // namespace tools
} // namespace velune
