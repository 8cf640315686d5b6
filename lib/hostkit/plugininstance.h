// One plug-in instance as a host sets it up: the module's audio processor and
// the edit controller it names, both initialised with the host's context,
// connected to each other through IConnectionPoint, the controller given the
// host's component handler and the processor's state. Destroying the object
// deactivates the processor if needed, disconnects, terminates and releases
// both.
#pragma once

#include "componenthandler.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>
#include <string>

namespace velune {
namespace hostkit {

class PluginInstance
{
public:
	/** Creates the factory's first class of category "Audio Module Class" and
	    the controller class that processor names. On failure answers null and
	    sets error to a one-line reason. */
	static std::unique_ptr<PluginInstance> create (Steinberg::IPluginFactory* factory,
	                                               Steinberg::FUnknown* hostContext,
	                                               std::string& error);
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	Steinberg::Vst::IComponent* component () const { return processorComponent; }
	Steinberg::Vst::IAudioProcessor* processor () const { return audioProcessor; }
	Steinberg::Vst::IEditController* controller () const { return editController; }
	RecordingComponentHandler& componentHandler () { return *handler; }

	/** One stereo input and one stereo output bus, then setupProcessing. */
	Steinberg::tresult setupStereo (Steinberg::Vst::ProcessSetup& setup);
	/** setActive (true), then setProcessing (true). */
	Steinberg::tresult activate ();
	/** setProcessing (false), then setActive (false). */
	Steinberg::tresult deactivate ();
	/** Hands the processor's state (getState) to the controller (setComponentState). */
	Steinberg::tresult syncControllerState ();

private:
	PluginInstance () = default;
	Steinberg::tresult createProcessor (Steinberg::IPluginFactory* factory, std::string& error);
	Steinberg::tresult createController (Steinberg::IPluginFactory* factory, std::string& error);
	void connect ();
	void disconnect ();

	Steinberg::FUnknown* context = nullptr;
	Steinberg::IPtr<Steinberg::Vst::IComponent> processorComponent;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessor;
	Steinberg::IPtr<Steinberg::Vst::IEditController> editController;
	Steinberg::IPtr<RecordingComponentHandler> handler;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> processorConnection;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerConnection;
	bool active = false;
};

} // namespace hostkit
} // namespace velune
