// Parameter change queues as a host hands them to IAudioProcessor::process.
//
// All storage is reserved up front: filling and reading the queues while
// processing allocates nothing. The objects are owned by the host side and
// are not reference counted.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace velune {
namespace hostkit {

using Steinberg::int32;
using Steinberg::tresult;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;

class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
	explicit ParamValueQueue (int32 maxPoints);

	void reset (ParamID id);

	ParamID PLUGIN_API getParameterId () override { return paramId; }
	int32 PLUGIN_API getPointCount () override { return pointCount; }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override;
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) override;
	/** The last point becomes this one; false when the queue has no point. */
	bool replaceLastPoint (int32 sampleOffset, ParamValue value);

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	struct Point
	{
		int32 sampleOffset;
		ParamValue value;
	};
	ParamID paramId = 0;
	int32 pointCount = 0;
	std::vector<Point> points;
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	explicit ParameterChanges (int32 maxQueues = 16, int32 maxPointsPerQueue = 64);

	/** Empties every queue (keeps the storage). */
	void clear ();
	/** Adds a point to the queue of id, opening that queue if needed.
	    False when the queues or the queue's points are full. */
	bool addPoint (ParamID id, int32 sampleOffset, ParamValue value);
	/** As addPoint; when the queue of id is full, the point takes the place of its last
	    one instead (a later point of a queue filled in time order). False when no queue of
	    id can be opened. */
	bool addOrReplaceLastPoint (ParamID id, int32 sampleOffset, ParamValue value);

	int32 PLUGIN_API getParameterCount () override { return queueCount; }
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id,
	                                                               int32& index) override;

	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	int32 queueCount = 0;
	std::vector<ParamValueQueue> queues;
};

} // namespace hostkit
} // namespace velune
