// A home of its own for a host under test: HOME, the XDG folders and TMPDIR in
// a fresh temporary folder, so that no setting of the user or of an earlier
// run reaches the host, two runs at once do not meet, and nothing stays.
#pragma once

#include "support/fixturefolder.h"

#include <map>
#include <string>

namespace velune {
namespace testing {

class HostHome
{
public:
	HostHome ();

	const std::string& path () const { return folder.path (); }
	std::string file (const std::string& name) const { return folder.file (name); }
	/** HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR
	    and TMPDIR, for HostProcess. */
	const std::map<std::string, std::string>& environment () const { return variables; }
	/** Writes `text` to `name` (a path inside the home), making its folders. */
	void writeText (const std::string& name, const std::string& text) const;

private:
	VeluneTest::FixtureFolder folder;
	std::map<std::string, std::string> variables;
};

} // namespace testing
} // namespace velune
