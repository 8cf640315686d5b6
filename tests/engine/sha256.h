// SHA-256 of a byte sequence, for comparing long renders with stored
// references without storing the renders themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VeluneTest {

class Sha256
{
public:
	Sha256 ();
	void add (const void* data, size_t size);
	/** The digest as 64 lowercase hex digits; the object is spent afterwards. */
	std::string hexDigest ();

private:
	void compressBlock ();

	uint32_t state[8];
	uint8_t block[64];
	size_t blockFill = 0;
	uint64_t totalBytes = 0;
};

} // namespace VeluneTest
