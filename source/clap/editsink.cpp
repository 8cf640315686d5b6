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

} // namespace clapadapter
} // namespace velune
