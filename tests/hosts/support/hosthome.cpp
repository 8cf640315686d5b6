#include "hosthome.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace velune {
namespace testing {

HostHome::HostHome ()
{
	const std::pair<const char*, const char*> folders[] = {
	    {"HOME", "home"},
	    {"XDG_CONFIG_HOME", "home/.config"},
	    {"XDG_DATA_HOME", "home/.local/share"},
	    {"XDG_CACHE_HOME", "home/.cache"},
	    {"XDG_STATE_HOME", "home/.local/state"},
	    {"XDG_RUNTIME_DIR", "runtime"},
	    {"TMPDIR", "tmp"},
	};
	for (const auto& [variable, name] : folders)
	{
		const std::filesystem::path made = file (name);
		std::filesystem::create_directories (made);
		variables[variable] = made.string ();
	}
	// only its owner may use a runtime folder
	std::filesystem::permissions (variables["XDG_RUNTIME_DIR"], std::filesystem::perms::owner_all);
}

void HostHome::writeText (const std::string& name, const std::string& text) const
{
	const std::filesystem::path target = file (name);
	std::filesystem::create_directories (target.parent_path ());
	std::ofstream out (target, std::ios::binary);
	out << text;
	if (!out.flush ())
		throw std::runtime_error ("cannot write " + target.string ());
}

} // namespace testing
} // namespace velune
