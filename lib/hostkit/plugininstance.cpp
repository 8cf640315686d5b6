#include "plugininstance.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstring>

namespace velune {
namespace hostkit {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** The factory's first class of the given category. */
bool findClass (IPluginFactory* factory, const char* category, TUID cid)
{
	for (int32 index = 0; index < factory->countClasses (); ++index)
	{
		PClassInfo info;
		if (factory->getClassInfo (index, &info) == kResultOk &&
		    std::strcmp (info.category, category) == 0)
		{
			std::memcpy (cid, info.cid, sizeof (TUID));
			return true;
		}
	}
	return false;
}

/** A new object of class cid, initialised with the host's context; null if
    either step fails (an object that refuses to initialise is released
    without terminate). */
template <typename Interface>
IPtr<Interface> createInitialized (IPluginFactory* factory, const TUID cid, FUnknown* context,
                                   const std::string& what, std::string& error)
{
	void* object = nullptr;
	if (factory->createInstance (cid, Interface::iid, &object) != kResultOk || !object)
	{
		error = "the factory did not create the " + what;
		return nullptr;
	}
	IPtr<Interface> created = owned (static_cast<Interface*> (object));
	if (created->initialize (context) != kResultOk)
	{
		error = "the " + what + " refused to initialise";
		return nullptr;
	}
	return created;
}

} // namespace

std::unique_ptr<PluginInstance> PluginInstance::create (IPluginFactory* factory,
                                                        FUnknown* hostContext, std::string& error)
{
	if (!factory)
	{
		error = "no plug-in factory";
		return nullptr;
	}
	std::unique_ptr<PluginInstance> instance (new PluginInstance);
	instance->context = hostContext;
	if (instance->createProcessor (factory, error) != kResultOk ||
	    instance->createController (factory, error) != kResultOk)
		return nullptr;

	instance->handler = owned (new RecordingComponentHandler);
	instance->editController->setComponentHandler (instance->handler);
	instance->connect ();
	if (instance->syncControllerState () != kResultOk)
	{
		error = "the controller refused the processor's state";
		return nullptr;
	}
	return instance;
}

tresult PluginInstance::createProcessor (IPluginFactory* factory, std::string& error)
{
	TUID cid {};
	if (!findClass (factory, kVstAudioEffectClass, cid))
	{
		error = "the module has no audio effect class";
		return kResultFalse;
	}
	processorComponent = createInitialized<IComponent> (factory, cid, context, "audio processor", error);
	if (!processorComponent)
		return kResultFalse;
	audioProcessor = FUnknownPtr<IAudioProcessor> (processorComponent);
	if (!audioProcessor)
	{
		error = "the audio processor has no IAudioProcessor interface";
		return kResultFalse;
	}
	return kResultOk;
}

tresult PluginInstance::createController (IPluginFactory* factory, std::string& error)
{
	TUID cid {};
	if (processorComponent->getControllerClassId (cid) != kResultOk)
	{
		error = "the audio processor names no controller class";
		return kResultFalse;
	}
	editController = createInitialized<IEditController> (factory, cid, context, "edit controller", error);
	return editController ? kResultOk : kResultFalse;
}

void PluginInstance::connect ()
{
	processorConnection = FUnknownPtr<IConnectionPoint> (processorComponent);
	controllerConnection = FUnknownPtr<IConnectionPoint> (editController);
	if (!processorConnection || !controllerConnection)
	{
		processorConnection = nullptr;
		controllerConnection = nullptr;
		return;
	}
	processorConnection->connect (controllerConnection);
	controllerConnection->connect (processorConnection);
}

void PluginInstance::disconnect ()
{
	if (!processorConnection || !controllerConnection)
		return;
	processorConnection->disconnect (controllerConnection);
	controllerConnection->disconnect (processorConnection);
	processorConnection = nullptr;
	controllerConnection = nullptr;
}

tresult PluginInstance::setupStereo (ProcessSetup& setup)
{
	SpeakerArrangement input = SpeakerArr::kStereo;
	SpeakerArrangement output = SpeakerArr::kStereo;
	const tresult result = audioProcessor->setBusArrangements (&input, 1, &output, 1);
	if (result != kResultOk)
		return result;
	return audioProcessor->setupProcessing (setup);
}

tresult PluginInstance::activate ()
{
	const tresult result = processorComponent->setActive (true);
	if (result != kResultOk)
		return result;
	active = true;
	// A processor may answer kNotImplemented here; that is no failure.
	audioProcessor->setProcessing (true);
	return kResultOk;
}

tresult PluginInstance::deactivate ()
{
	audioProcessor->setProcessing (false);
	active = false;
	return processorComponent->setActive (false);
}

tresult PluginInstance::syncControllerState ()
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	const tresult result = processorComponent->getState (stream);
	if (result != kResultOk)
		return result;
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return editController->setComponentState (stream);
}

PluginInstance::~PluginInstance ()
{
	if (active)
		deactivate ();
	disconnect ();
	if (editController)
	{
		editController->setComponentHandler (nullptr);
		editController->terminate ();
	}
	if (processorComponent)
		processorComponent->terminate ();
	audioProcessor = nullptr;
	editController = nullptr;
	processorComponent = nullptr;
}

} // namespace hostkit
} // namespace velune
