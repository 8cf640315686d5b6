// The editor through the gui extension in a real X server (Xvfb), embedded in the test
// host's window and run on the host's timer and descriptor support: no thread or event
// loop of the plug-in's own. Knob drags reach the host as gestures of output events (in
// the next block, or through a flush the plug-in asks for), the host's automation moves
// the controls, the size follows the host's scale with the VST 3 editor's limits and
// shape, and a copy of the module finds its resources beside it wherever it lies.
#include "clapfixture.h"
#include "editorlayout.h"
#include "scopedenvironment.h"
#include "support/editorfixture.h"
#include "support/fixturefolder.h"
#include "support/x11testhost.h"

#include "plugparams.h"

#include <cmath>
#include <filesystem>
#include <set>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg::Vst;
using VeluneTest::EditorLayout;
using VeluneTest::X11TestHost;
using VeluneTest::XvfbServer;
using VSTGUI::CPoint;
using VSTGUI::CRect;

/** The threads of this process. */
size_t threadCount ()
{
	return static_cast<size_t> (std::distance (fs::directory_iterator ("/proc/self/task"), fs::directory_iterator ()));
}

class ClapEditor : public ClapModuleTest
{
protected:
	void SetUp () override
	{
		ClapModuleTest::SetUp ();
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		window = std::make_unique<X11TestHost> ();
		host.onResize = [this] (uint32_t width, uint32_t height) {
			window->resizeParent (static_cast<int> (width), static_cast<int> (height));
		};
		instance = std::make_unique<ClapInstance> (*module, host);
		ASSERT_TRUE (instance->isReady ());
		gui = instance->extension<clap::PluginGui> (clap::kExtGui);
		ASSERT_NE (gui, nullptr);
	}
	void TearDown () override
	{
		instance.reset ();
		window.reset ();
	}

	/** Opens the editor in the host's window, shown. */
	void open ()
	{
		ASSERT_TRUE (gui->create (plugin (), clap::kWindowApiX11, false));
		clap::Window parent {clap::kWindowApiX11, {}};
		parent.x11 = window->getParent ();
		ASSERT_TRUE (gui->setParent (plugin (), &parent));
		ASSERT_TRUE (gui->show (plugin ()));
		ASSERT_EQ (window->children ().size (), 1u);
		editorWindow = window->children ()[0];
		ASSERT_TRUE (host.runUntil ([&] { return drawn (); })) << "drawn by the editor, not blank";
	}
	bool drawn ()
	{
		int width = 0, height = 0;
		auto pixels = window->capture (editorWindow, width, height);
		return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
	}
	std::vector<uint32_t> pixelsOf (const CRect& area)
	{
		return window->captureArea (editorWindow, static_cast<int> (area.left), static_cast<int> (area.top),
		                            static_cast<int> (area.right), static_cast<int> (area.bottom));
	}
	/** Drags Mix up by a fifth of its range, as a user does, the host's loop running. */
	void dragMix ()
	{
		const CPoint knob = layout.control ("CKnob", "Mix").getCenter ();
		window->moveTo (editorWindow, static_cast<int> (knob.x), static_cast<int> (knob.y));
		window->pressButton (1);
		host.runFor (40);
		window->moveTo (editorWindow, static_cast<int> (knob.x), static_cast<int> (knob.y) - 40);
		host.runFor (40);
		window->releaseButton (1);
	}
	/** The events of one gesture on `id`: its begin, its values, its end, all at the
	    block's start. */
	void expectGesture (const std::vector<OutputEvent>& events, ParamID id)
	{
		ASSERT_GE (events.size (), 3u);
		EXPECT_EQ (events.front ().type, clap::kEventParamGestureBegin);
		EXPECT_EQ (events.back ().type, clap::kEventParamGestureEnd);
		for (const OutputEvent& event : events)
		{
			EXPECT_EQ (event.id, id);
			EXPECT_EQ (event.time, 0u);
		}
		for (size_t index = 1; index + 1 < events.size (); ++index)
			EXPECT_EQ (events[index].type, clap::kEventParamValue);
	}
	const clap::Plugin* plugin () const { return instance->plugin (); }

