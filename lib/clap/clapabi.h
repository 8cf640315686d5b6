// The part of the CLAP plug-in ABI (version 1.2) that Velune uses: the module
// entry, the plug-in factory, the plug-in and host objects, parameter events,
// the process call, streams, and the extensions listed below, on both sides.
//
// Written for this project from the format's public documentation. Every
// object is a plain C struct, so the declarations are given here in a
// namespace with names of our own; only their layout, the strings that name
// factories and extensions, and the numbers of flags and event types are the
// format's. Members appear in the order the format defines and nothing may be
// reordered: tests/clap/clapabi_test.cpp checks the sizes and offsets.
//
// The platforms built here (x86-64 Linux and Windows, ARM64 Linux) have one C
// calling convention each, which the format's functions use; `bool` is the C
// `_Bool` (one byte) on each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace clap {

using Id = uint32_t;
constexpr Id kInvalidId = UINT32_MAX;

struct Version
{
	uint32_t major;
	uint32_t minor;
	uint32_t revision;
};

/** The version of the format these declarations follow; hosts and plug-ins of any 1.x
    version work together. */
constexpr Version kVersion {1, 2, 0};
inline constexpr bool isCompatible (const Version& version) { return version.major >= 1; }

/** Sizes of the text fields of the format's structs, terminator included. */
constexpr size_t kNameSize = 256;
constexpr size_t kPathSize = 1024;

struct Host;
struct Plugin;

//------------------------------------------------------------------------------------------
// The module entry: an exported object named "clap_entry" of this type.
struct PluginEntry
{
	Version clapVersion;
	/** The module's path (the file on Linux and Windows). May be called again after deinit. */
	bool (*init) (const char* pluginPath);
	void (*deinit) ();
	/** A factory by its id, or null. */
	const void* (*getFactory) (const char* factoryId);
};

constexpr char kPluginFactoryId[] = "clap.plugin-factory";

struct PluginDescriptor
{
	Version clapVersion;
	const char* id;
	const char* name;
	const char* vendor;
	const char* url;
	const char* manualUrl;
	const char* supportUrl;
	const char* version;
	const char* description;
	/** Null-terminated list of feature names. */
	const char* const* features;
};

// Feature names of a plug-in's descriptor.
constexpr char kFeatureAudioEffect[] = "audio-effect";
constexpr char kFeatureReverb[] = "reverb";
constexpr char kFeatureStereo[] = "stereo";

struct PluginFactory
{
	uint32_t (*getPluginCount) (const PluginFactory* factory);
	const PluginDescriptor* (*getPluginDescriptor) (const PluginFactory* factory, uint32_t index);
	const Plugin* (*createPlugin) (const PluginFactory* factory, const Host* host,
	                               const char* pluginId);
};

//------------------------------------------------------------------------------------------
// The host as the plug-in sees it.
struct Host
{
	Version clapVersion;
	void* hostData;
	const char* name;
	const char* vendor;
	const char* url;
	const char* version;
	/** An extension of the host by its id, or null. [thread-safe] */
	const void* (*getExtension) (const Host* host, const char* extensionId);
	/** Asks for deactivate and activate again. [thread-safe] */
	void (*requestRestart) (const Host* host);
	/** Asks for a process call (activates processing). [thread-safe] */
	void (*requestProcess) (const Host* host);
	/** Asks for a call of the plug-in's onMainThread. [thread-safe] */
	void (*requestCallback) (const Host* host);
};

//------------------------------------------------------------------------------------------
// Events. Each begins with a header; an event's size counts the header.
struct EventHeader
{
	uint32_t size;
	/** The frame of the block the event belongs to. */
	uint32_t time;
	uint16_t spaceId;
	uint16_t type;
	uint32_t flags;
};

constexpr uint16_t kCoreEventSpace = 0;

// Event types of the core space that Velune takes or sends.
constexpr uint16_t kEventParamValue = 5;
constexpr uint16_t kEventParamMod = 6;
constexpr uint16_t kEventParamGestureBegin = 7;
constexpr uint16_t kEventParamGestureEnd = 8;

// Event flags.
constexpr uint32_t kEventIsLive = 1u << 0;
constexpr uint32_t kEventDontRecord = 1u << 1;

