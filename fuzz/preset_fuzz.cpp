// Any bytes as a .vstpreset file in a preset folder: the folder is listed and the file read as
// the editor's preset list does. Never a crash; a file is listed exactly when it reads, and
// what reads holds values in 0..1; one that does not read has a one-line reason.
#include "fuzzcheck.h"

#include "presetlibrary.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace velune::presets;
namespace fs = std::filesystem;

namespace {

/** A preset folder of this process's, removed at the end. */
struct Fixture
{
	Fixture ()
	{
		folder = fs::temp_directory_path () / ("velune-preset-fuzz-" + std::to_string (getpid ()));
		fs::create_directories (folder);
	}
	~Fixture ()
	{
		std::error_code ignored;
		fs::remove_all (folder, ignored);
	}
	fs::path folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	static Fixture fixture;
	const fs::path file = fixture.folder / "input.vstpreset";
	std::ofstream (file, std::ios::binary | std::ios::trunc)
	    .write (reinterpret_cast<const char*> (data), static_cast<std::streamsize> (size));

	const PresetList list = scanPresets ({{fixture.folder, PresetGroup::user}});
	FUZZ_CHECK (list.messages.empty ());
	PresetValues values {};
	std::string error;
	const bool read = readPreset (file, values, error);
	FUZZ_CHECK (list.entries.size () == (read ? 1u : 0u));
	if (read)
	{
		FUZZ_CHECK (list.entries[0].name == "input" && list.entries[0].path == file);
		for (double value : values)
			FUZZ_CHECK (value >= 0.0 && value <= 1.0);
		FUZZ_CHECK (!differsFromPreset (values, values));
	}
	else
		FUZZ_CHECK (!error.empty () && error.find ('\n') == std::string::npos);
	return 0;
}
