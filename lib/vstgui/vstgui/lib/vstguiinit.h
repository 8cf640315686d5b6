#pragma once

#include <filesystem>
#include <string>

namespace VSTGUI {

/** Initialises the platform layer with the handle of the module that holds the toolkit (on
    Windows its HINSTANCE, which owns the editor's window class). The module entry calls it
    once when the module is entered; a program that links the toolkit in may leave it. */
void init (void* moduleHandle);
/** The handle given to init; null before. */
void* getModuleHandle ();

/** Sets the folder from which UI descriptions, their images and their fonts are read: for a
    plug-in, its bundle's Contents/Resources folder. The module entry sets it once when the
    module is loaded. */
void setResourceFolder (const std::filesystem::path& path);
const std::filesystem::path& getResourceFolder ();

/** A resource file's full path: `name` (UTF-8) itself when it is absolute, else `name` inside
    the resource folder. */
std::filesystem::path getResourcePath (const std::string& name);

} // namespace VSTGUI