	EditorLayout layout {(fs::path (VELUNE_CLAP_FILE).parent_path () / "Resources" / "plug.uidesc").string ()};
	/** The user's configuration folder, where the editor keeps its size: a fresh one. */
	VeluneTest::FixtureFolder configHome;
	ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> window;
	ClapTestHost host;
	std::unique_ptr<ClapInstance> instance;
	const clap::PluginGui* gui = nullptr;
	xcb_window_t editorWindow = 0;
};

TEST_F (ClapEditor, OpensEmbeddedAndRunsOnTheHostsTimerAndDescriptorOnly)
{
	EXPECT_TRUE (gui->isApiSupported (plugin (), clap::kWindowApiX11, false));
	EXPECT_FALSE (gui->isApiSupported (plugin (), clap::kWindowApiX11, true)) << "no floating window";
	EXPECT_FALSE (gui->isApiSupported (plugin (), clap::kWindowApiWin32, false));
	const char* api = nullptr;
	bool floating = true;
	ASSERT_TRUE (gui->getPreferredApi (plugin (), &api, &floating));
	EXPECT_STREQ (api, clap::kWindowApiX11);
	EXPECT_FALSE (floating);

	const size_t threads = threadCount ();
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE (round == 0 ? "first opening" : "opened again");
		ASSERT_NO_FATAL_FAILURE (open ());
		EXPECT_EQ (host.timerCount (), 1u);
		EXPECT_EQ (host.fdCount (), 1u);
		EXPECT_LE (host.timerPeriods ().at (0), 33u) << "30 frames a second at least";
		uint32_t width = 0, height = 0;
		ASSERT_TRUE (gui->getSize (plugin (), &width, &height));
		EXPECT_EQ (CPoint (width, height), layout.editorSize ());
		EXPECT_EQ (window->sizeOf (editorWindow).getWidth (), static_cast<int> (width));
		host.runFor (100);
		EXPECT_EQ (threadCount (), threads) << "no thread of the editor's own";
		EXPECT_TRUE (gui->hide (plugin ()));
		EXPECT_TRUE (gui->show (plugin ()));
		gui->destroy (plugin ());
		EXPECT_EQ (host.timerCount (), 0u);
		EXPECT_EQ (host.fdCount (), 0u);
		EXPECT_TRUE (window->runUntil ([&] { return window->children ().empty (); })) << "the window is gone";
	}
	EXPECT_TRUE (host.threadViolations ().empty ()) << host.threadViolations ().front ();
}

TEST_F (ClapEditor, RefusesAHostWithoutTimersOrDescriptors)
{
	for (bool timers : {false, true})
	{
		ClapTestHost::Offer offer;
		offer.timerSupport = timers;
		offer.posixFdSupport = !timers;
		ClapTestHost plainHost (offer);
		ClapInstance plain (*module, plainHost);
		ASSERT_TRUE (plain.isReady ());
		const auto* plainGui = plain.extension<clap::PluginGui> (clap::kExtGui);
		EXPECT_FALSE (plainGui->create (plain.plugin (), clap::kWindowApiX11, false));
	}
}

TEST_F (ClapEditor, AKnobDragReachesTheHostAsOneGestureInTheNextBlock)
{
	ASSERT_TRUE (instance->activate (48000.0, 256));
	ASSERT_TRUE (instance->startProcessing ());
	ASSERT_NO_FATAL_FAILURE (open ());
	dragMix ();
	ClapBuffers<float> buffers (256);
	InputEventList none;
	OutputEventList sent;
	ASSERT_TRUE (host.runUntil ([&] {
		instance->process (buffers, 256, none, sent);
		return !sent.events.empty () && sent.events.back ().type == clap::kEventParamGestureEnd;
	}));
	expectGesture (sent.events, kMixId);
	EXPECT_NEAR (sent.events[sent.events.size () - 2].value, 0.7, 1e-6) << "40 pixels are a fifth of the range";
	EXPECT_EQ (instance->value (kMixId), sent.events[sent.events.size () - 2].value);
	EXPECT_EQ (host.flushRequests, 0) << "processing: the next block takes the edits";

	// the processor has it too
	const std::string saved = instance->saveState ();
	ClapTestHost otherHost;
	ClapInstance other (*module, otherHost);
	ASSERT_TRUE (other.loadState (saved));
	EXPECT_EQ (other.value (kMixId), instance->value (kMixId));
	gui->destroy (plugin ());
	EXPECT_TRUE (host.threadViolations ().empty ()) << host.threadViolations ().front ();
}

