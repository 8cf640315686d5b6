// An environment variable set for a while: tests point the per-user
// configuration folder at a folder of their own with it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace velune {
namespace testing {

/** Sets (or with no value, removes) an environment variable of this process
    for the lifetime of the object; then it is as before. */
class ScopedEnvironment
{
public:
	ScopedEnvironment (std::string name, const std::optional<std::string>& value) : name (std::move (name))
	{
		if (const char* old = std::getenv (this->name.c_str ()))
			previous = old;
		set (value);
	}
	~ScopedEnvironment () { set (previous); }
	ScopedEnvironment (const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
	void set (const std::optional<std::string>& value)
	{
#ifdef _WIN32
		_putenv_s (name.c_str (), value ? value->c_str () : "");
#else
		if (value)
			setenv (name.c_str (), value->c_str (), 1);
		else
			unsetenv (name.c_str ());
#endif
	}

	std::string name;
	std::optional<std::string> previous;
};

} // namespace testing
} // namespace velune
