#include "toolarguments.h"

namespace velune {
namespace tools {

bool readToolArguments (int argc, const char* const* argv, const FileArguments& expected,
                        const OwnOptionReader& ownOption, ToolArguments& arguments,
                        std::string& error)
{
	CommandLine line (argc, argv);
	while (line.next ())
	{
		if (line.argument () == "-")
		{
			error = "'-' is no file: this tool reads and writes files only, not standard input or output";
			return false;
		}
		if (!line.isOption ())
		{
			arguments.files.push_back (line.argument ());
			continue;
		}
		if (line.argument () == "--help" || line.argument () == "-h")
		{
			arguments.help = true;
			return true;
		}
		OptionTaken taken = takeParameterOption (line, arguments.parameters, error);
		if (taken == OptionTaken::no)
			taken = ownOption (line, error);
		if (taken == OptionTaken::failed)
			return false;
		if (taken == OptionTaken::no)
		{
			error = "unknown option '" + line.argument () + "' (see --help)";
			return false;
		}
	}
	const std::size_t count = arguments.files.size ();
	if (count < expected.least || count > expected.most)
	{
		error = std::string (count < expected.least ? "too few" : "too many") +
		        " files given; expected " + expected.synopsis + " (see --help)";
		return false;
	}
	return true;
}

} // namespace tools
} // namespace velune
