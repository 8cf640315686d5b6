-- ardour7-lua load_preset.lua SESSION_DIR MODULE PRESET_NAME...
-- Creates a session with a stereo track and the plug-in on it; Ardour must list each of the
-- factory presets PRESET_NAME... (the files it finds in the plug-in's VST 3 preset folder) by
-- name, and loading "Long Pad Bloom" by name must set the plug-in's parameters to its values.
local script_dir = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
dofile(script_dir .. "/velune_session.lua")
velune_use_format()

local session_dir, module_path = arg[1], arg[2]
assert(arg[3], "usage: load_preset.lua SESSION_DIR MODULE PRESET_NAME...")

-- The preset's values, as resource/presets/Long Pad Bloom.vstpreset holds them.
local kPreset = "Long Pad Bloom"
local kPresetValues = { ["Bypass"] = 0, ["Level"] = -2, ["Mix"] = 60, ["Predelay"] = 120,
  ["Rvb Time"] = 1.2, ["Diffusion"] = 100, ["LPCut"] = 4500 }

assert(create_session(session_dir, kSessionName, kRate), "cannot create the session")
local track = Session:new_audio_track(2, 2, nil, 1, kTrackName,
  ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, kPluginName, ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), kPluginName .. " is not known to Ardour")
assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "cannot insert the plug-in")
velune_check_module(proc, module_path)

local plugin = proc:to_insert():plugin(0)
for i = 3, #arg do
  local record = plugin:preset_by_label(arg[i])
  assert(record, "Ardour does not list the preset " .. arg[i])
  print("listed: " .. record.label .. " (" .. record.uri .. ")")
end

print("as inserted:")
velune_check_values(velune_list_parameters(proc), velune_defaults())
assert(plugin:load_preset(plugin:preset_by_label(kPreset)), "Ardour could not load " .. kPreset)
print("after loading " .. kPreset .. ":")
velune_check_values(velune_list_parameters(proc), kPresetValues)
print("velune: presets listed and loaded by name")
close_session()
