// The layout of our CLAP declarations (lib/clap/clapabi.h) against the format's: a member
// in the wrong place or of the wrong width would not fail to compile, it would make host
// and plug-in read each other's data wrongly. The expected offsets follow from the format's
// member lists and C's layout rules for the 64-bit platforms built here (pointers of eight
// bytes; Linux and Windows alike, since no member is a `long` outside the window union).
#include "clapabi.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace clap {
namespace {

struct Place
{
	const char* member;
	size_t actual;
	size_t expected;
};

#define VELUNE_AT(Type, member, offset) Place {#Type "::" #member, offsetof (Type, member), offset}
#define VELUNE_SIZE(Type, size) Place {"sizeof " #Type, sizeof (Type), size}

void expectPlaces (const std::vector<Place>& places)
{
	for (const Place& place : places)
		EXPECT_EQ (place.actual, place.expected) << place.member;
}

TEST (ClapAbi, DataStructsHaveTheFormatsLayout)
{
	expectPlaces ({
	    VELUNE_SIZE (Version, 12),
	    VELUNE_SIZE (PluginDescriptor, 88),
	    VELUNE_AT (PluginDescriptor, id, 16),
	    VELUNE_AT (PluginDescriptor, name, 24),
	    VELUNE_AT (PluginDescriptor, vendor, 32),
	    VELUNE_AT (PluginDescriptor, url, 40),
	    VELUNE_AT (PluginDescriptor, manualUrl, 48),
	    VELUNE_AT (PluginDescriptor, supportUrl, 56),
	    VELUNE_AT (PluginDescriptor, version, 64),
	    VELUNE_AT (PluginDescriptor, description, 72),
	    VELUNE_AT (PluginDescriptor, features, 80),
	    VELUNE_SIZE (EventHeader, 16),
	    VELUNE_AT (EventHeader, time, 4),
	    VELUNE_AT (EventHeader, spaceId, 8),
	    VELUNE_AT (EventHeader, type, 10),
	    VELUNE_AT (EventHeader, flags, 12),
	    VELUNE_SIZE (ParamValueEvent, 56),
	    VELUNE_AT (ParamValueEvent, paramId, 16),
	    VELUNE_AT (ParamValueEvent, cookie, 24),
	    VELUNE_AT (ParamValueEvent, noteId, 32),
	    VELUNE_AT (ParamValueEvent, portIndex, 36),
	    VELUNE_AT (ParamValueEvent, channel, 38),
	    VELUNE_AT (ParamValueEvent, key, 40),
	    VELUNE_AT (ParamValueEvent, value, 48),
	    VELUNE_SIZE (ParamGestureEvent, 20),
	    VELUNE_AT (ParamGestureEvent, paramId, 16),
	    VELUNE_SIZE (AudioBuffer, 32),
	    VELUNE_AT (AudioBuffer, data64, 8),
	    VELUNE_AT (AudioBuffer, channelCount, 16),
	    VELUNE_AT (AudioBuffer, latency, 20),
	    VELUNE_AT (AudioBuffer, constantMask, 24),
	    VELUNE_SIZE (Process, 64),
	    VELUNE_AT (Process, framesCount, 8),
	    VELUNE_AT (Process, transport, 16),
	    VELUNE_AT (Process, audioInputs, 24),
	    VELUNE_AT (Process, audioOutputs, 32),
	    VELUNE_AT (Process, audioInputsCount, 40),
	    VELUNE_AT (Process, audioOutputsCount, 44),
	    VELUNE_AT (Process, inEvents, 48),
	    VELUNE_AT (Process, outEvents, 56),
	    VELUNE_SIZE (AudioPortInfo, 288),
	    VELUNE_AT (AudioPortInfo, name, 4),
	    VELUNE_AT (AudioPortInfo, flags, 260),
	    VELUNE_AT (AudioPortInfo, channelCount, 264),
	    VELUNE_AT (AudioPortInfo, portType, 272),
	    VELUNE_AT (AudioPortInfo, inPlacePair, 280),
	    VELUNE_SIZE (ParamInfo, 1320),
	    VELUNE_AT (ParamInfo, flags, 4),
	    VELUNE_AT (ParamInfo, cookie, 8),
	    VELUNE_AT (ParamInfo, name, 16),
	    VELUNE_AT (ParamInfo, module, 272),
	    VELUNE_AT (ParamInfo, minValue, 1296),
	    VELUNE_AT (ParamInfo, maxValue, 1304),
	    VELUNE_AT (ParamInfo, defaultValue, 1312),
	    VELUNE_SIZE (Window, 16),
	    VELUNE_AT (Window, x11, 8),
	    VELUNE_AT (Window, win32, 8),
	    VELUNE_SIZE (GuiResizeHints, 12),
	    VELUNE_AT (GuiResizeHints, canResizeVertically, 1),
	    VELUNE_AT (GuiResizeHints, preserveAspectRatio, 2),
	    VELUNE_AT (GuiResizeHints, aspectRatioWidth, 4),
	    VELUNE_AT (GuiResizeHints, aspectRatioHeight, 8),
	    VELUNE_SIZE (UniversalPluginId, 16),
	    VELUNE_SIZE (PresetDiscoveryFiletype, 24),
	    VELUNE_SIZE (PresetDiscoveryLocation, 32),
	    VELUNE_AT (PresetDiscoveryLocation, name, 8),
	    VELUNE_AT (PresetDiscoveryLocation, kind, 16),
	    VELUNE_AT (PresetDiscoveryLocation, location, 24),
	    VELUNE_SIZE (PresetDiscoveryProviderDescriptor, 40),
	    VELUNE_AT (PresetDiscoveryProviderDescriptor, id, 16),
	});
}

// The objects of functions: besides the size, every member's place, since two function
// pointers in swapped places would keep every size.
TEST (ClapAbi, FunctionTablesHaveTheFormatsOrder)
{
	expectPlaces ({
	    VELUNE_SIZE (PluginEntry, 40),
	    VELUNE_AT (PluginEntry, init, 16),
	    VELUNE_AT (PluginEntry, deinit, 24),
	    VELUNE_AT (PluginEntry, getFactory, 32),
	    VELUNE_SIZE (PluginFactory, 24),
	    VELUNE_AT (PluginFactory, getPluginDescriptor, 8),
	    VELUNE_AT (PluginFactory, createPlugin, 16),
	    VELUNE_SIZE (Plugin, 96),
	    VELUNE_AT (Plugin, pluginData, 8),
	    VELUNE_AT (Plugin, init, 16),
	    VELUNE_AT (Plugin, destroy, 24),
	    VELUNE_AT (Plugin, activate, 32),
	    VELUNE_AT (Plugin, deactivate, 40),
	    VELUNE_AT (Plugin, startProcessing, 48),
	    VELUNE_AT (Plugin, stopProcessing, 56),
	    VELUNE_AT (Plugin, reset, 64),
	    VELUNE_AT (Plugin, process, 72),
	    VELUNE_AT (Plugin, getExtension, 80),
	    VELUNE_AT (Plugin, onMainThread, 88),
	    VELUNE_SIZE (Host, 88),
	    VELUNE_AT (Host, hostData, 16),
	    VELUNE_AT (Host, name, 24),
	    VELUNE_AT (Host, vendor, 32),
	    VELUNE_AT (Host, url, 40),
	    VELUNE_AT (Host, version, 48),
	    VELUNE_AT (Host, getExtension, 56),
	    VELUNE_AT (Host, requestRestart, 64),
	    VELUNE_AT (Host, requestProcess, 72),
	    VELUNE_AT (Host, requestCallback, 80),
	    VELUNE_SIZE (InputEvents, 24),
	    VELUNE_AT (InputEvents, size, 8),
	    VELUNE_AT (InputEvents, get, 16),
	    VELUNE_SIZE (OutputEvents, 16),
	    VELUNE_AT (OutputEvents, tryPush, 8),
	    VELUNE_SIZE (IStream, 16),
	    VELUNE_AT (IStream, read, 8),
	    VELUNE_SIZE (OStream, 16),
	    VELUNE_AT (OStream, write, 8),
	    VELUNE_SIZE (PluginAudioPorts, 16),
	    VELUNE_AT (PluginAudioPorts, get, 8),
	    VELUNE_SIZE (PluginParams, 48),
	    VELUNE_AT (PluginParams, getInfo, 8),
	    VELUNE_AT (PluginParams, getValue, 16),
	    VELUNE_AT (PluginParams, valueToText, 24),
	    VELUNE_AT (PluginParams, textToValue, 32),
	    VELUNE_AT (PluginParams, flush, 40),
	    VELUNE_SIZE (HostParams, 24),
	    VELUNE_AT (HostParams, clear, 8),
	    VELUNE_AT (HostParams, requestFlush, 16),
	    VELUNE_SIZE (PluginState, 16),
	    VELUNE_AT (PluginState, load, 8),
	    VELUNE_SIZE (HostState, 8),
	    VELUNE_SIZE (PluginLatency, 8),
	    VELUNE_SIZE (PluginTail, 8),
	    VELUNE_SIZE (HostTail, 8),
	    VELUNE_SIZE (PluginGui, 120),
	    VELUNE_AT (PluginGui, getPreferredApi, 8),
	    VELUNE_AT (PluginGui, create, 16),
	    VELUNE_AT (PluginGui, destroy, 24),
	    VELUNE_AT (PluginGui, setScale, 32),
	    VELUNE_AT (PluginGui, getSize, 40),
	    VELUNE_AT (PluginGui, canResize, 48),
	    VELUNE_AT (PluginGui, getResizeHints, 56),
	    VELUNE_AT (PluginGui, adjustSize, 64),
	    VELUNE_AT (PluginGui, setSize, 72),
	    VELUNE_AT (PluginGui, setParent, 80),
	    VELUNE_AT (PluginGui, setTransient, 88),
	    VELUNE_AT (PluginGui, suggestTitle, 96),
	    VELUNE_AT (PluginGui, show, 104),
	    VELUNE_AT (PluginGui, hide, 112),
	    VELUNE_SIZE (HostGui, 40),
	    VELUNE_AT (HostGui, requestResize, 8),
	    VELUNE_AT (HostGui, requestShow, 16),
	    VELUNE_AT (HostGui, requestHide, 24),
	    VELUNE_AT (HostGui, closed, 32),
	    VELUNE_SIZE (PluginTimerSupport, 8),
	    VELUNE_SIZE (HostTimerSupport, 16),
	    VELUNE_AT (HostTimerSupport, unregisterTimer, 8),
	    VELUNE_SIZE (PluginPosixFdSupport, 8),
	    VELUNE_SIZE (HostPosixFdSupport, 24),
	    VELUNE_AT (HostPosixFdSupport, modifyFd, 8),
	    VELUNE_AT (HostPosixFdSupport, unregisterFd, 16),
	    VELUNE_SIZE (HostThreadCheck, 16),
	    VELUNE_AT (HostThreadCheck, isAudioThread, 8),
	    VELUNE_SIZE (HostLog, 8),
	    VELUNE_SIZE (PluginPresetLoad, 8),
	    VELUNE_SIZE (HostPresetLoad, 16),
	    VELUNE_AT (HostPresetLoad, loaded, 8),
	    VELUNE_SIZE (PresetDiscoveryMetadataReceiver, 88),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, onError, 8),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, beginPreset, 16),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, addPluginId, 24),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, setSoundpackId, 32),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, setFlags, 40),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, addCreator, 48),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, setDescription, 56),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, setTimestamps, 64),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, addFeature, 72),
	    VELUNE_AT (PresetDiscoveryMetadataReceiver, addExtraInfo, 80),
	    VELUNE_SIZE (PresetDiscoveryProvider, 48),
	    VELUNE_AT (PresetDiscoveryProvider, providerData, 8),
	    VELUNE_AT (PresetDiscoveryProvider, init, 16),
	    VELUNE_AT (PresetDiscoveryProvider, destroy, 24),
	    VELUNE_AT (PresetDiscoveryProvider, getMetadata, 32),
	    VELUNE_AT (PresetDiscoveryProvider, getExtension, 40),
	    VELUNE_SIZE (PresetDiscoveryIndexer, 88),
	    VELUNE_AT (PresetDiscoveryIndexer, name, 16),
	    VELUNE_AT (PresetDiscoveryIndexer, version, 40),
	    VELUNE_AT (PresetDiscoveryIndexer, indexerData, 48),
	    VELUNE_AT (PresetDiscoveryIndexer, declareFiletype, 56),
	    VELUNE_AT (PresetDiscoveryIndexer, declareLocation, 64),
	    VELUNE_AT (PresetDiscoveryIndexer, declareSoundpack, 72),
	    VELUNE_AT (PresetDiscoveryIndexer, getExtension, 80),
	    VELUNE_SIZE (PresetDiscoveryFactory, 24),
	    VELUNE_AT (PresetDiscoveryFactory, getDescriptor, 8),
	    VELUNE_AT (PresetDiscoveryFactory, create, 16),
	});
}

} // namespace
} // namespace clap
