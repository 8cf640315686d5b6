#include "toolhelp.h"

#include <cctype>
#include <sstream>

namespace velune {
namespace tools {

namespace {

constexpr std::size_t kWidth = 79;
/** Where the options' texts start in --help. */
constexpr std::size_t kOptionColumn = 20;

/** `text` filled into lines of at most kWidth columns (a longer word stands alone), the
    first starting with `first`, the others indented by `indent` spaces. */
std::string wrapped (const std::string& text, const std::string& first, std::size_t indent)
{
	std::istringstream words (text);
	std::string result, line = first;
	bool lineHasWord = false;
	for (std::string word; words >> word;)
	{
		if (lineHasWord && line.size () + 1 + word.size () > kWidth)
		{
			result += line + "\n";
			line = std::string (indent, ' ');
			lineHasWord = false;
		}
		line += (lineHasWord ? " " : "") + word;
		lineHasWord = true;
	}
	return result + line + "\n";
}

/** `text` for a roff text line: backslashes escaped, the hyphens of a word that begins with
    one (an option) as minus signs, or every hyphen when `literal` (a name or a command as it
    is typed), and a line that would start with a control character guarded. */
std::string roffText (const std::string& text, bool literal = false)
{
	std::string result;
	bool optionWord = false;
	for (std::size_t i = 0; i < text.size (); ++i)
	{
		const char c = text[i];
		const bool wordStart = i == 0 || std::isspace (static_cast<unsigned char> (text[i - 1])) ||
		                       text[i - 1] == '(' || text[i - 1] == '"';
		if (wordStart)
			optionWord = c == '-';
		if (c == '\\')
			result += "\\e";
		else if (c == '-' && (literal || optionWord))
			result += "\\-";
		else
			result += c;
	}
	if (!result.empty () && (result[0] == '.' || result[0] == '\''))
		result.insert (0, "\\&");
	return result;
}

/** An option's spelling in roff: the option names bold, the names of values italic. */
std::string roffSpelling (const std::string& spelling)
{
	std::istringstream words (spelling);
	std::string result;
	for (std::string word; words >> word;)
	{
		const bool comma = word.back () == ',';
		if (comma)
			word.pop_back ();
		result += (result.empty () ? "" : " ") + std::string (word[0] == '-' ? "\\fB" : "\\fI") +
		          roffText (word, true) + "\\fR" + (comma ? "," : "");
	}
	return result;
}

std::string upperCase (std::string text)
{
	for (char& c : text)
		c = static_cast<char> (std::toupper (static_cast<unsigned char> (c)));
	return text;
}

} // namespace

std::string helpText (const ToolHelp& help)
{
	std::string text = "usage: " + help.name + " " + help.synopsis + "\n";
	for (const std::string& paragraph : help.description)
		text += "\n" + wrapped (paragraph, "", 0);
	text += "\noptions:\n";
	for (const HelpOption& option : help.options)
	{
		std::string first = "  " + option.spelling;
		if (first.size () + 1 > kOptionColumn)
		{
			text += first + "\n";
			first.clear ();
		}
		first.resize (kOptionColumn, ' ');
		text += wrapped (option.text, first, kOptionColumn);
	}
	for (const std::string& paragraph : help.notes)
		text += "\n" + wrapped (paragraph, "", 0);
	if (!help.examples.empty ())
		text += "\nexamples:\n";
	for (const HelpExample& example : help.examples)
		text += "  " + example.command + "\n" + wrapped (example.text, "      ", 6);
	return text;
}

std::string manualPage (const ToolHelp& help, const std::string& version)
{
	std::string page = ".TH " + roffText (upperCase (help.name), true) + " 1 \"\" \"Olvana Velune " + version +
	                   "\" \"User Commands\"\n";
	page += ".SH NAME\n" + roffText (help.name, true) + " \\- " + roffText (help.purpose) + "\n";
	page += ".SH SYNOPSIS\n.B " + roffText (help.name, true) + "\n" + roffText (help.synopsis) + "\n";
	page += ".SH DESCRIPTION\n";
	for (const std::string& paragraph : help.description)
		page += ".PP\n" + roffText (paragraph) + "\n";
	page += ".SH OPTIONS\n";
	for (const HelpOption& option : help.options)
		page += ".TP\n" + roffSpelling (option.spelling) + "\n" + roffText (option.text) + "\n";
	if (!help.notes.empty ())
		page += ".SH NOTES\n";
	for (const std::string& paragraph : help.notes)
		page += ".PP\n" + roffText (paragraph) + "\n";
	if (!help.examples.empty ())
		page += ".SH EXAMPLES\n";
	for (const HelpExample& example : help.examples)
		page += ".PP\n" + roffText (example.text) + "\n.PP\n.RS\n.nf\n" + roffText (example.command, true) +
		        "\n.fi\n.RE\n";
	return page;
}

} // namespace tools
} // namespace velune
