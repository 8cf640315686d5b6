// The host's state streams, which may move fewer bytes a call than asked for.
#pragma once

#include "clapabi.h"

#include <cstddef>
#include <string>

namespace velune {
namespace clapadapter {

/** Writes all `size` bytes; false on an error or when the stream takes nothing. */
bool writeWhole (const clap::OStream& stream, const void* data, size_t size);

/** Reads the stream to its end, but no more than `limit` bytes and one byte beyond, so that
    a longer stream shows as longer than `limit`; false on an error. */
bool readToEnd (const clap::IStream& stream, size_t limit, std::string& bytes);

} // namespace clapadapter
} // namespace velune
