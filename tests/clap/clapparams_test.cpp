// The parameters as a CLAP host sees them: the VST 3 controller's seven parameters with
// their ids, names and defaults, values 0 to 1 (the VST 3 normalized values), Bypass as
// the host's stepped bypass, and exactly the VST 3 plug-in's display and typed texts.
#include "clapfixture.h"

#include "plugparams.h"
#include "vstgui/plugin-bindings/vst3strings.h"

#include <cmath>
#include <limits>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

class ClapParameters : public ClapModuleTest
{
protected:
	void SetUp () override
	{
		ClapModuleTest::SetUp ();
		ASSERT_TRUE (instance.isReady ());
		params = instance.extension<clap::PluginParams> (clap::kExtParams);
		ASSERT_NE (params, nullptr);
	}
	/** The VST 3 controller's display text of `value` with the units after it. */
	std::string vst3Text (ParamID id, double value)
	{
		String128 text {};
		EXPECT_EQ (vst3->controller ()->getParamStringByValue (id, value, text), kResultOk);
		ParameterInfo info {};
		vst3->controller ()->getParameterInfo (static_cast<int32> (id), info);
		const std::string units = VSTGUI::toUTF8 (info.units);
		return VSTGUI::toUTF8 (text) + (units.empty () ? "" : " " + units);
	}

	ClapTestHost host;
	ClapInstance instance {*module, host};
	const clap::PluginParams* params = nullptr;
	Vst3Plugin vst3;
};

TEST_F (ClapParameters, AreTheVst3ParametersWithTheHostsBypass)
{
	ASSERT_EQ (params->count (instance.plugin ()), static_cast<uint32_t> (kNumPlugParams));
	for (uint32_t index = 0; index < kNumPlugParams; ++index)
	{
		clap::ParamInfo info {};
		ASSERT_TRUE (params->getInfo (instance.plugin (), index, &info));
		ParameterInfo vst3Info {};
		ASSERT_EQ (vst3->controller ()->getParameterInfo (static_cast<int32> (index), vst3Info), kResultOk);
		SCOPED_TRACE (info.name);
		EXPECT_EQ (info.id, vst3Info.id);
		EXPECT_EQ (info.name, VSTGUI::toUTF8 (vst3Info.title));
		EXPECT_STREQ (info.module, "");
		EXPECT_EQ (info.minValue, 0.0);
		EXPECT_EQ (info.maxValue, 1.0);
		EXPECT_EQ (info.defaultValue, vst3Info.defaultNormalizedValue);
		EXPECT_EQ (info.defaultValue, kPlugParams[info.id].defaultNormalized) << "what a new processor holds";
		EXPECT_EQ (instance.value (info.id), info.defaultValue);
		const uint32_t expectedFlags = info.id == kBypassId
		                                   ? clap::kParamIsAutomatable | clap::kParamIsStepped | clap::kParamIsBypass
		                                   : clap::kParamIsAutomatable;
		EXPECT_EQ (info.flags, expectedFlags);
	}
	clap::ParamInfo info {};
	EXPECT_FALSE (params->getInfo (instance.plugin (), kNumPlugParams, &info));
	double value = 0.0;
	EXPECT_FALSE (params->getValue (instance.plugin (), kNumPlugParams, &value));
}

TEST_F (ClapParameters, ShowTheVst3DisplayTextsWithTheirUnits)
{
	struct Case
	{
		ParamID id;
		double value;
		const char* text;
	};
	const Case cases[] = {
	    {kBypassId, 0.0, "Off"},      {kBypassId, 1.0, "On"},
	    {kLevelId, 0.75, "0.00 dB"},  {kLevelId, 0.0, "-36.00 dB"},
	    {kMixId, 0.5, "50 %"},        {kPredelayId, 0.542562, "20.0 ms"},
	    {kRvbTimeId, 0.7, "0.90 s"},  {kDiffusionId, 1.0, "100 %"},
	    {kLPCutId, 0.664386, "5000 Hz"}, {kLPCutId, 1.0, "16000 Hz"},
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE (test.text);
		EXPECT_EQ (instance.valueText (test.id, test.value), test.text);
		EXPECT_EQ (instance.valueText (test.id, test.value), vst3Text (test.id, test.value));
	}
	// a stepped value is what its integer part says; beyond the range, the range's end
	EXPECT_EQ (instance.valueText (kBypassId, 0.7), "Off");
	EXPECT_EQ (instance.valueText (kMixId, 1.5), "100 %");
	EXPECT_EQ (instance.valueText (kMixId, std::numeric_limits<double>::quiet_NaN ()), "(refused)");
	EXPECT_EQ (instance.valueText (kNumPlugParams, 0.5), "(refused)");

	char small[5] = {};
	ASSERT_TRUE (params->valueToText (instance.plugin (), kLevelId, 0.0, small, sizeof small));
	EXPECT_STREQ (small, "-36.") << "cut to the host's room";
	EXPECT_FALSE (params->valueToText (instance.plugin (), kLevelId, 0.0, small, 0));
}

TEST_F (ClapParameters, TakeTheTextsTheVst3ControllerTakes)
{
	struct Case
	{
		ParamID id;
		const char* text;
	};
	const Case taken[] = {{kMixId, "70"},         {kMixId, "70 %"},       {kLevelId, "-6"},
	                      {kLevelId, "99"},       {kPredelayId, "40 ms"}, {kRvbTimeId, "0.9"},
	                      {kLPCutId, "2828"},     {kBypassId, "On"},      {kBypassId, "Off"},
	                      {kBypassId, "1"},       {kDiffusionId, " 25"}};
	for (const Case& test : taken)
	{
		SCOPED_TRACE (test.text);
		double value = -1.0;
		ASSERT_TRUE (params->textToValue (instance.plugin (), test.id, test.text, &value));
		String128 typed {};
		VSTGUI::toString128 (test.text, typed);
		ParamValue expected = -2.0;
		ASSERT_EQ (vst3->controller ()->getParamValueByString (test.id, typed, expected), kResultOk);
		EXPECT_EQ (value, expected);
	}
	for (const char* refused : {"nan", "inf", "loud", ""})
	{
		SCOPED_TRACE (refused);
		double value = 0.0;
		EXPECT_FALSE (params->textToValue (instance.plugin (), kMixId, refused, &value));
	}
	double value = 0.0;
	EXPECT_FALSE (params->textToValue (instance.plugin (), kNumPlugParams, "1", &value));
	EXPECT_FALSE (params->textToValue (instance.plugin (), kMixId, nullptr, &value));
}

} // namespace
} // namespace testing
} // namespace velune
