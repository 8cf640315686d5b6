// Reading UI descriptions: what makes the editor fail to open, and what a good one yields.
#include "support/editorfixture.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/uidescription/uidescription.h"

#include <filesystem>

namespace VeluneTest {
namespace {

using namespace VSTGUI;

// Replaces the first occurrence of from; if from is missing, the check records a non-fatal failure
// and the text comes back unchanged, so a case whose anchor no longer appears in kTestDescription
// shows up as a failure.
std::string replaced (std::string text, const std::string& from, const std::string& to)
{
	auto at = text.find (from);
	EXPECT_NE (at, std::string::npos) << from;
	return at == std::string::npos ? text : text.replace (at, from.size (), to);
}

// breakIt gets the fixture folder after the good description has been written and damages exactly
// one thing in it.
struct BrokenCase
{
	const char* name;
	std::function<void (FixtureFolder&)> breakIt;
};

// Makes gtest print a failing parameter by its name rather than as the raw bytes of the
// std::function.
void PrintTo (const BrokenCase& brokenCase, std::ostream* out)
{
	*out << brokenCase.name;
}

class BrokenDescriptionTest : public EditorTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P (BrokenDescriptionTest, EditorFailsToOpenAndLeavesNothingBehind)
{
	// The order matters: the working files are written first and then broken, so each case differs
	// from a good setup by a single fault.
	writeDescription ();
	GetParam ().breakIt (resources);
	int panels = 0;
	// Each sub-controller made during the build is a CountingController given panels by reference;
	// the check at the end expects panels back at 0.
	controller->subControllerFactory = [&] (const std::string&) {
		return new CountingController (panels);
	};
	auto editor = makeEditor ();
	EXPECT_FALSE (editor->open ());
	EXPECT_FALSE (editor->isOpen ());
	// After the failed open, attaching, rendering and removing must all report failure too, and
	// the description must keep a non-empty error text.
	EXPECT_EQ (editor->attached (reinterpret_cast<void*> (0x1234), Steinberg::kPlatformTypeX11EmbedWindowID),
	           Steinberg::kResultFalse);
	EXPECT_EQ (editor->renderOffscreen (), nullptr);
	EXPECT_FALSE (editor->getUIDescription ().getError ().empty ());
	EXPECT_EQ (panels, 0) << "a sub-controller of a failed build must be deleted";
	EXPECT_EQ (editor->removed (), Steinberg::kResultFalse);
}

// Each row breaks one thing: a file removed, the XML cut or emptied, an image unreadable, a name
// that refers to nothing, or a value that cannot be parsed.
const BrokenCase kBrokenCases[] = {
    {"MissingFile", [] (FixtureFolder& f) { std::filesystem::remove (f.file ("test.uidesc")); }},
    {"MalformedXml",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "</template>", "")); }},
    {"EmptyFile", [] (FixtureFolder& f) { f.writeText ("test.uidesc", ""); }},
    {"WrongRoot",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", "<vstgui-description><template name=\"view\"/></vstgui-description>"); }},
    {"MissingImage", [] (FixtureFolder& f) { std::filesystem::remove (f.file ("panel.png")); }},
    {"CorruptImage", [] (FixtureFolder& f) { f.writeText ("switch.png", "\x89PNG\r\n\x1a\nnot really"); }},
    {"NoSuchTemplate",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "name=\"view\"", "name=\"other\"")); }},
    {"UnknownViewClass",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "class=\"CTextLabel\"", "class=\"CFancyLabel\"")); }},
    {"UnreadableSize",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "size=\"60, 60\"", "size=\"sixty\"")); }},
    {"UnknownBitmapName",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "bitmap=\"panel\"", "bitmap=\"nope\"")); }},
    {"UnknownColorName",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "background-color=\"back\"", "background-color=\"nope\"")); }},
    {"UnknownControlTag",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "control-tag=\"Nothing\"", "control-tag=\"Nope\"")); }},
    {"UnknownEnvelopeColor",
     [] (FixtureFolder& f) {
	     // The knob's opening tag serves as an anchor: a CEnvelopeDisplay with an unknown curve
	     // colour is put in front of it, so the template gains one bad view.
	     f.writeText ("test.uidesc", replaced (kTestDescription, "<view class=\"CKnob\" origin=\"150, 10\"",
	                                           "<view class=\"CEnvelopeDisplay\" origin=\"0, 0\" size=\"9, 9\" "
	                                           "curve-color=\"nope\"/><view class=\"CKnob\" origin=\"150, 10\""));
     }},
    {"MalformedColor",
     [] (FixtureFolder& f) { f.writeText ("test.uidesc", replaced (kTestDescription, "#203040ff", "#20304")); }},
    {"MalformedColorStop",
     [] (FixtureFolder& f) {
	     // A gradients section is put in front of control-tags; its one stop has "#ff", too short
	     // to be a colour.
	     f.writeText ("test.uidesc", replaced (kTestDescription, "<control-tags>",
	                                           "<gradients><gradient name=\"g\"><color-stop rgba=\"#ff\" "
	                                           "start=\"0\"/></gradient></gradients><control-tags>"));
     }},
    {"GradientWithoutStops",
     [] (FixtureFolder& f) {
	     // This gradient has a name but no color-stop at all.
	     f.writeText ("test.uidesc", replaced (kTestDescription, "<control-tags>",
	                                           "<gradients><gradient name=\"g\"/></gradients><control-tags>"));
     }},
    {"UnknownGradientName",
     [] (FixtureFolder& f) {
	     f.writeText ("test.uidesc", replaced (kTestDescription, "<view class=\"CKnob\" origin=\"150, 10\"",
	                                           "<view class=\"CGradientView\" origin=\"0, 0\" size=\"9, 9\" "
	                                           "gradient=\"nope\"/><view class=\"CKnob\" origin=\"150, 10\""));
     }},
    {"UnknownGradientStyle",
     [] (FixtureFolder& f) {
	     f.writeText ("test.uidesc", replaced (kTestDescription, "<view class=\"CKnob\" origin=\"150, 10\"",
	                                           "<view class=\"CGradientView\" origin=\"0, 0\" size=\"9, 9\" "
	                                           "gradient-style=\"conic\"/><view class=\"CKnob\" origin=\"150, 10\""));
     }},
    // a sharper variant must have the bitmap's size times its factor
    {"VariantOfTheWrongSize", [] (FixtureFolder& f) { f.writePNG ("panel#2x.png", 190, 90, kPanelColor); }},
    {"VariantNoPNG", [] (FixtureFolder& f) { f.writeText ("switch#3x.png", "not a picture"); }},
};

