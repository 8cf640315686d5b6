// Memory running out inside a call from the host: every entry point that
// allocates answers kOutOfMemory or null, leaves nothing half made (a second
// try succeeds; LeakSanitizer finds nothing), and throws nothing. Each case
// lets the n-th allocation of the call and all after it fail, for every n
// until the call runs through.
#include "failingallocation.h"
#include "pluginmodule.h"

#include "plugcids.h"
#include "plugcontroller.h"
#include "plugprocessor.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "vstgui/lib/vstguiinit.h"

#include "pluginterfaces/vst/ivstcomponent.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace Steinberg {
namespace Vst {
namespace {

using velune::test::FailingAllocations;

/** PlugController with its list of about panels in view. */
struct InspectableController : PlugController
{
	using PlugController::aboutControllers;
};

/** Runs `attempt (failingWhile)` for n = 0, 1, ... until no allocation fails
    in it; `failingWhile (call)` runs `call` with allocations failing after n
    successes and answers its result. */
template <typename Attempt>
void forEveryFailingAllocation (Attempt attempt)
{
	for (size_t successes = 0;; ++successes)
	{
		SCOPED_TRACE ("allocations that succeed: " + std::to_string (successes));
		bool failed = false;
		attempt ([&] (auto call) {
			FailingAllocations failing (successes);
			auto result = call ();
			failed = failed || failing.failed ();
			return result;
		});
		if (!failed || ::testing::Test::HasFailure ())
			return;
	}
}

TEST (OutOfMemory, ControllerInitializeAddsAllParametersOrNone)
{
	forEveryFailingAllocation ([] (auto failingWhile) {
		auto controller = owned (new PlugController);
		const tresult result = failingWhile ([&] { return controller->initialize (nullptr); });
		if (result == kOutOfMemory)
		{
			EXPECT_EQ (controller->getParameterCount (), 0);
			EXPECT_EQ (controller->initialize (nullptr), kResultOk) << "the host tries again";
		}
		else
			EXPECT_EQ (result, kResultOk);
		EXPECT_EQ (controller->getParameterCount (), kNumPlugParams);
		controller->terminate ();
	});
}

TEST (OutOfMemory, ProcessorInitializeAddsBothBusesOrNone)
{
	forEveryFailingAllocation ([] (auto failingWhile) {
		auto processor = owned (new PlugProcessor);
		const tresult result = failingWhile ([&] { return processor->initialize (nullptr); });
		if (result == kOutOfMemory)
		{
			EXPECT_EQ (processor->getBusCount (kAudio, kInput), 0);
			EXPECT_EQ (processor->initialize (nullptr), kResultOk) << "the host tries again";
		}
		else
			EXPECT_EQ (result, kResultOk);
		EXPECT_EQ (processor->getBusCount (kAudio, kInput), 1);
		EXPECT_EQ (processor->getBusCount (kAudio, kOutput), 1);
		processor->terminate ();
	});
}

class OutOfMemoryInTheEditor : public ::testing::Test
{
protected:
	void SetUp () override
	{
		VSTGUI::setResourceFolder (VELUNE_RESOURCE_DIR);
		ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	}
	void TearDown () override
	{
		EXPECT_TRUE (controller->aboutControllers.empty ());
		controller->terminate ();
	}
	IPtr<InspectableController> controller = owned (new InspectableController);
};

TEST_F (OutOfMemoryInTheEditor, CreateViewAnswersAnEditorOrNull)
{
	forEveryFailingAllocation ([&] (auto failingWhile) {
		IPtr<IPlugView> view = owned (failingWhile ([&] { return controller->createView (ViewType::kEditor); }));
		if (view)
			EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	});
}

TEST_F (OutOfMemoryInTheEditor, SubControllerIsListedExactlyWhenMade)
{
	forEveryFailingAllocation ([&] (auto failingWhile) {
		std::unique_ptr<VSTGUI::IController> panel (failingWhile (
		    [&] { return controller->createSubController ("AboutController", nullptr, nullptr); }));
		EXPECT_EQ (controller->aboutControllers.size (), panel ? 1u : 0u);
	});
}

TEST_F (OutOfMemoryInTheEditor, AttachedAnswersAnErrorAndLeavesNoViews)
{
	IPtr<IPlugView> view = owned (controller->createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	// Without a window to embed in, the best outcome is kResultFalse after the
	// views were built and let go again.
	forEveryFailingAllocation ([&] (auto failingWhile) {
		const tresult result = failingWhile ([&] {
			return view->attached (reinterpret_cast<void*> (0x1234), kPlatformTypeX11EmbedWindowID);
		});
		EXPECT_TRUE (result == kOutOfMemory || result == kResultFalse) << result;
		EXPECT_TRUE (controller->aboutControllers.empty ());
	});
}

TEST (OutOfMemory, FactoryIsNullOrWholeAndCreatesAnInstanceOrNothing)
{
	PFactoryInfo info ("Olvana Soft", "", "", PFactoryInfo::kUnicode);
	CPluginFactory* unmade = nullptr;
	{
		FailingAllocations failing (0);
		unmade = new CPluginFactory (info);
	}
	EXPECT_EQ (unmade, nullptr);
	auto factory = owned (new CPluginFactory (info));
	TUID processorCid {}, controllerCid {};
	kPlugProcessorUID.toTUID (processorCid);
	kPlugControllerUID.toTUID (controllerCid);
	PClassInfo2 processorClass (processorCid, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                            "Olvana Velune", 0, "Fx", nullptr, "1.1.0", "VST 3.7.3");
	PClassInfo2 controllerClass (controllerCid, PClassInfo::kManyInstances,
	                             kVstComponentControllerClass, "Olvana Velune Controller", 0, "",
	                             nullptr, "1.1.0", "VST 3.7.3");
	ASSERT_TRUE (factory->registerClass (&processorClass, PlugProcessor::createInstance));
	ASSERT_TRUE (factory->registerClass (&controllerClass, PlugController::createInstance));

	for (const TUID* cid : {&processorCid, &controllerCid})
		forEveryFailingAllocation ([&] (auto failingWhile) {
			void* object = nullptr;
			const tresult result = failingWhile ([&] {
				return factory->createInstance (reinterpret_cast<FIDString> (*cid), FUnknown::iid, &object);
			});
			if (result == kResultOk)
				static_cast<FUnknown*> (object)->release ();
			else
				EXPECT_EQ (result, kOutOfMemory);
		});
}

TEST (OutOfMemory, ModuleEntryAndFactoryThrowNothing)
{
	const std::string file = velune::hostkit::PluginModule::moduleFileOf (VELUNE_BUNDLE_DIR);
	void* handle = dlopen (file.c_str (), RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE (handle, nullptr) << dlerror ();
	auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
	auto exit = reinterpret_cast<bool (*) ()> (dlsym (handle, "ModuleExit"));
	auto getFactory = reinterpret_cast<GetFactoryProc> (dlsym (handle, "GetPluginFactory"));
	ASSERT_TRUE (entry && exit && getFactory);

	forEveryFailingAllocation ([&] (auto failingWhile) {
		EXPECT_TRUE (failingWhile ([&] { return entry (handle); }));
		IPtr<IPluginFactory> factory = owned (failingWhile ([&] { return getFactory (); }));
		if (factory)
			EXPECT_LE (factory->countClasses (), 2);
		factory = nullptr;
		EXPECT_TRUE (exit ());
	});
	dlclose (handle);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
