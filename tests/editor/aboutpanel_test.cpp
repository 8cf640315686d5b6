// The about panel: the version line follows its button, and the panels live exactly as long
// as the editors that carry them.
#include "plugeditortest.h"

#include "vstgui/lib/controls/cbuttons.h"

#include <fstream>
#include <sstream>

namespace VeluneTest {
namespace {

using namespace VSTGUI;

/** The shipped plug.uidesc, as text. */
std::string shippedDescription ()
{
	std::ifstream in (std::string (VELUNE_RESOURCE_DIR) + "/plug.uidesc");
	std::stringstream text;
	text << in.rdbuf ();
	return text.str ();
}

/** How plug.uidesc starts the about panel's label. */
const std::string kPanelLabel = "<view class=\"CTextLabel\" origin=\"0, 0\" size=\"556, 28\"";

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
	click (*editor, kAboutButtonCentre);
	EXPECT_EQ (label->getText (), versionLine ());
	click (*editor, kAboutButtonCentre);
	EXPECT_EQ (label->getText (), "");
	click (*editor, kAboutButtonCentre);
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

	click (*second, kAboutButtonCentre);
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
	std::string description = shippedDescription ();
	// the panel's button moved ahead of its label, which gets a title
	const std::string& label = kPanelLabel;
	const auto labelAt = description.find (label);
	const auto buttonAt = description.find ("<view class=\"COnOffButton\" origin=\"566, 2\"");
	ASSERT_NE (labelAt, std::string::npos);
	ASSERT_NE (buttonAt, std::string::npos);
	const auto buttonEnd = description.find ("/>", buttonAt) + 2;
	const std::string button = description.substr (buttonAt, buttonEnd - buttonAt);
	description.erase (buttonAt, buttonEnd - buttonAt);
	description.insert (labelAt, button + "\n      ");
	description.replace (description.find (label, labelAt), label.size (), label + " title=\"placeholder\"");

	FixtureFolder resources;
	auto editor = createEditorOn (resources, description);
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	auto panelLabel = aboutLabel (*editor);
	ASSERT_NE (panelLabel, nullptr);
	EXPECT_EQ (panelLabel->getText (), "") << "the label starts empty, not with its title";
	click (*editor, kAboutButtonCentre);
	EXPECT_EQ (panelLabel->getText (), versionLine ());
}

TEST_F (PlugEditorTest, SecondLabelInThePanelTakesOverAndTheEditorClosesCleanly)
{
	std::string description = shippedDescription ();
	// a second label right after the panel's label, inside the panel
	const auto labelAt = description.find (kPanelLabel);
	ASSERT_NE (labelAt, std::string::npos);
	const auto labelEnd = description.find ("/>", labelAt) + 2;
	const std::string secondLabel = description.substr (labelAt, labelEnd - labelAt);
	description.insert (labelEnd, "\n      " + secondLabel);

	FixtureFolder resources;
	auto editor = createEditorOn (resources, description);
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	click (*editor, kAboutButtonCentre);
	std::vector<std::string> texts;
	for (auto label : viewsOfType<VSTGUI::CTextLabel> (*editor))
		if (auto parent = label->getParentView (); parent && parent->getSubController ())
			texts.push_back (label->getText ().getString ());
	ASSERT_EQ (texts.size (), 2u);
	EXPECT_EQ (texts[0], "") << "the replaced label is left alone";
	EXPECT_EQ (texts[1], versionLine ()) << "the last label shows the version line";
	// The earlier label outlives the panel when the editor closes; it must no
	// longer know the panel (AddressSanitizer catches a use after free).
	editor->close ();
	EXPECT_TRUE (controller->aboutControllers.empty ());
}

} // namespace
} // namespace VeluneTest
