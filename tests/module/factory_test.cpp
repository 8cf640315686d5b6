// The bundle's class factory as a host reads it: vendor information, the two
// class entries in all three forms, one shared factory object, instances.
#include "bundlepaths.h"
#include "plugcids.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::u16string utf16 (const char16* text)
{
	return std::u16string (reinterpret_cast<const char16_t*> (text));
}

std::u16string utf16 (const char* ascii)
{
	return std::u16string (ascii, ascii + std::char_traits<char>::length (ascii));
}

struct ExpectedClass
{
	const FUID& cid;
	const char* category;
	const char* name;
	uint32 flags;
	const char* subCategories;
};

const ExpectedClass kExpectedClasses[] = {
    {kPlugProcessorUID, "Audio Module Class", "Olvana Velune", 1, "Fx|Reverb"},
    {kPlugControllerUID, "Component Controller Class", "Olvana Velune Controller", 0, ""},
};

class Factory : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		module = hostkit::PluginModule::load (bundlePath (), error);
		ASSERT_TRUE (module) << error;
		factory = module->factory ();
	}

	std::unique_ptr<hostkit::PluginModule> module;
	IPluginFactory* factory = nullptr;
};

TEST_F (Factory, NamesTheVendorAndServesUnicodeEntries)
{
	PFactoryInfo info;
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "Olvana Soft");
	EXPECT_EQ (std::string (info.url).rfind ("https://", 0), 0u) << info.url;
	EXPECT_EQ (std::string (info.email).rfind ("mailto:", 0), 0u) << info.email;
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST_F (Factory, ListsTheProcessorThenTheControllerInEveryForm)
{
	FUnknownPtr<IPluginFactory2> factory2 (factory);
	FUnknownPtr<IPluginFactory3> factory3 (factory);
	ASSERT_TRUE (factory2 && factory3);
	ASSERT_EQ (factory->countClasses (), 2);

	for (int32 index = 0; index < 2; ++index)
	{
		SCOPED_TRACE (index);
		const ExpectedClass& expected = kExpectedClasses[index];

		PClassInfo info;
		ASSERT_EQ (factory->getClassInfo (index, &info), kResultOk);
		EXPECT_TRUE (expected.cid == FUID::fromTUID (info.cid));
		EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info.category, expected.category);
		EXPECT_STREQ (info.name, expected.name);

		PClassInfo2 info2;
		ASSERT_EQ (factory2->getClassInfo2 (index, &info2), kResultOk);
		EXPECT_TRUE (expected.cid == FUID::fromTUID (info2.cid));
		EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info2.category, expected.category);
		EXPECT_STREQ (info2.name, expected.name);
		EXPECT_EQ (info2.classFlags, expected.flags);
		EXPECT_STREQ (info2.subCategories, expected.subCategories);
		EXPECT_STREQ (info2.vendor, "");
		EXPECT_STREQ (info2.version, "1.1.0.0");
		EXPECT_STREQ (info2.sdkVersion, "VST 3.7.3");

		PClassInfoW infoW;
		ASSERT_EQ (factory3->getClassInfoUnicode (index, &infoW), kResultOk);
		EXPECT_TRUE (expected.cid == FUID::fromTUID (infoW.cid));
		EXPECT_EQ (infoW.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (infoW.category, expected.category);
		EXPECT_EQ (utf16 (infoW.name), utf16 (expected.name));
		EXPECT_EQ (infoW.classFlags, expected.flags);
		EXPECT_STREQ (infoW.subCategories, expected.subCategories);
		EXPECT_EQ (utf16 (infoW.vendor), u"");
		EXPECT_EQ (utf16 (infoW.version), u"1.1.0.0");
		EXPECT_EQ (utf16 (infoW.sdkVersion), u"VST 3.7.3");
	}

	PClassInfo2 beyond;
	EXPECT_NE (factory2->getClassInfo2 (2, &beyond), kResultOk);
	EXPECT_NE (factory2->getClassInfo2 (-1, &beyond), kResultOk);
}

TEST_F (Factory, LaterCallsHandOutTheSameFactoryWithOneMoreReference)
{
	auto getFactory = reinterpret_cast<GetFactoryProc> (module->findFunction ("GetPluginFactory"));
	ASSERT_NE (getFactory, nullptr);

	// addRef answers the new count; the release right after undoes it.
	const uint32 before = factory->addRef () - 1;
	factory->release ();
	IPluginFactory* again = getFactory ();
	EXPECT_EQ (again, factory);
	EXPECT_EQ (factory->addRef () - 1, before + 1);
	factory->release ();
	again->release ();
}

TEST_F (Factory, CreatesInstancesOnlyForItsClassesAndTheirInterfaces)
{
	void* object = nullptr;
	const TUID unknownClass = INLINE_UID (0x01234567, 0x89ABCDEF, 0x01234567, 0x89ABCDEF);
	EXPECT_NE (factory->createInstance (unknownClass, IComponent::iid, &object), kResultOk);
	EXPECT_EQ (object, nullptr);
	EXPECT_NE (factory->createInstance (kPlugProcessorUID, IEditController::iid, &object), kResultOk);
	EXPECT_EQ (object, nullptr);

	ASSERT_EQ (factory->createInstance (kPlugControllerUID, IEditController::iid, &object), kResultOk);
	IPtr<IEditController> controller = owned (static_cast<IEditController*> (object));
	EXPECT_NE (controller, nullptr);
}

TEST_F (Factory, TheProcessorNamesTheControllerClass)
{
	void* object = nullptr;
	ASSERT_EQ (factory->createInstance (kPlugProcessorUID, IComponent::iid, &object), kResultOk);
	IPtr<IComponent> processor = owned (static_cast<IComponent*> (object));
	EXPECT_TRUE (FUnknownPtr<IAudioProcessor> (processor));

	TUID controllerClass {};
	ASSERT_EQ (processor->getControllerClassId (controllerClass), kResultOk);
	EXPECT_TRUE (FUID::fromTUID (controllerClass) == kPlugControllerUID);
}

} // namespace
} // namespace testing
} // namespace velune
