// One instance of the module's plug-in in the test host: created by the factory, initialised,
// and destroyed (deactivated first) with the object. Main-thread calls run on the calling
// thread, the test's; processing runs on the host's audio thread.
#pragma once

#include "clapbuffers.h"
#include "clapevents.h"
#include "clapmodule.h"
#include "claptesthost.h"

#include <string>

namespace velune {
namespace testing {

class ClapInstance
{
public:
	ClapInstance (const ClapModule& module, ClapTestHost& host);
	~ClapInstance ();
	ClapInstance (const ClapInstance&) = delete;
	ClapInstance& operator= (const ClapInstance&) = delete;

	/** Created and initialised. */
	bool isReady () const { return ready; }
	const clap::Plugin* plugin () const { return object; }
	template <typename Extension>
	const Extension* extension (const char* id) const
	{
		return static_cast<const Extension*> (object->getExtension (object, id));
	}

	//--- main thread -----------------------------------------------------------------------
	bool activate (double sampleRate, uint32_t maxFrames);
	void deactivate ();
	bool isActive () const { return active; }
	/** The saved state; empty when save fails. */
	std::string saveState ();
	bool loadState (const std::string& bytes);
	/** get_value; NaN when it fails. */
	double value (clap::Id id);
	std::string valueText (clap::Id id, double value);

	//--- audio thread --------------------------------------------------------------------
	bool startProcessing ();
	void stopProcessing ();
	void reset ();
	template <typename Sample>
	clap::ProcessStatus process (ClapBuffers<Sample>& buffers, uint32_t frames, const InputEventList& in,
	                             OutputEventList& out)
	{
		clap::ProcessStatus status = clap::kProcessError;
		host.onAudioThread ([&] { status = object->process (object, &buffers.prepare (frames, in.list (), out.list ())); });
		return status;
	}
	/** The parameters' flush: on the audio thread while active, else on the main thread. */
	void flush (const InputEventList& in, OutputEventList& out);

private:
	ClapTestHost& host;
	const clap::Plugin* object = nullptr;
	bool ready = false;
	bool active = false;
	bool processing = false;
};

} // namespace testing
} // namespace velune