struct ParamValueEvent
{
	EventHeader header;
	Id paramId;
	void* cookie;
	/** The voice the value is for; -1 in each field for all (the only case here). */
	int32_t noteId;
	int16_t portIndex;
	int16_t channel;
	int16_t key;
	double value;
};

struct ParamGestureEvent
{
	EventHeader header;
	Id paramId;
};

/** The events of a block, sorted by time. */
struct InputEvents
{
	void* context;
	uint32_t (*size) (const InputEvents* list);
	const EventHeader* (*get) (const InputEvents* list, uint32_t index);
};

/** Where the plug-in's events go, in time order; the host copies each. */
struct OutputEvents
{
	void* context;
	bool (*tryPush) (const OutputEvents* list, const EventHeader* event);
};

//------------------------------------------------------------------------------------------
// Processing.
struct AudioBuffer
{
	/** One of the two is set: the port's samples in 32 or 64 bits, a buffer per channel. */
	float** data32;
	double** data64;
	uint32_t channelCount;
	uint32_t latency;
	/** Bit n set: channel n holds one value throughout (a hint). */
	uint64_t constantMask;
};

struct EventTransport;

struct Process
{
	int64_t steadyTime;
	uint32_t framesCount;
	const EventTransport* transport;
	const AudioBuffer* audioInputs;
	AudioBuffer* audioOutputs;
	uint32_t audioInputsCount;
	uint32_t audioOutputsCount;
	const InputEvents* inEvents;
	const OutputEvents* outEvents;
};

using ProcessStatus = int32_t;
constexpr ProcessStatus kProcessError = 0;
constexpr ProcessStatus kProcessContinue = 1;
constexpr ProcessStatus kProcessContinueIfNotQuiet = 2;
constexpr ProcessStatus kProcessTail = 3;
constexpr ProcessStatus kProcessSleep = 4;

//------------------------------------------------------------------------------------------
// The plug-in as the host sees it. Its functions run on the host's main thread unless
// marked: [audio] on the thread that processes (one at a time), [any] on any thread.
struct Plugin
{
	const PluginDescriptor* desc;
	void* pluginData;
	bool (*init) (const Plugin* plugin);
	void (*destroy) (const Plugin* plugin);
	bool (*activate) (const Plugin* plugin, double sampleRate, uint32_t minFramesCount,
	                  uint32_t maxFramesCount);
	void (*deactivate) (const Plugin* plugin);
	/** [audio] */
	bool (*startProcessing) (const Plugin* plugin);
	/** [audio] */
	void (*stopProcessing) (const Plugin* plugin);
	/** [audio] */
	void (*reset) (const Plugin* plugin);
	/** [audio] */
	ProcessStatus (*process) (const Plugin* plugin, const Process* process);
	/** [any] */
	const void* (*getExtension) (const Plugin* plugin, const char* id);
	void (*onMainThread) (const Plugin* plugin);
};

//------------------------------------------------------------------------------------------
// Streams of the state extension. Both may move fewer bytes than asked for.
struct IStream
{
	void* context;
	/** Bytes read; 0 at the end, -1 on an error. */
	int64_t (*read) (const IStream* stream, void* buffer, uint64_t size);
};

struct OStream
{
	void* context;
	/** Bytes written; -1 on an error. */
	int64_t (*write) (const OStream* stream, const void* buffer, uint64_t size);
};

//------------------------------------------------------------------------------------------
// Extension: audio ports.
constexpr char kExtAudioPorts[] = "clap.audio-ports";
constexpr char kPortStereo[] = "stereo";

constexpr uint32_t kAudioPortIsMain = 1u << 0;
constexpr uint32_t kAudioPortSupports64Bits = 1u << 1;
constexpr uint32_t kAudioPortPrefers64Bits = 1u << 2;
constexpr uint32_t kAudioPortRequiresCommonSampleSize = 1u << 3;

struct AudioPortInfo
{
	Id id;
	char name[kNameSize];
	uint32_t flags;
	uint32_t channelCount;
	const char* portType;
	/** The output (or input) port that may share this port's buffers; kInvalidId for none. */
	Id inPlacePair;
};

struct PluginAudioPorts
{
	uint32_t (*count) (const Plugin* plugin, bool isInput);
	bool (*get) (const Plugin* plugin, uint32_t index, bool isInput, AudioPortInfo* info);
};

