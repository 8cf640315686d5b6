// The Linux module entry and its initialiser list, linked straight into this
// test: the counting rules of ModuleEntry / ModuleExit.
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

extern "C" bool ModuleEntry (void* sharedLibraryHandle);
extern "C" bool ModuleExit ();

namespace {

std::vector<std::string> calls;

Steinberg::ModuleInitializer firstInitializer ([] () { calls.push_back ("init 1"); });
Steinberg::ModuleInitializer secondInitializer ([] () { calls.push_back ("init 2"); });
Steinberg::ModuleTerminator terminator ([] () { calls.push_back ("exit"); });

using Calls = std::vector<std::string>;

TEST (ModuleEntry, RunsInitialisersOnTheFirstEntryAndTerminatorsWhenTheCountReturnsToZero)
{
	calls.clear ();
	int firstHandle = 0;
	int secondHandle = 0;

	EXPECT_TRUE (ModuleEntry (&firstHandle));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), &firstHandle);

	EXPECT_TRUE (ModuleEntry (&secondHandle));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), &firstHandle);

	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), nullptr);

	EXPECT_FALSE (ModuleExit ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
}

TEST (ModuleEntry, AnExitWithoutEntryFailsAndALaterEntryStillInitialises)
{
	calls.clear ();
	EXPECT_FALSE (ModuleExit ());
	EXPECT_FALSE (ModuleExit ());
	EXPECT_TRUE (calls.empty ());

	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
}

TEST (ModulePath, IsTheAbsolutePathOfTheFileHoldingTheCode)
{
	EXPECT_EQ (Steinberg::getModulePath (),
	           std::filesystem::canonical ("/proc/self/exe").string ());
}

} // namespace
