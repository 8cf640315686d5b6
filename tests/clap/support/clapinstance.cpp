#include "clapinstance.h"

#include "clapstreams.h"

#include <cmath>
#include <limits>

namespace velune {
namespace testing {

ClapInstance::ClapInstance (const ClapModule& module, ClapTestHost& host) : host (host)
{
	object = module.factory ().createPlugin (&module.factory (), host.clapHost (), module.pluginId ());
	if (!object)
		return;
	host.allowExtensionQueries ();
	ready = object->init (object);
	host.serve (object);
}

ClapInstance::~ClapInstance ()
{
	if (!object)
		return;
	deactivate ();
	host.serve (nullptr);
	object->destroy (object);
}

bool ClapInstance::activate (double sampleRate, uint32_t maxFrames)
{
	active = object->activate (object, sampleRate, 1, maxFrames);
	return active;
}

void ClapInstance::deactivate ()
{
	if (processing)
		stopProcessing ();
	if (active)
		object->deactivate (object);
	active = false;
}

std::string ClapInstance::saveState ()
{
	const auto* state = extension<clap::PluginState> (clap::kExtState);
	BytesOStream stream;
	if (!state || !state->save (object, stream.stream ()))
		return {};
	return stream.bytes;
}

bool ClapInstance::loadState (const std::string& bytes)
{
	const auto* state = extension<clap::PluginState> (clap::kExtState);
	BytesIStream stream (bytes);
	return state && state->load (object, stream.stream ());
}

double ClapInstance::value (clap::Id id)
{
	const auto* params = extension<clap::PluginParams> (clap::kExtParams);
	double value = 0.0;
	if (!params || !params->getValue (object, id, &value))
		return std::numeric_limits<double>::quiet_NaN ();
	return value;
}

std::string ClapInstance::valueText (clap::Id id, double value)
{
	const auto* params = extension<clap::PluginParams> (clap::kExtParams);
	char text[clap::kNameSize] = {};
	if (!params || !params->valueToText (object, id, value, text, sizeof text))
		return "(refused)";
	return text;
}

bool ClapInstance::startProcessing ()
{
	host.onAudioThread ([&] { processing = object->startProcessing (object); });
	return processing;
}

void ClapInstance::stopProcessing ()
{
	host.onAudioThread ([&] { object->stopProcessing (object); });
	processing = false;
}

void ClapInstance::reset ()
{
	host.onAudioThread ([&] { object->reset (object); });
}

void ClapInstance::flush (const InputEventList& in, OutputEventList& out)
{
	const auto* params = extension<clap::PluginParams> (clap::kExtParams);
	if (!params)
		return;
	if (active)
		host.onAudioThread ([&] { params->flush (object, in.list (), out.list ()); });
	else
		params->flush (object, in.list (), out.list ());
}

} // namespace testing
} // namespace velune
