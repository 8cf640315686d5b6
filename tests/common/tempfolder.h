// A test fixture with a folder of its own, made fresh for each test and
// removed after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace velune {
namespace testing {

class TempFolderTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		folder = std::filesystem::temp_directory_path () /
		         ("velune-test-" + std::to_string (getpid ()) + "-" +
		          ::testing::UnitTest::GetInstance ()->current_test_info ()->name ());
		std::filesystem::remove_all (folder);
		std::filesystem::create_directories (folder);
	}
	void TearDown () override { std::filesystem::remove_all (folder); }

	std::string file (const std::string& name) const { return (folder / name).string (); }

	std::filesystem::path folder;
};

} // namespace testing
} // namespace velune
