#include "testcontroller.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <cstdio>

namespace VeluneTest {

using namespace Steinberg;

namespace {
std::string call (const char* what, Vst::ParamID id)
{
	return std::string (what) + " " + std::to_string (id);
}
} // namespace

tresult PLUGIN_API RecordingHandler::beginEdit (Vst::ParamID id)
{
	calls.push_back (call ("begin", id));
	return kResultOk;
}

tresult PLUGIN_API RecordingHandler::performEdit (Vst::ParamID id, Vst::ParamValue value)
{
	char text[32];
	std::snprintf (text, sizeof (text), " %.2f", value);
	calls.push_back (call ("perform", id) + text);
	return kResultOk;
}

tresult PLUGIN_API RecordingHandler::endEdit (Vst::ParamID id)
{
	calls.push_back (call ("end", id));
	return kResultOk;
}

tresult PLUGIN_API RecordingHandler::restartComponent (int32)
{
	return kResultOk;
}

tresult PLUGIN_API RecordingHandler::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IComponentHandler)
	QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
	*obj = nullptr;
	return kNoInterface;
}

tresult PLUGIN_API TestController::initialize (FUnknown* context)
{
	tresult result = EditController::initialize (context);
	if (result != kResultOk)
		return result;
	parameters.addParameter (STR16 ("Switch"), nullptr, 1, 0., Vst::ParameterInfo::kCanAutomate,
	                         kSwitchId);
	auto gain = new Vst::RangeParameter (STR16 ("Gain"), kGainId, STR16 ("dB"), -36., 12., 0.);
	gain->setPrecision (1);
	parameters.addParameter (gain);
	return kResultOk;
}

VSTGUI::IController* TestController::createSubController (VSTGUI::UTF8StringPtr name,
                                                          const VSTGUI::IUIDescription*,
                                                          VSTGUI::VST3Editor*)
{
	subControllerRequests.push_back (name ? name : "");
	return subControllerFactory ? subControllerFactory (name ? name : "") : nullptr;
}

VSTGUI::CView* TestController::verifyView (VSTGUI::CView* view,
                                           const VSTGUI::UIAttributes& attributes,
                                           const VSTGUI::IUIDescription*, VSTGUI::VST3Editor*)
{
	verifiedViews.push_back (describe (attributes));
	return view;
}

std::string describe (const VSTGUI::UIAttributes& attributes)
{
	auto className = attributes.getAttributeValue ("class");
	std::string text = className ? *className : "?";
	if (auto title = attributes.getAttributeValue ("title"))
		text += " " + *title;
	return text;
}

} // namespace VeluneTest
