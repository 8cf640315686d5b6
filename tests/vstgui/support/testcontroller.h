#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <functional>
#include <string>
#include <vector>

namespace VeluneTest {

/** A component handler that records the edits it receives, e.g. "begin 1", "perform 1 0.85",
    "end 1" (values with two decimals). It lives on the stack: reference counting is a no-op. */
class RecordingHandler : public Steinberg::Vst::IComponentHandler
{
public:
	std::vector<std::string> calls;

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

/** An edit controller with two parameters, "Switch" (tag 0, on/off, default off) and "Gain"
    (tag 1, -36..12 dB, default 0 dB, one decimal), whose editor delegate side hands out
    sub-controllers through `subControllerFactory` and records the views it verifies. */
class TestController : public Steinberg::Vst::EditController, public VSTGUI::VST3EditorDelegate
{
public:
	static constexpr Steinberg::Vst::ParamID kSwitchId = 0;
	static constexpr Steinberg::Vst::ParamID kGainId = 1;

	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;

	std::function<VSTGUI::IController* (const std::string& name)> subControllerFactory;
	std::vector<std::string> subControllerRequests;
	std::vector<std::string> verifiedViews;
	int opened {0};
	int closed {0};

	VSTGUI::IController* createSubController (VSTGUI::UTF8StringPtr name,
	                                          const VSTGUI::IUIDescription* description,
	                                          VSTGUI::VST3Editor* editor) override;
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description,
	                           VSTGUI::VST3Editor* editor) override;
	void didOpen (VSTGUI::VST3Editor*) override { ++opened; }
	void willClose (VSTGUI::VST3Editor*) override { ++closed; }
	/** Called for each size the user picks from the editor's menu. */
	std::function<void (VSTGUI::VST3Editor* editor, double zoom)> onZoomPicked;
	void onZoomChanged (VSTGUI::VST3Editor* editor, double zoom) override
	{
		if (onZoomPicked)
			onZoomPicked (editor, zoom);
	}
};

/** A sub-controller that keeps count of how many of it are alive. */
class CountingController : public VSTGUI::IController
{
public:
	explicit CountingController (int& alive) : alive (alive) { ++alive; }
	~CountingController () override { --alive; }
	void valueChanged (VSTGUI::CControl*) override {}

private:
	int& alive;
};

/** "class" of a view element, followed by " title" when it has a title. */
std::string describe (const VSTGUI::UIAttributes& attributes);

} // namespace VeluneTest
