// Reads the dynamic symbol table of an ELF64 file (what a module exports and
// imports), as nm -D does.
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace testing {

struct ElfSymbol
{
	std::string name;
	bool defined;  // has a section in this file
	bool global;   // global or weak binding
};

/** The symbols of the dynamic table; empty when the file is not ELF64 or lacks it. */
std::vector<ElfSymbol> readElfSymbols (const std::string& file);

} // namespace testing
} // namespace velune
