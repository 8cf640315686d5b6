// The bundle's Contents/Resources/moduleinfo.json, which hosts read instead of loading the
// module: it describes exactly what the loaded module's factory answers, in the SDK's
// format.
#include "bundlepaths.h"
#include "moduleinfojson.h"
#include "plugversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using moduleinfo::ModuleInfo;
using moduleinfo::moduleInfoJson;

TEST (ModuleInfo, DescribesWhatTheLoadedFactoryAnswers)
{
	const fs::path file = fs::path (bundlePath ()) / "Contents" / "Resources" / "moduleinfo.json";
	std::ifstream stream (file, std::ios::binary);
	ASSERT_TRUE (stream) << file;
	const std::string text {std::istreambuf_iterator<char> (stream), {}};

	std::string error;
	auto module = hostkit::PluginModule::load (bundlePath (), error);
	ASSERT_TRUE (module) << error;
	FUnknownPtr<IPluginFactory2> factory (module->factory ());
	ASSERT_TRUE (factory);
	ModuleInfo loaded {fs::path (bundlePath ()).stem ().string (), Vst::kPlugVersionStr, {}, {}};
	ASSERT_EQ (factory->getFactoryInfo (&loaded.factory), kResultOk);
	for (int32 index = 0; index < factory->countClasses (); ++index)
	{
		PClassInfo2 info;
		ASSERT_EQ (factory->getClassInfo2 (index, &info), kResultOk);
		loaded.classes.push_back (info);
	}
	ASSERT_EQ (loaded.classes.size (), 2u);
	EXPECT_EQ (text, moduleInfoJson (loaded));
}

TEST (ModuleInfo, IsWrittenWithTheSdksKeysInItsOrder)
{
	const TUID first = INLINE_UID (0x01234567, 0x89ABCDEF, 0x0A1B2C3D, 0x4E5F6071);
	const TUID second = INLINE_UID (0xFEDCBA98, 0x76543210, 0, 1);
	const ModuleInfo info {
	    "Some_Module",
	    "2.0.1.7",
	    PFactoryInfo ("Some \"Vendor\"", "https://some.example", "mailto:a@some.example",
	                  PFactoryInfo::kUnicode | PFactoryInfo::kComponentNonDiscardable),
	    {PClassInfo2 (first, PClassInfo::kManyInstances, "Audio Module Class", "Some Effect", 1, "Fx|Delay|Stereo",
	                  "", "2.0.1.7", "VST 3.7.3"),
	     PClassInfo2 (second, 1, "Component Controller Class", "Some Controller", 0, "", "Other", "2.0", "VST 3.7.3")}};
	EXPECT_EQ (moduleInfoJson (info), R"({
  "Name": "Some_Module",
  "Version": "2.0.1.7",
  "Factory Info": {
    "Vendor": "Some \"Vendor\"",
    "URL": "https://some.example",
    "E-Mail": "mailto:a@some.example",
    "Flags": {
      "Unicode": true,
      "Classes Discardable": false,
      "Component Non Discardable": true
    }
  },
  "Classes": [
    {
      "CID": "0123456789ABCDEF0A1B2C3D4E5F6071",
      "Category": "Audio Module Class",
      "Name": "Some Effect",
      "Vendor": "Some \"Vendor\"",
      "Version": "2.0.1.7",
      "SDKVersion": "VST 3.7.3",
      "Sub Categories": [
        "Fx",
        "Delay",
        "Stereo"
      ],
      "Class Flags": 1,
      "Cardinality": 2147483647,
      "Snapshots": []
    },
    {
      "CID": "FEDCBA98765432100000000000000001",
      "Category": "Component Controller Class",
      "Name": "Some Controller",
      "Vendor": "Other",
      "Version": "2.0",
      "SDKVersion": "VST 3.7.3",
      "Class Flags": 0,
      "Cardinality": 1,
      "Snapshots": []
    }
  ]
}
)");
}

} // namespace
} // namespace testing
} // namespace velune
