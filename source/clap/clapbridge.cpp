/*
 * Implements the CLAP C entry points for one plug-in instance as tables of lambdas that forward to
 * ClapPlugin and its ClapEditor. Every entry point runs inside guarded, so no exception reaches
 * the host. onMain additionally refuses calls made off the main thread (logging them) or before
 * init, and whileActive refuses calls while the instance is not active. findExtension hands these
 * tables to the host by id. kPrototype is the plug-in table passed to ClapPlugin::create, and
 * createPlugin leaves the instance to the host until the host calls destroy.
 */
#include "clapbridge.h"

#include "clapdescriptor.h"
#include "clapplugin.h"

#include <cstring>

namespace velune {
namespace clapadapter {
namespace {

// Any exception from function becomes the refused value; together with noexcept, this keeps every
// entry point from throwing into the C host.
template <typename Result, typename Function>
Result guarded (Result refused, Function&& function) noexcept
{
	try
	{
		return function ();
	}
	catch (...)
	{
		return refused;
	}
}

/** A main-thread call of an initialised instance, or `refused`. */
template <typename Result, typename Function>
Result onMain (const clap::Plugin* plugin, const char* name, Result refused, Function&& function) noexcept
{
	return guarded (refused, [&] {
		// ClapPlugin::of also runs inside the guard, so a throw from it yields refused as well.
		ClapPlugin& instance = ClapPlugin::of (plugin);
		// The thread is checked before initialisation, so a wrong-thread call is logged even on an
		// uninitialised instance.
		if (!instance.host ().isMainThread ())
		{
			instance.host ().logWrongThread (name);
			return refused;
		}
		return instance.isInitialized () ? function (instance) : refused;
	});
}

/** An audio-thread call of an active instance, or `refused`. */
template <typename Result, typename Function>
Result whileActive (const clap::Plugin* plugin, Result refused, Function&& function) noexcept
{
	return guarded (refused, [&] {
		ClapPlugin& instance = ClapPlugin::of (plugin);
		// There is no thread check here: the active flag alone decides, so a main-thread call is
		// admitted too while the instance is active.
		return instance.isActive () ? function (instance) : refused;
	});
}

//--- audio ports ---------------------------------------------------------------------------
const clap::PluginAudioPorts kAudioPorts {
    [] (const clap::Plugin* plugin, bool isInput) {
	    // The port layout comes from a static ClapPlugin function, yet the call is still gated on
	    // the main thread and on init; e.g. a call before init answers 0 ports.
	    return onMain (plugin, "audio-ports count", 0u,
	                   [&] (ClapPlugin&) { return ClapPlugin::audioPortCount (isInput); });
    },
    [] (const clap::Plugin* plugin, uint32_t index, bool isInput, clap::AudioPortInfo* info) {
	    return onMain (plugin, "audio-ports get", false, [&] (ClapPlugin&) {
		    // A null info is refused rather than written.
		    return info && ClapPlugin::audioPortInfo (index, isInput, *info);
	    });
    }};

//--- parameters ----------------------------------------------------------------------------
const clap::PluginParams kParams {
    [] (const clap::Plugin* plugin) {
	    return onMain (plugin, "params count", 0u, [] (ClapPlugin& instance) { return instance.parameterCount (); });
    },
    [] (const clap::Plugin* plugin, uint32_t index, clap::ParamInfo* info) {
	    return onMain (plugin, "params get_info", false,
	                   [&] (ClapPlugin& instance) { return info && instance.parameterInfo (index, *info); });
    },
    [] (const clap::Plugin* plugin, clap::Id id, double* value) {
	    return onMain (plugin, "params get_value", false,
	                   [&] (ClapPlugin& instance) { return value && instance.parameterValue (id, *value); });
    },
    [] (const clap::Plugin* plugin, clap::Id id, double value, char* text, uint32_t capacity) {
	    return onMain (plugin, "params value_to_text", false, [&] (ClapPlugin& instance) {
		    return instance.valueToText (id, value, text, capacity);
	    });
    },
    [] (const clap::Plugin* plugin, clap::Id id, const char* text, double* value) {
	    return onMain (plugin, "params text_to_value", false, [&] (ClapPlugin& instance) {
		    return value && instance.textToValue (id, text, *value);
	    });
    },
    [] (const clap::Plugin* plugin, const clap::InputEvents* in, const clap::OutputEvents* out) {
	    // the audio thread's while active, the main thread's while not
	    const auto flush = [&] (ClapPlugin& instance) {
		    instance.flush (in, out);
		    return true;
	    };
	    // flush always returns true, so a false here means the instance was not active or
	    // something threw. The main-thread fallback refuses again if the instance is active by
	    // then, so flush never runs there on an active instance.
	    if (!whileActive (plugin, false, flush))
		    onMain (plugin, "params flush", false, [&] (ClapPlugin& instance) {
			    return !instance.isActive () && flush (instance);
		    });
    }};

//--- state ---------------------------------------------------------------------------------
const clap::PluginState kState {
    [] (const clap::Plugin* plugin, const clap::OStream* stream) {
	    // Saving and loading need the main thread and an initialised instance; a null stream is
	    // refused in both directions.
	    return onMain (plugin, "state save", false,
	                   [&] (ClapPlugin& instance) { return stream && instance.saveState (*stream); });
    },
    [] (const clap::Plugin* plugin, const clap::IStream* stream) {
	    return onMain (plugin, "state load", false,
	                   [&] (ClapPlugin& instance) { return stream && instance.loadState (*stream); });
    }};

//--- latency, tail -------------------------------------------------------------------------
const clap::PluginLatency kLatency {[] (const clap::Plugin* plugin) {
	// Latency is asked only on the main thread; a refused call reports 0.
	return onMain (plugin, "latency get", 0u, [] (ClapPlugin& instance) { return instance.latency (); });
}};

const clap::PluginTail kTail {[] (const clap::Plugin* plugin) {
	// the main thread's or the audio thread's
	return guarded (0u, [&] {
		ClapPlugin& instance = ClapPlugin::of (plugin);
		return instance.isInitialized () ? instance.tail () : 0u;
	});
}};

//--- the editor ----------------------------------------------------------------------------
/** A gui call on the main thread, with the instance's editor. */
template <typename Result, typename Function>
Result onEditor (const clap::Plugin* plugin, const char* name, Result refused, Function&& function) noexcept
{
	// Editor calls reuse onMain's thread and init checks, then pass function only the instance's
	// editor.
	return onMain (plugin, name, refused, [&] (ClapPlugin& instance) { return function (instance.editor ()); });
}

const clap::PluginGui kGui {
    [] (const clap::Plugin* plugin, const char* api, bool isFloating) {
	    return onMain (plugin, "gui is_api_supported", false,
	                   [&] (ClapPlugin&) { return ClapEditor::isApiSupported (api, isFloating); });
    },
    [] (const clap::Plugin* plugin, const char** api, bool* isFloating) {
	    return onMain (plugin, "gui get_preferred_api", false, [&] (ClapPlugin&) {
		    // Only embedded windows are offered: isFloating is always reported false, matching the
		    // set_transient entry below that refuses every window.
		    if (!api || !isFloating)
			    return false;
		    *api = ClapEditor::platformApi ();
		    *isFloating = false;
		    return true;
	    });
    },
    [] (const clap::Plugin* plugin, const char* api, bool isFloating) {
	    return onEditor (plugin, "gui create", false,
	                     [&] (ClapEditor& editor) { return editor.create (api, isFloating); });
    },
    [] (const clap::Plugin* plugin) {
	    onEditor (plugin, "gui destroy", false, [] (ClapEditor& editor) {
		    editor.destroy ();
		    return true;
	    });
    },
    [] (const clap::Plugin* plugin, double scale) {
	    return onEditor (plugin, "gui set_scale", false, [&] (ClapEditor& editor) { return editor.setScale (scale); });
    },
    [] (const clap::Plugin* plugin, uint32_t* width, uint32_t* height) {
	    return onEditor (plugin, "gui get_size", false, [&] (ClapEditor& editor) {
		    return width && height && editor.getSize (*width, *height);
	    });
    },
    [] (const clap::Plugin* plugin) {
	    // Resizing is reported as possible exactly when the editor window has been created.
	    return onEditor (plugin, "gui can_resize", false, [] (ClapEditor& editor) { return editor.isCreated (); });
    },
    [] (const clap::Plugin* plugin, clap::GuiResizeHints* hints) {
	    return onEditor (plugin, "gui get_resize_hints", false,
	                     [&] (ClapEditor& editor) { return hints && editor.getResizeHints (*hints); });
    },
    [] (const clap::Plugin* plugin, uint32_t* width, uint32_t* height) {
	    return onEditor (plugin, "gui adjust_size", false, [&] (ClapEditor& editor) {
		    return width && height && editor.adjustSize (*width, *height);
	    });
    },
    [] (const clap::Plugin* plugin, uint32_t width, uint32_t height) {
	    return onEditor (plugin, "gui set_size", false,
	                     [&] (ClapEditor& editor) { return editor.setSize (width, height); });
    },
    [] (const clap::Plugin* plugin, const clap::Window* window) {
	    return onEditor (plugin, "gui set_parent", false,
	                     [&] (ClapEditor& editor) { return window && editor.setParent (*window); });
    },
    [] (const clap::Plugin*, const clap::Window*) {
	    return false;  // no floating window
    },
    [] (const clap::Plugin*, const char*) {},
    [] (const clap::Plugin* plugin) {
	    return onEditor (plugin, "gui show", false, [] (ClapEditor& editor) { return editor.show (); });
    },
    [] (const clap::Plugin* plugin) {
	    return onEditor (plugin, "gui hide", false, [] (ClapEditor& editor) { return editor.hide (); });
    }};

#if !defined(_WIN32)
// Compiled only off Windows, together with the fd callback below and their entries in the
// extension table; the result is dropped because the entry returns nothing.
const clap::PluginTimerSupport kTimerSupport {[] (const clap::Plugin* plugin, clap::Id timerId) {
	onEditor (plugin, "timer-support on_timer", false, [&] (ClapEditor& editor) {
		editor.onTimer (timerId);
		return true;
	});
}};

const clap::PluginPosixFdSupport kPosixFdSupport {[] (const clap::Plugin* plugin, int fd, uint32_t flags) {
	onEditor (plugin, "posix-fd-support on_fd", false, [&] (ClapEditor& editor) {
		editor.onFd (fd, flags);
		return true;
	});
}};
#endif

//--- presets -------------------------------------------------------------------------------
const clap::PluginPresetLoad kPresetLoad {
    [] (const clap::Plugin* plugin, uint32_t kind, const char* location, const char* loadKey) {
	    return onMain (plugin, "preset-load from_location", false,
	                   [&] (ClapPlugin& instance) { return instance.loadPreset (kind, location, loadKey); });
    }};

//--- the plug-in ---------------------------------------------------------------------------
const void* findExtension (const char* id)
{
	struct Extension
	{
		const char* id;
		const void* table;
	};
	// Both the preset-load id and its draft id map to the same table, so either id reaches
	// loadPreset.
	static const Extension kExtensions[] = {
	    {clap::kExtAudioPorts, &kAudioPorts},
	    {clap::kExtParams, &kParams},
	    {clap::kExtState, &kState},
	    {clap::kExtLatency, &kLatency},
	    {clap::kExtTail, &kTail},
	    {clap::kExtGui, &kGui},
#if !defined(_WIN32)
	    {clap::kExtTimerSupport, &kTimerSupport},
	    {clap::kExtPosixFdSupport, &kPosixFdSupport},
#endif
	    {clap::kExtPresetLoad, &kPresetLoad},
	    {clap::kExtPresetLoadDraft, &kPresetLoad},
	};
	// A null id is answered with null before any strcmp can see it.
	if (!id)
		return nullptr;
	// A linear scan over the table; the first matching id wins.
	for (const Extension& extension : kExtensions)
		if (std::strcmp (id, extension.id) == 0)
			return extension.table;
	return nullptr;
}

const clap::Plugin kPrototype {
    &pluginDescriptor (),
    nullptr,
    [] (const clap::Plugin* plugin) {
	    // init has no thread or state check here, only the exception guard; ClapPlugin::init
	    // decides on its own.
	    return guarded (false, [&] { return ClapPlugin::of (plugin).init (); });
    },
    [] (const clap::Plugin* plugin) {
	    ClapPlugin* instance = &ClapPlugin::of (plugin);
	    if (!instance->host ().isMainThread ())
		    instance->host ().logWrongThread ("destroy");  // reported, but not leaked
	    delete instance;
    },
    [] (const clap::Plugin* plugin, double sampleRate, uint32_t minFrames, uint32_t maxFrames) {
	    // Activation goes through onMain, so a host that activates off the main thread gets false
	    // and a log entry.
	    return onMain (plugin, "activate", false, [&] (ClapPlugin& instance) {
		    return instance.activate (sampleRate, minFrames, maxFrames);
	    });
    },
    [] (const clap::Plugin* plugin) {
	    onMain (plugin, "deactivate", false, [] (ClapPlugin& instance) {
		    instance.deactivate ();
		    return true;
	    });
    },
    [] (const clap::Plugin* plugin) {
	    // Processing starts only while the instance is active; e.g. a call before activate answers
	    // false.
	    return whileActive (plugin, false, [] (ClapPlugin& instance) { return instance.startProcessing (); });
    },
    [] (const clap::Plugin* plugin) {
	    whileActive (plugin, false, [] (ClapPlugin& instance) {
		    instance.stopProcessing ();
		    return true;
	    });
    },
    [] (const clap::Plugin* plugin) {
	    whileActive (plugin, false, [] (ClapPlugin& instance) {
		    instance.reset ();
		    return true;
	    });
    },
    [] (const clap::Plugin* plugin, const clap::Process* process) {
	    // Either an inactive instance or a null process yields kProcessError.
	    return whileActive (plugin, clap::kProcessError, [&] (ClapPlugin& instance) {
		    return process ? instance.process (*process) : clap::kProcessError;
	    });
    },
    [] (const clap::Plugin*, const char* id) { return findExtension (id); },
    [] (const clap::Plugin* plugin) {
	    onMain (plugin, "on_main_thread", false, [] (ClapPlugin& instance) {
		    instance.onMainThread ();
		    return true;
	    });
    }};

} // namespace

const clap::Plugin* createPlugin (const clap::Host& host)
{
	// The explicit template argument makes the refused nullptr and the lambda's result share the
	// type const clap::Plugin*.
	return guarded<const clap::Plugin*> (nullptr, [&] () -> const clap::Plugin* {
		std::unique_ptr<ClapPlugin> instance = ClapPlugin::create (host, kPrototype);
		// Ownership leaves the unique_ptr here; the instance is freed only by the prototype's
		// destroy entry, which deletes it.
		return instance ? instance.release ()->clapPlugin () : nullptr;
	});
}

} // namespace clapadapter
} // namespace velune
