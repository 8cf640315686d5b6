// A tool's help, written once and given two ways: the text that --help prints and the
// manual page (man(7)) that the Debian package installs, so that the two cannot drift
// apart. velune-manpages writes the pages at build time.
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace tools {

/** One option: how it is typed ("--rate HZ", "-h, --help") and what it does. */
struct HelpOption
{
	std::string spelling;
	std::string text;
};

/** One example: the command line and what it does. */
struct HelpExample
{
	std::string command;
	std::string text;
};

struct ToolHelp
{
	std::string name;                      // "velune-render"
	std::string purpose;                   // the manual's one-line NAME, after the name
	std::string synopsis;                  // the arguments: "[options] [IN] OUT"
	std::vector<std::string> description;  // paragraphs
	std::vector<HelpOption> options;
	std::vector<std::string> notes;        // paragraphs after the options
	std::vector<HelpExample> examples;
};

/** The text of --help: the usage line, the paragraphs and the options, each wrapped to 79
    columns. */
std::string helpText (const ToolHelp& help);

/** The manual page in section 1, in man(7) markup, for the project's `version`. */
std::string manualPage (const ToolHelp& help, const std::string& version);

} // namespace tools
} // namespace velune
