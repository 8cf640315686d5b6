// Reads the symbol tables of an ELF64 file, as nm does: the dynamic table
// (what the module exports) and the full table (what a debugger sees).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velune {
namespace testing {

struct ElfSymbol
{
	std::string name;
	uint64_t value;  // address relative to the load base
	bool defined;    // has a section in this file
	bool global;     // global or weak binding
	bool function;
};

enum class SymbolTable
{
	Dynamic,  // .dynsym
	Full      // .symtab
};

/** The symbols of one table; empty when the file is not ELF64 or lacks the table. */
std::vector<ElfSymbol> readElfSymbols (const std::string& file, SymbolTable table);

} // namespace testing
} // namespace velune
