#include "componenthandler.h"

namespace velune {
namespace hostkit {

using namespace Steinberg;
using namespace Steinberg::Vst;

RecordingComponentHandler::RecordingComponentHandler ()
{
	FUNKNOWN_CTOR
}

IMPLEMENT_FUNKNOWN_METHODS (RecordingComponentHandler, IComponentHandler, IComponentHandler::iid)

tresult PLUGIN_API RecordingComponentHandler::beginEdit (ParamID id)
{
	recorded.push_back ({Kind::BeginEdit, id, 0.0});
	return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::performEdit (ParamID id, ParamValue valueNormalized)
{
	recorded.push_back ({Kind::PerformEdit, id, valueNormalized});
	return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::endEdit (ParamID id)
{
	recorded.push_back ({Kind::EndEdit, id, 0.0});
	return kResultOk;
}

tresult PLUGIN_API RecordingComponentHandler::restartComponent (int32 flags)
{
	recorded.push_back ({Kind::Restart, 0, static_cast<ParamValue> (flags)});
	return kResultOk;
}

} // namespace hostkit
} // namespace velune
