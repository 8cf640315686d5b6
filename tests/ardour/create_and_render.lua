-- ardour7-lua create_and_render.lua SESSION_DIR RENDER_DIR MODULE FILL_COMMAND [FORMAT]
-- Creates a session with a stereo track that plays the test signal through the
-- plug-in, checks and sets its parameters, renders RENDER_DIR/first.wav and
-- saves the session. FILL_COMMAND, with the clip's two source files appended,
-- writes the test signal into them.
local script_dir = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
dofile(script_dir .. "/velune_session.lua")

local session_dir, render_dir, module_path, fill_command = arg[1], arg[2], arg[3], arg[4]
assert(fill_command, "usage: create_and_render.lua SESSION_DIR RENDER_DIR MODULE FILL_COMMAND [FORMAT]")
velune_use_format(arg[5])

assert(create_session(session_dir, kSessionName, kRate), "cannot create the session")
local track = Session:new_audio_track(2, 2, nil, 1, kTrackName,
  ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()

-- Ardour's Lua has no file import: bounce the still empty track to a silent
-- clip of the right length, then write the test signal into its files.
local clip = track:bounce_range(0, kClipSamples, ARDOUR.InterThreadInfo(),
  ARDOUR.LuaAPI.nil_proc(), false, "velune-input")
assert(not clip:isnil(), "the bounce failed")
assert(clip:to_audioregion():n_channels() == 2, "the clip is not stereo")
local sources = {}
for c = 0, 1 do
  sources[#sources + 1] = string.format("%q", clip:source(c):to_filesource():path())
end
assert(os.execute(fill_command .. " " .. table.concat(sources, " ")), "filling the clip failed")
track:playlist():add_region(clip, Temporal.timepos_t(0), 1, false, 0, 0, false)

local proc = ARDOUR.LuaAPI.new_plugin(Session, kPluginId, kPluginType, "")
assert(not proc:isnil(), kPluginName .. " is not known to Ardour")
assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in")
velune_check_module(proc, module_path)

print("as inserted:")
velune_check_values(velune_list_parameters(proc), velune_defaults())
velune_check_host_bypass(proc)
velune_load_test_preset(proc)
velune_apply_settings(proc)
print("after setting:")
velune_check_values(velune_list_parameters(proc), kSettings)

velune_render(render_dir, "first")
assert(Session:save_state("", false, false, false, false, false) == 0, "saving failed")
print("velune: session created, rendered and saved")
close_session()
