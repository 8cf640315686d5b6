#include "commandline.h"

#include <algorithm>
#include <cctype>

namespace velune {
namespace tools {

bool CommandLine::next ()
{
	if (index + 1 >= argc)
		return false;
	current = argv[++index];
	return true;
}

bool CommandLine::value (std::string& text, std::string& error)
{
	const std::size_t equals = current.find ('=');
	if (equals != std::string::npos)
	{
		text = current.substr (equals + 1);
		return true;
	}
	if (index + 1 >= argc)
	{
		error = "option " + current + " needs a value";
		return false;
	}
	text = argv[++index];
	return true;
}

OptionTaken CommandLine::takeSwitch (const std::string& switchName, std::string& error)
{
	if (name () != switchName)
		return OptionTaken::no;
	std::string following = index + 1 < argc ? argv[index + 1] : "";
	std::transform (following.begin (), following.end (), following.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	const char* const switchWords[] = {"0", "1", "on", "off", "true", "false", "yes", "no"};
	const bool valueFollows =
	    std::find (std::begin (switchWords), std::end (switchWords), following) != std::end (switchWords);
	if (current != switchName || valueFollows)
	{
		error = switchName + " takes no value: give " + switchName + " alone to switch it on";
		return OptionTaken::failed;
	}
	return OptionTaken::yes;
}

} // namespace tools
} // namespace velune
