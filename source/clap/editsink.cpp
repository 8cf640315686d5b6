#include "editsink.h"

#include "plugparams.h"

namespace velune {
namespace clapadapter {

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult EditSink::send (Edit::Kind kind, ParamID id, ParamValue value)
{
	if (id >= kNumPlugParams)
		return kInvalidArgument;
	takeEdit ({kind, id, value});
	return kResultOk;
}

tresult PLUGIN_API EditSink::beginEdit (ParamID id)
{
	return send (Edit::Kind::begin, id, 0.0);
}

tresult PLUGIN_API EditSink::performEdit (ParamID id, ParamValue valueNormalized)
{
	return send (Edit::Kind::value, id, valueNormalized);
}

tresult PLUGIN_API EditSink::endEdit (ParamID id)
{
	return send (Edit::Kind::end, id, 0.0);
}

tresult PLUGIN_API EditSink::restartComponent (int32)
{
	return kNotImplemented;
}

tresult PLUGIN_API EditSink::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IComponentHandler)
	QUERY_INTERFACE (iid, obj, IComponentHandler::iid, IComponentHandler)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace clapadapter
} // namespace velune
