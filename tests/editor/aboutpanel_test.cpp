// The about panel: the version line follows its button, and the panels live exactly as long
// as the editors that carry them.
#include "plugeditortest.h"

#include "vstgui/lib/controls/cbuttons.h"


namespace VeluneTest {
namespace {

using namespace VSTGUI;

TEST_F (PlugEditorTest, PlatformTextNamesThisBuild)
{
#if defined(__linux__) && defined(__x86_64__)
	EXPECT_EQ (versionLine (), "1.1.0, VST3 x86_64-linux");
#endif
}

TEST_F (PlugEditorTest, VersionLineFollowsTheAboutButton)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	auto label = aboutLabel (*editor);
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "");
	click (*editor, layout.aboutButton ().getCenter ());
	EXPECT_EQ (label->getText (), versionLine ());
	click (*editor, layout.aboutButton ().getCenter ());
	EXPECT_EQ (label->getText (), "");
	click (*editor, layout.aboutButton ().getCenter ());
	EXPECT_EQ (label->getText (), versionLine ());
	EXPECT_TRUE (handler.calls.empty ()) << "the about button edits no parameter";
}

TEST_F (PlugEditorTest, PanelsLiveAsLongAsTheirEditorsViews)
{
	auto first = createEditor ();
	auto second = createEditor ();
	EXPECT_TRUE (controller->aboutControllers.empty ()) << "no panel before the views exist";
	ASSERT_TRUE (first->open ());
	ASSERT_TRUE (second->open ());
	ASSERT_EQ (controller->aboutControllers.size (), 2u);
	EXPECT_NE (controller->aboutControllers[0], controller->aboutControllers[1]);

	click (*second, layout.aboutButton ().getCenter ());
	EXPECT_EQ (aboutLabel (*second)->getText (), versionLine ());
	EXPECT_EQ (aboutLabel (*first)->getText (), "") << "each panel has its own label and button";

	auto secondPanel = controller->aboutControllers[1];
	first->close ();
	EXPECT_EQ (controller->aboutControllers, std::vector<InspectablePlugController::AboutController*> {secondPanel});
	ASSERT_TRUE (first->open ());
	EXPECT_EQ (aboutLabel (*first)->getText (), "") << "a new panel starts with the button off";
	EXPECT_EQ (controller->aboutControllers.size (), 2u);
	first.reset ();
	second.reset ();
	EXPECT_TRUE (controller->aboutControllers.empty ());
}

TEST_F (PlugEditorTest, ButtonVerifiedBeforeTheLabelSetsNoText)
{
	// the panel's button moved ahead of its label, which gets a title
	const std::string description = layout.withAboutButtonFirst ();

	FixtureFolder resources;
	auto editor = createEditorOn (resources, description);
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	auto panelLabel = aboutLabel (*editor);
	ASSERT_NE (panelLabel, nullptr);
	EXPECT_EQ (panelLabel->getText (), "") << "the label starts empty, not with its title";
	click (*editor, layout.aboutButton ().getCenter ());
	EXPECT_EQ (panelLabel->getText (), versionLine ());
}

TEST_F (PlugEditorTest, SecondLabelInThePanelTakesOverAndTheEditorClosesCleanly)
{
	// a second label right after the panel's label, inside the panel
	const std::string description = layout.withSecondAboutLabel ();

	FixtureFolder resources;
	auto editor = createEditorOn (resources, description);
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	click (*editor, layout.aboutButton ().getCenter ());
	ASSERT_NE (aboutLabel (*editor), nullptr);
	const auto panel = aboutLabel (*editor)->getParentView ();
	std::vector<std::string> texts;
	for (auto label : viewsOfType<VSTGUI::CTextLabel> (*editor))
		if (label->getParentView () == panel)
			texts.push_back (label->getText ().getString ());
	ASSERT_EQ (texts.size (), 2u);
	EXPECT_EQ (texts[0], "") << "the replaced label is left alone";
	EXPECT_EQ (texts[1], versionLine ()) << "the last label shows the version line";
	// The earlier label outlives the panel when the editor closes; it must no
	// longer know the panel (AddressSanitizer catches a use after free).
	editor->close ();
	EXPECT_TRUE (controller->aboutControllers.empty ());
}

TEST_F (PlugEditorTest, ValueChangedWithoutAButtonIsIgnored)
{
	std::unique_ptr<IController> panel (controller->createSubController ("AboutController", nullptr, nullptr));
	ASSERT_NE (panel, nullptr);
	panel->valueChanged (nullptr);  // no button verified yet: nothing to read
	COnOffButton stray (CRect (0, 0, 10, 10));
	stray.setValue (1.f);
	panel->valueChanged (&stray);
	panel.reset ();
	EXPECT_TRUE (controller->aboutControllers.empty ());
}

} // namespace
} // namespace VeluneTest
