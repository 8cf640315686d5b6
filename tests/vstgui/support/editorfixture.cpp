#include "editorfixture.h"

#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/vstguiinit.h"

#include <filesystem>

namespace VeluneTest {

const char* const kTestDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps>
    <bitmap name="switch" path="switch.png"/>
    <bitmap name="panel" path="panel.png"/>
  </bitmaps>
  <fonts>
    <font name="label" font-name="DejaVu Sans" size="11" bold="true"/>
  </fonts>
  <colors>
    <color name="back" rgba="#203040ff"/>
    <color name="accent" rgba="#ff8000ff"/>
  </colors>
  <control-tags>
    <control-tag name="Switch" tag="0"/>
    <control-tag name="Gain" tag="1"/>
    <control-tag name="Nothing" tag="7"/>
  </control-tags>
  <template name="view" class="CViewContainer" origin="0, 0" size="300, 200" background-color="back">
    <view class="CKnob" origin="10, 10" size="60, 60" control-tag="Gain" corona-color="accent" corona-line-width="4" handle-color="~ WhiteCColor"/>
    <view class="CParamDisplay" origin="10, 80" size="80, 20" control-tag="Gain" font="label"/>
    <view class="COnOffButton" origin="100, 10" size="40, 20" control-tag="Switch" bitmap="switch"/>
    <view class="CKnob" origin="150, 10" size="40, 40" control-tag="Nothing"/>
    <view class="CViewContainer" origin="100, 100" size="190, 90" sub-controller="Panel" bitmap="panel">
      <view class="CTextLabel" origin="0, 0" size="150, 20" title="first"/>
      <view class="COnOffButton" origin="150, 0" size="40, 20" bitmap="switch"/>
      <view class="CViewContainer" origin="0, 30" size="190, 60" transparent="true">
        <view class="CTextLabel" origin="0, 0" size="100, 20" title="nested"/>
      </view>
    </view>
  </template>
</vstgui-ui-description>
)";

EditorTest::EditorTest () : controller (Steinberg::owned (new TestController))
{
	VSTGUI::setResourceFolder (resources.path ());
	controller->initialize (nullptr);
	controller->setComponentHandler (&handler);
	controller->setKnobMode (Steinberg::Vst::kLinearMode);
}

EditorTest::~EditorTest ()
{
	controller->setComponentHandler (nullptr);
	controller->terminate ();
}

void EditorTest::writeDescription (const std::string& text)
{
	resources.writeText ("test.uidesc", text);
	resources.writeTwoStatePNG ("switch.png", 40, 40, kSwitchOffColor, kSwitchOnColor);
	resources.writePNG ("panel.png", 190, 90, kPanelColor);
	for (const char* font : {kDejaVuSans, kDejaVuSansBold})
		std::filesystem::copy_file (std::string (kSystemFontFolder) + font, resources.file (font),
		                            std::filesystem::copy_options::overwrite_existing);
}

Steinberg::IPtr<VSTGUI::VST3Editor> EditorTest::makeEditor ()
{
	return Steinberg::owned (new VSTGUI::VST3Editor (controller, "view", "test.uidesc"));
}

VSTGUI::CRect inEditor (const VSTGUI::CView& view)
{
	VSTGUI::CRect rect = view.getViewSize ();
	for (auto parent = view.getParentView (); parent && parent->getParentView ();
	     parent = parent->getParentView ())
		rect.offset (parent->getViewSize ().left, parent->getViewSize ().top);
	return rect;
}

std::vector<uint32_t> labelShowing (const std::string& resourceFolder, const std::string& text,
                                    const VSTGUI::CRect& area)
{
	VSTGUI::setResourceFolder (resourceFolder);
	auto testController = Steinberg::owned (new TestController);
	testController->initialize (nullptr);
	auto editor = Steinberg::owned (new VSTGUI::VST3Editor (testController, "view", "plug.uidesc"));
	std::vector<uint32_t> pixels;
	if (editor->open ())
	{
		for (auto label : viewsOfType<VSTGUI::CTextLabel> (*editor))
			if (inEditor (*label) == area)
				label->setText (text.c_str ());
		if (auto image = editor->renderOffscreen ())
			for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
				for (int x = static_cast<int> (area.left); x < area.right; ++x)
					pixels.push_back (image->rgb (x, y));
		editor->close ();
	}
	testController->terminate ();
	return pixels;
}

} // namespace VeluneTest