TEST_F (ClapEditor, EditsWhileNotProcessingAskTheHostForAFlush)
{
	for (bool active : {false, true})
	{
		SCOPED_TRACE (active ? "active, not processing" : "not active");
		host.flushRequests = 0;
		if (active)
			ASSERT_TRUE (instance->activate (48000.0, 256));
		ASSERT_NO_FATAL_FAILURE (open ());
		dragMix ();
		EXPECT_TRUE (host.runUntil ([&] { return host.flushRequests > 0; }));
		InputEventList none;
		OutputEventList sent;
		ASSERT_TRUE (host.runUntil ([&] {
			instance->flush (none, sent);
			return !sent.events.empty () && sent.events.back ().type == clap::kEventParamGestureEnd;
		}));
		expectGesture (sent.events, kMixId);
		ClapTestHost otherHost;
		ClapInstance other (*module, otherHost);
		ASSERT_TRUE (other.loadState (instance->saveState ()));
		EXPECT_EQ (other.value (kMixId), sent.events[sent.events.size () - 2].value) << "in the processor";
		gui->destroy (plugin ());
		// back to the middle for the next round
		InputEventList reset;
		reset.addValue (0, kMixId, 0.5);
		instance->flush (reset, sent);
	}
	EXPECT_TRUE (host.threadViolations ().empty ()) << host.threadViolations ().front ();
}

TEST_F (ClapEditor, TheHostsAutomationMovesTheControls)
{
	ASSERT_TRUE (instance->activate (48000.0, 256));
	ASSERT_TRUE (instance->startProcessing ());
	ASSERT_NO_FATAL_FAILURE (open ());
	const CRect level = layout.control ("CParamDisplay", "Level");
	const auto before = pixelsOf (level);
	ClapBuffers<float> buffers (256);
	InputEventList automation;
	automation.addValue (100, kLevelId, 0.0);
	OutputEventList sent;
	ASSERT_EQ (instance->process (buffers, 256, automation, sent), clap::kProcessContinue);
	EXPECT_TRUE (host.runUntil ([&] { return pixelsOf (level) != before; })) << "-36 dB shows";
	EXPECT_TRUE (sent.events.empty ()) << "the host's own change is not sent back";
	gui->destroy (plugin ());
}

TEST_F (ClapEditor, TheAboutPanelNamesTheFormat)
{
	const CRect label = layout.aboutLabel ();
	const std::string resources = (fs::path (VELUNE_CLAP_FILE).parent_path () / "Resources").string ();
	const std::vector<uint32_t> expected = VeluneTest::labelShowing (resources, "1.1.0, CLAP x86_64-linux", label);
	ASSERT_FALSE (expected.empty ());
	ASSERT_NE (expected, VeluneTest::labelShowing (resources, "1.1.0, VST3 x86_64-linux", label)) << "the text shows";
	ASSERT_NO_FATAL_FAILURE (open ());
	const CPoint button = layout.aboutButton ().getCenter ();
	window->moveTo (editorWindow, static_cast<int> (button.x), static_cast<int> (button.y));
	window->pressButton (1);
	window->releaseButton (1);
	EXPECT_TRUE (host.runUntil ([&] { return pixelsOf (label) == expected; }))
	    << "the version line reads \"1.1.0, CLAP x86_64-linux\"";
	gui->destroy (plugin ());
}

