// A tool's help, given as the text of --help and as its manual page from one description.
#include "toolhelp.h"

#include <gtest/gtest.h>

namespace velune {
namespace testing {
namespace {

using tools::ToolHelp;

ToolHelp sampleHelp ()
{
	ToolHelp help;
	help.name = "velune-sample";
	help.purpose = "show how help is given";
	help.synopsis = "[options] OUT";
	help.description = {"Writes OUT. This paragraph is long enough to be wrapped twice at the width of a "
	                     "terminal, so that --help shows how its words are filled into lines of at most "
	                     "seventy-nine columns.",
	                     ".dots and back\\slashes are text."};
	help.options = {{"--mix %", "Mix, from 0 to 100 %"},
	                {"--a-very-long-option VALUE", "a text on the line below its spelling"},
	                {"-h, --help", "this text"}};
	help.notes = {"A note after the options."};
	help.examples = {{"velune-sample --mix 50 \"out file.wav\"", "writes a file"}};
	return help;
}

TEST (ToolHelp, HelpTextFillsParagraphsAndOptionsToTheTerminalsWidth)
{
	EXPECT_EQ (tools::helpText (sampleHelp ()),
	           "usage: velune-sample [options] OUT\n"
	           "\n"
	           "Writes OUT. This paragraph is long enough to be wrapped twice at the width of a\n"
	           "terminal, so that --help shows how its words are filled into lines of at most\n"
	           "seventy-nine columns.\n"
	           "\n"
	           ".dots and back\\slashes are text.\n"
	           "\n"
	           "options:\n"
	           "  --mix %           Mix, from 0 to 100 %\n"
	           "  --a-very-long-option VALUE\n"
	           "                    a text on the line below its spelling\n"
	           "  -h, --help        this text\n"
	           "\n"
	           "A note after the options.\n"
	           "\n"
	           "examples:\n"
	           "  velune-sample --mix 50 \"out file.wav\"\n"
	           "      writes a file\n");
}

TEST (ToolHelp, ManualPageMarksUpOptionsAndKeepsTextFromRoff)
{
	EXPECT_EQ (tools::manualPage (sampleHelp (), "1.2.3"),
	           ".TH VELUNE\\-SAMPLE 1 \"\" \"Olvana Velune 1.2.3\" \"User Commands\"\n"
	           ".SH NAME\n"
	           "velune\\-sample \\- show how help is given\n"
	           ".SH SYNOPSIS\n"
	           ".B velune\\-sample\n"
	           "[options] OUT\n"
	           ".SH DESCRIPTION\n"
	           ".PP\n"
	           "Writes OUT. This paragraph is long enough to be wrapped twice at the width of a terminal, "
	           "so that \\-\\-help shows how its words are filled into lines of at most seventy-nine columns.\n"
	           ".PP\n"
	           "\\&.dots and back\\eslashes are text.\n"
	           ".SH OPTIONS\n"
	           ".TP\n"
	           "\\fB\\-\\-mix\\fR \\fI%\\fR\n"
	           "Mix, from 0 to 100 %\n"
	           ".TP\n"
	           "\\fB\\-\\-a\\-very\\-long\\-option\\fR \\fIVALUE\\fR\n"
	           "a text on the line below its spelling\n"
	           ".TP\n"
	           "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
	           "this text\n"
	           ".SH NOTES\n"
	           ".PP\n"
	           "A note after the options.\n"
	           ".SH EXAMPLES\n"
	           ".PP\n"
	           "writes a file\n"
	           ".PP\n"
	           ".RS\n"
	           ".nf\n"
	           "velune\\-sample \\-\\-mix 50 \"out file.wav\"\n"
	           ".fi\n"
	           ".RE\n");
}

} // namespace
} // namespace testing
} // namespace velune
