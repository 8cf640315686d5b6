#pragma once

#include "fixturefolder.h"
#include "testcontroller.h"

#include <gtest/gtest.h>
#include <string>

namespace VeluneTest {

/** The UI description most toolkit tests use (300 x 200):
    - a knob and a parameter display for "Gain" (tag 1), an on/off button for "Switch" (tag 0),
      a knob whose tag (7) names no parameter;
    - a container at (100, 100) with the sub-controller "Panel" holding a label "first", an
      on/off button and a nested container with a label "nested". */
extern const char* const kTestDescription;

// Colours used by kTestDescription and its images.
constexpr uint32_t kBackColor = 0x203040;
constexpr uint32_t kAccentColor = 0xff8000;
constexpr uint32_t kPanelColor = 0x00c000;
constexpr uint32_t kSwitchOffColor = 0x400000;
constexpr uint32_t kSwitchOnColor = 0xff0000;

// The fonts the resource folder gets, from Debian's fonts-dejavu-core.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDejaVuSans = "DejaVuSans.ttf";
constexpr const char* kDejaVuSansBold = "DejaVuSans-Bold.ttf";

/** Writes a UI description and its images into a fresh resource folder, and makes an
    initialised TestController with a RecordingHandler. */
class EditorTest : public ::testing::Test
{
protected:
	EditorTest ();
	~EditorTest () override;

	/** Writes `text` as "test.uidesc" with the images it uses and the two DejaVu fonts. */
	void writeDescription (const std::string& text = kTestDescription);
	/** A new editor on "test.uidesc" with the template "view". */
	Steinberg::IPtr<VSTGUI::VST3Editor> makeEditor ();

	FixtureFolder resources;
	RecordingHandler handler;
	Steinberg::IPtr<TestController> controller;
};

/** The controls of the editor's view tree of type T, in tree order. */
template <typename T>
std::vector<T*> viewsOfType (VSTGUI::VST3Editor& editor)
{
	std::vector<T*> result;
	if (editor.getFrame ())
		editor.getFrame ()->getChildViewsOfType<T> (result, true);
	return result;
}

/** Where `view` lies in its editor. */
VSTGUI::CRect inEditor (const VSTGUI::CView& view);

/** The pixels of the label at `area` (editor coordinates) showing `text`, row by row: the
    editor of plug.uidesc in `resourceFolder` drawn offscreen by the toolkit, on a controller
    of the toolkit's tests. Empty when the editor cannot open. */
std::vector<uint32_t> labelShowing (const std::string& resourceFolder, const std::string& text,
                                    const VSTGUI::CRect& area);

} // namespace VeluneTest
