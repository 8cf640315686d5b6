#pragma once

#include <string>

namespace VSTGUI {

/** Sets the folder from which UI descriptions, their images and their fonts are read: for a
    plug-in, its bundle's Contents/Resources folder. The module entry sets it once when the
    module is loaded. */
void setResourceFolder (const std::string& path);
const std::string& getResourceFolder ();

/** A resource file's full path: `name` itself when it is absolute, else `name` inside the
    resource folder. */
std::string getResourcePath (const std::string& name);

} // namespace VSTGUI