//------------------------------------------------------------------------------------------
// Extension: parameters.
constexpr char kExtParams[] = "clap.params";

constexpr uint32_t kParamIsStepped = 1u << 0;
constexpr uint32_t kParamIsPeriodic = 1u << 1;
constexpr uint32_t kParamIsHidden = 1u << 2;
constexpr uint32_t kParamIsReadonly = 1u << 3;
constexpr uint32_t kParamIsBypass = 1u << 4;
constexpr uint32_t kParamIsAutomatable = 1u << 5;
constexpr uint32_t kParamIsModulatable = 1u << 10;
constexpr uint32_t kParamRequiresProcess = 1u << 15;
constexpr uint32_t kParamIsEnum = 1u << 16;

struct ParamInfo
{
	Id id;
	uint32_t flags;
	void* cookie;
	char name[kNameSize];
	char module[kPathSize];
	double minValue;
	double maxValue;
	double defaultValue;
};

struct PluginParams
{
	uint32_t (*count) (const Plugin* plugin);
	bool (*getInfo) (const Plugin* plugin, uint32_t paramIndex, ParamInfo* info);
	bool (*getValue) (const Plugin* plugin, Id paramId, double* value);
	bool (*valueToText) (const Plugin* plugin, Id paramId, double value, char* text,
	                     uint32_t capacity);
	bool (*textToValue) (const Plugin* plugin, Id paramId, const char* text, double* value);
	/** Takes the input events and sends the plug-in's own without processing audio:
	    [audio] while active, on the main thread while not. */
	void (*flush) (const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

constexpr uint32_t kParamRescanValues = 1u << 0;
constexpr uint32_t kParamRescanText = 1u << 1;
constexpr uint32_t kParamRescanInfo = 1u << 2;
constexpr uint32_t kParamRescanAll = 1u << 3;

struct HostParams
{
	void (*rescan) (const Host* host, uint32_t flags);
	void (*clear) (const Host* host, Id paramId, uint32_t flags);
	/** [any but audio] */
	void (*requestFlush) (const Host* host);
};

//------------------------------------------------------------------------------------------
// Extension: state.
constexpr char kExtState[] = "clap.state";

struct PluginState
{
	bool (*save) (const Plugin* plugin, const OStream* stream);
	bool (*load) (const Plugin* plugin, const IStream* stream);
};

struct HostState
{
	void (*markDirty) (const Host* host);
};

//------------------------------------------------------------------------------------------
// Extensions: latency and tail.
constexpr char kExtLatency[] = "clap.latency";

struct PluginLatency
{
	uint32_t (*get) (const Plugin* plugin);
};

constexpr char kExtTail[] = "clap.tail";

struct PluginTail
{
	/** [any] Frames; INT32_MAX and above: an endless tail. */
	uint32_t (*get) (const Plugin* plugin);
};

struct HostTail
{
	/** [audio] */
	void (*changed) (const Host* host);
};

//------------------------------------------------------------------------------------------
// Extension: the plug-in's window. Sizes are in physical pixels for X11 and Win32.
constexpr char kExtGui[] = "clap.gui";
constexpr char kWindowApiX11[] = "x11";
constexpr char kWindowApiWin32[] = "win32";

struct Window
{
	const char* api;
	union
	{
		unsigned long x11;
		void* win32;
		void* ptr;
	};
};

struct GuiResizeHints
{
	bool canResizeHorizontally;
	bool canResizeVertically;
	bool preserveAspectRatio;
	uint32_t aspectRatioWidth;
	uint32_t aspectRatioHeight;
};

struct PluginGui
{
	bool (*isApiSupported) (const Plugin* plugin, const char* api, bool isFloating);
	bool (*getPreferredApi) (const Plugin* plugin, const char** api, bool* isFloating);
	bool (*create) (const Plugin* plugin, const char* api, bool isFloating);
	void (*destroy) (const Plugin* plugin);
	bool (*setScale) (const Plugin* plugin, double scale);
	bool (*getSize) (const Plugin* plugin, uint32_t* width, uint32_t* height);
	bool (*canResize) (const Plugin* plugin);
	bool (*getResizeHints) (const Plugin* plugin, GuiResizeHints* hints);
	bool (*adjustSize) (const Plugin* plugin, uint32_t* width, uint32_t* height);
	bool (*setSize) (const Plugin* plugin, uint32_t width, uint32_t height);
	bool (*setParent) (const Plugin* plugin, const Window* window);
	bool (*setTransient) (const Plugin* plugin, const Window* window);
	void (*suggestTitle) (const Plugin* plugin, const char* title);
	bool (*show) (const Plugin* plugin);
	bool (*hide) (const Plugin* plugin);
};

struct HostGui
{
	/** [any] */
	void (*resizeHintsChanged) (const Host* host);
	/** [any] True when the host takes the size (it need not call setSize then). */
	bool (*requestResize) (const Host* host, uint32_t width, uint32_t height);
	/** [any] */
	bool (*requestShow) (const Host* host);
	/** [any] */
	bool (*requestHide) (const Host* host);
	/** [any] */
	void (*closed) (const Host* host, bool wasDestroyed);
};

//------------------------------------------------------------------------------------------
// Extensions: the host's timers and its watch of file descriptors (POSIX), which run the
// plug-in's window on the main thread.
constexpr char kExtTimerSupport[] = "clap.timer-support";

struct PluginTimerSupport
{
	void (*onTimer) (const Plugin* plugin, Id timerId);
};

struct HostTimerSupport
{
	bool (*registerTimer) (const Host* host, uint32_t periodMs, Id* timerId);
	bool (*unregisterTimer) (const Host* host, Id timerId);
};

constexpr char kExtPosixFdSupport[] = "clap.posix-fd-support";

constexpr uint32_t kPosixFdRead = 1u << 0;
constexpr uint32_t kPosixFdWrite = 1u << 1;
constexpr uint32_t kPosixFdError = 1u << 2;

struct PluginPosixFdSupport
{
	void (*onFd) (const Plugin* plugin, int fd, uint32_t flags);
};

struct HostPosixFdSupport
{
	bool (*registerFd) (const Host* host, int fd, uint32_t flags);
	bool (*modifyFd) (const Host* host, int fd, uint32_t flags);
	bool (*unregisterFd) (const Host* host, int fd);
};

//------------------------------------------------------------------------------------------
// Host extensions: which thread is which, and the host's log.
constexpr char kExtThreadCheck[] = "clap.thread-check";

struct HostThreadCheck
{
	/** [any] */
	bool (*isMainThread) (const Host* host);
	/** [any] */
	bool (*isAudioThread) (const Host* host);
};

constexpr char kExtLog[] = "clap.log";

using LogSeverity = int32_t;
constexpr LogSeverity kLogDebug = 0;
constexpr LogSeverity kLogInfo = 1;
constexpr LogSeverity kLogWarning = 2;
constexpr LogSeverity kLogError = 3;
constexpr LogSeverity kLogFatal = 4;
constexpr LogSeverity kLogHostMisbehaving = 5;
constexpr LogSeverity kLogPluginMisbehaving = 6;

struct HostLog
{
	/** [any] */
	void (*log) (const Host* host, LogSeverity severity, const char* message);
};

//------------------------------------------------------------------------------------------
// Presets: loading one from a location the preset discovery named, and the discovery.
constexpr char kExtPresetLoad[] = "clap.preset-load/2";
/** The id hosts of the extension's draft ask for; the same layout. */
constexpr char kExtPresetLoadDraft[] = "clap.preset-load.draft/2";

constexpr uint32_t kPresetLocationFile = 0;
constexpr uint32_t kPresetLocationPlugin = 1;

struct PluginPresetLoad
{
	bool (*fromLocation) (const Plugin* plugin, uint32_t locationKind, const char* location,
	                      const char* loadKey);
};

struct HostPresetLoad
{
	void (*onError) (const Host* host, uint32_t locationKind, const char* location,
	                 const char* loadKey, int32_t osError, const char* message);
	void (*loaded) (const Host* host, uint32_t locationKind, const char* location,
	                const char* loadKey);
};

constexpr char kPresetDiscoveryFactoryId[] = "clap.preset-discovery-factory/2";
/** The id hosts of the factory's draft ask for; the same layout. */
constexpr char kPresetDiscoveryFactoryIdDraft[] = "clap.preset-discovery-factory/draft-2";

constexpr uint32_t kPresetIsFactoryContent = 1u << 0;
constexpr uint32_t kPresetIsUserContent = 1u << 1;

using Timestamp = uint64_t;
constexpr Timestamp kTimestampUnknown = 0;

/** A plug-in of some format: "clap" and the descriptor's id for CLAP. */
struct UniversalPluginId
{
	const char* abi;
	const char* id;
};

struct PresetDiscoveryMetadataReceiver
{
	void* receiverData;
	void (*onError) (const PresetDiscoveryMetadataReceiver* receiver, int32_t osError,
	                 const char* message);
	/** Starts a preset of the file (a container's presets each have a load key; a file of
	    one preset none). False: the host wants no more of this file. */
	bool (*beginPreset) (const PresetDiscoveryMetadataReceiver* receiver, const char* name,
	                     const char* loadKey);
	void (*addPluginId) (const PresetDiscoveryMetadataReceiver* receiver,
	                     const UniversalPluginId* pluginId);
	void (*setSoundpackId) (const PresetDiscoveryMetadataReceiver* receiver, const char* id);
	void (*setFlags) (const PresetDiscoveryMetadataReceiver* receiver, uint32_t flags);
	void (*addCreator) (const PresetDiscoveryMetadataReceiver* receiver, const char* creator);
	void (*setDescription) (const PresetDiscoveryMetadataReceiver* receiver,
	                        const char* description);
	void (*setTimestamps) (const PresetDiscoveryMetadataReceiver* receiver, Timestamp creation,
	                       Timestamp modification);
	void (*addFeature) (const PresetDiscoveryMetadataReceiver* receiver, const char* feature);
	void (*addExtraInfo) (const PresetDiscoveryMetadataReceiver* receiver, const char* key,
	                      const char* value);
};

struct PresetDiscoveryFiletype
{
	const char* name;
	const char* description;
	/** Without the dot; empty or null for any. */
	const char* fileExtension;
};

struct PresetDiscoveryLocation
{
	uint32_t flags;
	const char* name;
	uint32_t kind;
	/** A file or a folder (searched throughout) for kPresetLocationFile; null for presets
	    inside the plug-in. */
	const char* location;
};

struct PresetDiscoveryProviderDescriptor
{
	Version clapVersion;
	const char* id;
	const char* name;
	const char* vendor;
};

struct PresetDiscoveryProvider
{
	const PresetDiscoveryProviderDescriptor* desc;
	void* providerData;
	/** Declares the file types and locations to the indexer. */
	bool (*init) (const PresetDiscoveryProvider* provider);
	void (*destroy) (const PresetDiscoveryProvider* provider);
	/** The presets in one file of a declared location. */
	bool (*getMetadata) (const PresetDiscoveryProvider* provider, uint32_t locationKind,
	                     const char* location, const PresetDiscoveryMetadataReceiver* receiver);
	const void* (*getExtension) (const PresetDiscoveryProvider* provider, const char* id);
};

struct PresetDiscoverySoundpack;

struct PresetDiscoveryIndexer
{
	Version clapVersion;
	const char* name;
	const char* vendor;
	const char* url;
	const char* version;
	void* indexerData;
	bool (*declareFiletype) (const PresetDiscoveryIndexer* indexer,
	                         const PresetDiscoveryFiletype* filetype);
	bool (*declareLocation) (const PresetDiscoveryIndexer* indexer,
	                         const PresetDiscoveryLocation* location);
	bool (*declareSoundpack) (const PresetDiscoveryIndexer* indexer,
	                          const PresetDiscoverySoundpack* soundpack);
	const void* (*getExtension) (const PresetDiscoveryIndexer* indexer, const char* id);
};

struct PresetDiscoveryFactory
{
	uint32_t (*count) (const PresetDiscoveryFactory* factory);
	const PresetDiscoveryProviderDescriptor* (*getDescriptor) (const PresetDiscoveryFactory* factory,
	                                                           uint32_t index);
	const PresetDiscoveryProvider* (*create) (const PresetDiscoveryFactory* factory,
	                                          const PresetDiscoveryIndexer* indexer,
	                                          const char* providerId);
};

} // namespace clap