TEST_F (ClapEditor, ItsSizeFollowsTheHostsScaleWithinTheEditorsLimitsAndShape)
{
	ASSERT_TRUE (gui->create (plugin (), clap::kWindowApiX11, false));
	EXPECT_TRUE (gui->canResize (plugin ()));
	clap::GuiResizeHints hints {};
	ASSERT_TRUE (gui->getResizeHints (plugin (), &hints));
	EXPECT_TRUE (hints.canResizeHorizontally && hints.canResizeVertically && hints.preserveAspectRatio);
	EXPECT_EQ (CPoint (hints.aspectRatioWidth, hints.aspectRatioHeight), layout.editorSize ());

	ASSERT_TRUE (gui->setScale (plugin (), 2.0));
	uint32_t width = 0, height = 0;
	ASSERT_TRUE (gui->getSize (plugin (), &width, &height));
	EXPECT_EQ (CPoint (width, height), CPoint (layout.editorSize ().x * 2, layout.editorSize ().y * 2));
	EXPECT_FALSE (gui->setScale (plugin (), std::nan ("")));

	struct Case
	{
		uint32_t proposedWidth, proposedHeight;
		uint32_t width, height;
	};
	const Case cases[] = {{100, 100, 320, 246},      // below 50 %: the smallest size
	                      {5000, 5000, 1920, 1476},  // above 300 %: the largest
	                      {1000, 2000, 1000, 769}};  // the shape kept, within the proposal's width
	for (const Case& test : cases)
	{
		width = test.proposedWidth;
		height = test.proposedHeight;
		ASSERT_TRUE (gui->adjustSize (plugin (), &width, &height));
		EXPECT_EQ (CPoint (width, height), CPoint (test.width, test.height))
		    << test.proposedWidth << " x " << test.proposedHeight;
	}

	clap::Window parent {clap::kWindowApiX11, {}};
	parent.x11 = window->getParent ();
	window->resizeParent (1280, 984);
	ASSERT_TRUE (gui->setParent (plugin (), &parent));
	ASSERT_TRUE (gui->show (plugin ()));
	editorWindow = window->children ().at (0);
	EXPECT_EQ (window->sizeOf (editorWindow).getWidth (), 1280);

	// a new scale while open: the editor asks the host for its new size
	ASSERT_TRUE (gui->setScale (plugin (), 1.0));
	ASSERT_FALSE (host.resizeRequests.empty ());
	EXPECT_EQ (host.resizeRequests.back (), std::make_pair (640u, 492u));
	EXPECT_TRUE (window->runUntil ([&] { return window->sizeOf (editorWindow).getWidth () == 640; }));

	// the host sizes the window
	ASSERT_TRUE (gui->setSize (plugin (), 960, 738));
	EXPECT_TRUE (window->runUntil ([&] { return window->sizeOf (editorWindow).getWidth () == 960; }));
	EXPECT_EQ (window->sizeOf (editorWindow).getHeight (), 738);
	gui->destroy (plugin ());
	EXPECT_TRUE (host.threadViolations ().empty ()) << host.threadViolations ().front ();
}

TEST_F (ClapEditor, ACopyOfTheModuleFindsItsResourcesBesideIt)
{
	VeluneTest::FixtureFolder folder;
	const fs::path place = fs::path (folder.path ()) / fs::u8path ("Velune Plug-ins \xC3\x96l \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC");
	fs::create_directories (place);
	fs::copy (fs::path (VELUNE_CLAP_FILE).parent_path (), place / "Olvana_Velune", fs::copy_options::recursive);
	const fs::path copy = place / "Olvana_Velune" / "Olvana_Velune.clap";
	for (bool withResources : {true, false})
	{
		SCOPED_TRACE (withResources ? "with its resources" : "without them");
		if (!withResources)
			fs::remove_all (place / "Olvana_Velune" / "Resources");
		std::string error;
		auto copied = ClapModule::load (copy, error);
		ASSERT_TRUE (copied) << error;
		ClapTestHost copyHost;
		ClapInstance plugin (*copied, copyHost);
		ASSERT_TRUE (plugin.isReady ());
		const auto* copyGui = plugin.extension<clap::PluginGui> (clap::kExtGui);
		ASSERT_TRUE (copyGui->create (plugin.plugin (), clap::kWindowApiX11, false));
		clap::Window parent {clap::kWindowApiX11, {}};
		parent.x11 = window->getParent ();
		EXPECT_EQ (copyGui->setParent (plugin.plugin (), &parent), withResources)
		    << "the editor opens with its description, and only then";
		copyGui->destroy (plugin.plugin ());
		// the plug-in itself needs no resources
		ASSERT_TRUE (plugin.activate (48000.0, 64));
		ASSERT_TRUE (plugin.startProcessing ());
		ClapBuffers<float> buffers (64);
		InputEventList none;
		OutputEventList sent;
		EXPECT_EQ (plugin.process (buffers, 64, none, sent), clap::kProcessContinue);
	}
}

} // namespace
} // namespace testing
} // namespace velune
