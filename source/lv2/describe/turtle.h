// Small helpers for writing Turtle: numbers and strings as literals.
#pragma once

#include <string>

namespace velune {
namespace lv2 {

/** The shortest decimal that reads back as `value`, always with a point or an exponent,
    so that it is a decimal or double literal ("0.2", "-36.0", "1e-05"). */
std::string turtleNumber (double value);
/** The same for a 32-bit value: the shortest decimal that reads back as that float. */
std::string turtleNumber (float value);
/** A quoted string literal with '"' and '\' escaped. */
std::string turtleString (const std::string& text);

/** The prefixes the bundle's files use. */
extern const char* const kTurtlePrefixes;

} // namespace lv2
} // namespace velune
