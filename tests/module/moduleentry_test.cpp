// The platform's module entry and its initialiser list, linked straight into
// this test: the counting rules of ModuleEntry / ModuleExit (Linux) and
// InitDll / ExitDll (Windows), which share one entry count.
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
extern "C" bool InitDll ();
extern "C" bool ExitDll ();
#else
extern "C" bool ModuleEntry (void* sharedLibraryHandle);
extern "C" bool ModuleExit ();
#endif

namespace {

#ifdef _WIN32
// InitDll records the handle DllMain saw: none in a program.
bool enter (void*) { return InitDll (); }
bool leave () { return ExitDll (); }
void* recordedHandle (void*) { return nullptr; }
std::filesystem::path programPath ()
{
	wchar_t name[MAX_PATH];
	return std::wstring (name, GetModuleFileNameW (nullptr, name, MAX_PATH));
}
#else
bool enter (void* handle) { return ModuleEntry (handle); }
bool leave () { return ModuleExit (); }
void* recordedHandle (void* handle) { return handle; }
std::filesystem::path programPath ()
{
	return std::filesystem::canonical ("/proc/self/exe");
}
#endif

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

	EXPECT_TRUE (enter (&firstHandle));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), recordedHandle (&firstHandle));

	EXPECT_TRUE (enter (&secondHandle));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), recordedHandle (&firstHandle));

	EXPECT_TRUE (leave ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_TRUE (leave ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
	EXPECT_EQ (Steinberg::getPlatformModuleHandle (), nullptr);

	EXPECT_FALSE (leave ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
}

TEST (ModuleEntry, AnExitWithoutEntryFailsAndALaterEntryStillInitialises)
{
	calls.clear ();
	EXPECT_FALSE (leave ());
	EXPECT_FALSE (leave ());
	EXPECT_TRUE (calls.empty ());

	EXPECT_TRUE (enter (nullptr));
	EXPECT_EQ (calls, (Calls {"init 1", "init 2"}));
	EXPECT_TRUE (leave ());
	EXPECT_EQ (calls, (Calls {"init 1", "init 2", "exit"}));
}

TEST (ModulePath, IsTheAbsolutePathOfTheFileHoldingTheCode)
{
	EXPECT_EQ (Steinberg::getModulePath (), programPath ());
}

} // namespace
