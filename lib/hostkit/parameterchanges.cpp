#include "parameterchanges.h"

namespace velune {
namespace hostkit {

using namespace Steinberg;

//------------------------------------------------------------------------
ParamValueQueue::ParamValueQueue (int32 maxPoints) : points (static_cast<size_t> (maxPoints)) {}

void ParamValueQueue::reset (ParamID id)
{
	paramId = id;
	pointCount = 0;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	if (index < 0 || index >= pointCount)
		return kResultFalse;
	sampleOffset = points[static_cast<size_t> (index)].sampleOffset;
	value = points[static_cast<size_t> (index)].value;
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	if (pointCount >= static_cast<int32> (points.size ()))
		return kResultFalse;
	index = pointCount++;
	points[static_cast<size_t> (index)] = {sampleOffset, value};
	return kResultTrue;
}

bool ParamValueQueue::replaceLastPoint (int32 sampleOffset, ParamValue value)
{
	if (pointCount == 0)
		return false;
	points[static_cast<size_t> (pointCount - 1)] = {sampleOffset, value};
	return true;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParamValueQueue)
	QUERY_INTERFACE (iid, obj, Vst::IParamValueQueue::iid, Vst::IParamValueQueue)
	*obj = nullptr;
	return kNoInterface;
}

//------------------------------------------------------------------------
ParameterChanges::ParameterChanges (int32 maxQueues, int32 maxPointsPerQueue)
: queues (static_cast<size_t> (maxQueues), ParamValueQueue (maxPointsPerQueue))
{
}

void ParameterChanges::clear ()
{
	queueCount = 0;
}

bool ParameterChanges::addPoint (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 queueIndex = 0;
	Vst::IParamValueQueue* queue = addParameterData (id, queueIndex);
	int32 pointIndex = 0;
	return queue && queue->addPoint (sampleOffset, value, pointIndex) == kResultTrue;
}

bool ParameterChanges::addOrReplaceLastPoint (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 queueIndex = 0;
	if (!addParameterData (id, queueIndex))
		return false;
	ParamValueQueue& queue = queues[static_cast<size_t> (queueIndex)];
	int32 pointIndex = 0;
	return queue.addPoint (sampleOffset, value, pointIndex) == kResultTrue ||
	       queue.replaceLastPoint (sampleOffset, value);
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= queueCount)
		return nullptr;
	return &queues[static_cast<size_t> (index)];
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id,
                                                                      int32& index)
{
	for (int32 i = 0; i < queueCount; ++i)
	{
		if (queues[static_cast<size_t> (i)].getParameterId () == id)
		{
			index = i;
			return &queues[static_cast<size_t> (i)];
		}
	}
	if (queueCount >= static_cast<int32> (queues.size ()))
		return nullptr;
	index = queueCount++;
	queues[static_cast<size_t> (index)].reset (id);
	return &queues[static_cast<size_t> (index)];
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParameterChanges)
	QUERY_INTERFACE (iid, obj, Vst::IParameterChanges::iid, Vst::IParameterChanges)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace hostkit
} // namespace velune
