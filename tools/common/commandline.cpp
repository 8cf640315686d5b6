#include "commandline.h"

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

} // namespace tools
} // namespace velune
