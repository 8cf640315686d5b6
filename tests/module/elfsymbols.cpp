#include "elfsymbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace velune {
namespace testing {

namespace {

template <typename Record>
bool readRecord (const std::vector<char>& bytes, uint64_t offset, Record& record)
{
	if (offset > bytes.size () || bytes.size () - offset < sizeof (Record))
		return false;
	std::memcpy (&record, bytes.data () + offset, sizeof (Record));
	return true;
}

} // namespace

std::vector<ElfSymbol> readElfSymbols (const std::string& file)
{
	std::ifstream stream (file, std::ios::binary);
	const std::vector<char> bytes ((std::istreambuf_iterator<char> (stream)),
	                               std::istreambuf_iterator<char> ());
	Elf64_Ehdr header;
	if (!readRecord (bytes, 0, header) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 ||
	    header.e_ident[EI_CLASS] != ELFCLASS64)
		return {};

	std::vector<ElfSymbol> symbols;
	for (uint16_t index = 0; index < header.e_shnum; ++index)
	{
		Elf64_Shdr section, strings;
		if (!readRecord (bytes, header.e_shoff + uint64_t (index) * header.e_shentsize, section) ||
		    section.sh_type != SHT_DYNSYM ||
		    !readRecord (bytes, header.e_shoff + uint64_t (section.sh_link) * header.e_shentsize, strings))
			continue;
		for (uint64_t offset = 0; offset + sizeof (Elf64_Sym) <= section.sh_size; offset += sizeof (Elf64_Sym))
		{
			Elf64_Sym symbol;
			if (!readRecord (bytes, section.sh_offset + offset, symbol) ||
			    strings.sh_offset + symbol.st_name >= bytes.size ())
				continue;
			const char* name = bytes.data () + strings.sh_offset + symbol.st_name;
			const unsigned char binding = ELF64_ST_BIND (symbol.st_info);
			symbols.push_back ({std::string (name, strnlen (name, bytes.size () - (strings.sh_offset + symbol.st_name))),
			                    symbol.st_shndx != SHN_UNDEF, binding == STB_GLOBAL || binding == STB_WEAK});
		}
	}
	return symbols;
}

} // namespace testing
} // namespace velune
