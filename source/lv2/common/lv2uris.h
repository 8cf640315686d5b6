// The LV2 names of the plug-in: its URIs, the bundle and the two module files.
// Hosts store the URIs in their projects, so they are fixed for all time.
#pragma once

namespace velune {
namespace lv2 {

constexpr const char* kPluginUri = "urn:olvana-soft:olvana-velune";
/** The UIs: the X11 UI embedded in the host's window, the same in a GTK 3 widget, and the
    external UI (a window of its own). Hosts that go through them in the order of their URIs
    (lilv's) meet the GTK 3 UI before the X11 UI. */
constexpr const char* kUiUri = "urn:olvana-soft:olvana-velune#ui";
constexpr const char* kGtkUiUri = "urn:olvana-soft:olvana-velune#gtkUi";
constexpr const char* kExternalUiUri = "urn:olvana-soft:olvana-velune#externalUi";
/** State properties: the 124-byte component state (atom:Chunk) and the control port values
    it was saved with (atom:Vector of atom:Float, in port order). */
constexpr const char* kComponentStateUri = "urn:olvana-soft:olvana-velune#componentState";
constexpr const char* kPortValuesUri = "urn:olvana-soft:olvana-velune#portValues";
/** Factory presets are named by this prefix and a slug of their name. */
constexpr const char* kPresetUriPrefix = "urn:olvana-soft:olvana-velune:preset:";

constexpr const char* kBundleFolder = "olvana-velune.lv2";
constexpr const char* kDescriptionFile = "olvana-velune.ttl";
constexpr const char* kPresetsFile = "presets.ttl";
constexpr const char* kPluginModule = "olvana-velune.so";
constexpr const char* kUiModule = "olvana-velune-ui.so";
/** The editor's files inside the bundle: plug.uidesc, its images, the font. */
constexpr const char* kResourcesFolder = "Resources";

} // namespace lv2
} // namespace velune
