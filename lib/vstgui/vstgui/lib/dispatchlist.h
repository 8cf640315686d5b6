#pragma once

#include <algorithm>
#include <vector>

namespace VSTGUI {

/** A list of listeners that may change while it notifies: a listener removed during a
    notification is not called after its removal, one added is called from the next one on. */
template <typename T>
class DispatchList
{
public:
	void add (T* listener)
	{
		if (!contains (listener))
			entries.push_back (listener);
	}
	void remove (T* listener)
	{
		entries.erase (std::remove (entries.begin (), entries.end (), listener), entries.end ());
	}
	bool contains (T* listener) const
	{
		return std::find (entries.begin (), entries.end (), listener) != entries.end ();
	}
	template <typename Function>
	void forEach (Function&& function) const
	{
		const auto snapshot = entries;
		for (T* listener : snapshot)
			if (contains (listener))
				function (listener);
	}

private:
	std::vector<T*> entries;
};

} // namespace VSTGUI
