// Reading a tool's command line: options as "--name VALUE" or "--name=VALUE"
// (a value may start with '-'), switches, and the remaining file arguments.
#pragma once

#include <string>

namespace velune {
namespace tools {

enum class OptionTaken
{
	no,     // not this option
	yes,    // taken
	failed  // this option, but unusable (see the error)
};

class CommandLine
{
public:
	CommandLine (int argc, const char* const* argv) : argc (argc), argv (argv) {}

	/** Moves to the next argument; false after the last one. */
	bool next ();
	/** The current argument, whole. */
	const std::string& argument () const { return current; }
	/** True when the current argument is an option or switch ("-x", "--name"). */
	bool isOption () const { return current.size () > 1 && current[0] == '-'; }
	/** The option's name: the argument up to an '='. */
	std::string name () const { return current.substr (0, current.find ('=')); }
	/** The option's value: after its '=', else the next argument (which is
	    then used up). False with an error when there is none. */
	bool value (std::string& text, std::string& error);
	/** Takes the current argument when it is the switch `name`, an option
	    without a value. A value given to it ("--name=1", or "--name" followed by
	    a word such as 1, 0, on or off) fails, saying that the switch takes none. */
	OptionTaken takeSwitch (const std::string& name, std::string& error);

private:
	int argc;
	const char* const* argv;
	int index = 0;
	std::string current;
};

} // namespace tools
} // namespace velune