// The case names are already letters only, so they serve as test names as they stand.
INSTANTIATE_TEST_SUITE_P (Cases, BrokenDescriptionTest, ::testing::ValuesIn (kBrokenCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EditorTest, GoodDescriptionGivesTemplateSizeAndViews)
{
	writeDescription ();
	auto editor = makeEditor ();
	Steinberg::ViewRect rect;
	// The size comes from the template's 300 by 200 and can be read before the editor is opened.
	ASSERT_EQ (editor->getSize (&rect), Steinberg::kResultTrue);
	EXPECT_EQ (rect.getWidth (), 300);
	EXPECT_EQ (rect.getHeight (), 200);
	EXPECT_EQ (editor->canResize (), Steinberg::kResultTrue);

	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	// A second open on an editor that is already open must still report success.
	EXPECT_TRUE (editor->open ()) << "opening an open editor is harmless";
	auto knobs = viewsOfType<CKnob> (*editor);
	ASSERT_EQ (knobs.size (), 2u);
	EXPECT_EQ (knobs[0]->getViewSize (), CRect (10, 10, 70, 70));
	EXPECT_EQ (knobs[0]->getTag (), 1);
	EXPECT_EQ (knobs[1]->getTag (), 7);
	auto labels = viewsOfType<CTextLabel> (*editor);
	ASSERT_EQ (labels.size (), 2u);
	EXPECT_EQ (labels[0]->getText (), "first");
	EXPECT_EQ (labels[1]->getText (), "nested");
	// The nested label's grandparent is a container spanning 100,100 to 290,190.
	EXPECT_EQ (labels[1]->getParentView ()->getParentView ()->getViewSize (), CRect (100, 100, 290, 190));
}

TEST_F (EditorTest, FontsComeFromTheFontFilesBesideTheDescription)
{
	writeDescription ();
	UIDescription description ("test.uidesc");
	ASSERT_TRUE (description.parse ());
	CFontDesc label, normal, unshipped;
	ASSERT_TRUE (description.getFont ("label", label));
	EXPECT_EQ (label.getName (), "DejaVu Sans");
	EXPECT_EQ (label.getSize (), 11.);
	EXPECT_EQ (label.getStyle (), kBoldFace);
	// A standard font is looked up by its name with the "~ " prefix.
	ASSERT_TRUE (description.getFont ("~ NormalFont", normal));
	EXPECT_EQ (normal.getSize (), 12.);
	EXPECT_NE (label.getPlatformFont (), nullptr);
	EXPECT_NE (normal.getPlatformFont (), nullptr);
	// The bold label and the regular normal font must come from different font files.
	EXPECT_NE (label.getPlatformFont (), normal.getPlatformFont ()) << "bold and regular files";
	EXPECT_FALSE (description.getFont ("no such font", normal));

	// A copy of the description names a family with no file in the folder; its label must still
	// get a platform font, the same one as the shipped bold face.
	resources.writeText ("other.uidesc", replaced (kTestDescription, "font-name=\"DejaVu Sans\"",
	                                               "font-name=\"Unshipped Sans\""));
	UIDescription other ("other.uidesc");
	ASSERT_TRUE (other.parse ());
	ASSERT_TRUE (other.getFont ("label", unshipped));
	EXPECT_EQ (unshipped.getPlatformFont (), label.getPlatformFont ())
	    << "a family the folder lacks is drawn with a shipped font of the same style";

	// With both font files gone, getFont still succeeds, but no platform font is attached.
	std::filesystem::remove (resources.file (kDejaVuSans));
	std::filesystem::remove (resources.file (kDejaVuSansBold));
	UIDescription withoutFonts ("test.uidesc");
	ASSERT_TRUE (withoutFonts.parse ());
	ASSERT_TRUE (withoutFonts.getFont ("label", label));
	EXPECT_EQ (label.getPlatformFont (), nullptr) << "cairo then picks a font by name";
}

TEST_F (EditorTest, ColorsResolveByNameStandardNameAndLiteral)
{
	writeDescription ();
	UIDescription description ("test.uidesc");
	ASSERT_TRUE (description.parse ());
	CColor color;
	ASSERT_TRUE (description.getColor ("accent", color));
	EXPECT_EQ (color, CColor (0xff, 0x80, 0x00));
	// Standard colours use the "~ " prefix, as fonts do.
	ASSERT_TRUE (description.getColor ("~ WhiteCColor", color));
	EXPECT_EQ (color, kWhiteCColor);
	ASSERT_TRUE (description.getColor ("#01020380", color));
	// An eight-digit literal reads as #rrggbbaa: "#01020380" gives red 1, green 2, blue 3, alpha
	// 0x80.
	EXPECT_EQ (color, CColor (1, 2, 3, 0x80));
	// Four hex digits form no valid literal, and an unknown name fails as well.
	EXPECT_FALSE (description.getColor ("#0102", color));
	EXPECT_FALSE (description.getColor ("nope", color));
}

TEST_F (EditorTest, AbsoluteDescriptionPathIgnoresTheResourceFolder)
{
	writeDescription ();
	UIDescription description (resources.file ("test.uidesc").c_str ());
	// The resource folder is changed only after construction; parse must still find panel.png next
	// to the description, through its absolute path.
	VSTGUI::setResourceFolder ("/nonexistent");
	EXPECT_TRUE (description.parse ()) << description.getError ();
	ASSERT_NE (description.getBitmap ("panel"), nullptr);
	EXPECT_EQ (description.getBitmap ("panel")->getWidth (), 190.);
}

} // namespace
} // namespace VeluneTest
