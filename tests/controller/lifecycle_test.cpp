// Creation, repeated initialisation and the about panel bookkeeping.
#include "controllertesting.h"
#include "plugparams.h"

namespace Steinberg {
namespace Vst {
namespace {

TEST (PlugControllerCreation, AnswersTheEditControllerInterface)
{
	FUnknown* instance = PlugController::createInstance (nullptr);
	ASSERT_NE (instance, nullptr);
	IEditController* editController = nullptr;
	ASSERT_EQ (instance->queryInterface (IEditController::iid,
	                                     reinterpret_cast<void**> (&editController)),
	           kResultOk);
	EXPECT_EQ (static_cast<FUnknown*> (editController), instance);
	EXPECT_EQ (editController->getParameterCount (), 0);  // nothing before initialize
	editController->release ();  // the reference queryInterface added
	instance->release ();
}

TEST_F (ControllerTest, SecondInitializeAddsNothing)
{
	EXPECT_EQ (controller->initialize (&host), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), kNumPlugParams);
}

TEST (PlugControllerLifecycle, RepeatedInitializeWithoutContextAddsNothing)
{
	auto controller = owned (new PlugController);
	EXPECT_EQ (controller->initialize (nullptr), kResultOk);
	EXPECT_EQ (controller->initialize (nullptr), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), kNumPlugParams);
	controller->terminate ();
}

TEST_F (ControllerTest, TerminateDropsParametersAndInitializeAddsThemAgain)
{
	controller->setParamNormalized (kMixId, 0.2);
	controller->terminate ();
	EXPECT_EQ (controller->getParameterCount (), 0);

	ASSERT_EQ (controller->initialize (&host), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), kNumPlugParams);
	EXPECT_EQ (controller->getParamNormalized (kMixId), 0.5);
}

class AboutControllerList : public PlugController
{
public:
	using PlugController::aboutControllers;
};

TEST (PlugControllerAboutPanels, RemoveErasesTheFirstMatchAndKeepsTheOrder)
{
	// The list only stores the pointers, so stand-in addresses are enough here.
	alignas (8) char panels[3] {};
	auto panel = [&] (int i) { return reinterpret_cast<PlugController::AboutController*> (&panels[i]); };

	auto controller = owned (new AboutControllerList);
	for (int i : {0, 1, 2, 1})
		controller->addAboutController (panel (i));
	controller->removeAboutController (panel (1));
	EXPECT_EQ (controller->aboutControllers,
	           (std::vector<PlugController::AboutController*> {panel (0), panel (2), panel (1)}));

	controller->removeAboutController (panel (2));
	controller->removeAboutController (panel (2));  // no longer listed: no change
	EXPECT_EQ (controller->aboutControllers,
	           (std::vector<PlugController::AboutController*> {panel (0), panel (1)}));
}

} // namespace
} // namespace Vst
} // namespace Steinberg
