-- Shared by the Ardour session scripts: the track and the plug-in on it, its
-- parameters, and rendering the master bus to a WAV file.

-- Line by line, so that a log shows how far a session got if Ardour aborts.
io.stdout:setvbuf("line")

kPluginName = "Olvana Velune"
kTrackName = "Velune"
kSessionName = "velune"
kRate = 48000
kClipSamples = 3 * kRate -- must match wavtool.py
kRenderPreset = "9c4e2a71-6f3b-4d85-b0a2-1e8f5c7d3b64" -- export/velune-render.preset

-- The plug-in's parameters in order, with their plain ranges and defaults.
kParameters = {
  { name = "Bypass",    lower = 0,   upper = 1,     default = 0 },
  { name = "Level",     lower = -36, upper = 12,    default = 0 },
  { name = "Mix",       lower = 0,   upper = 100,   default = 50 },
  { name = "Predelay",  lower = 1,   upper = 250,   default = 20 },
  { name = "Rvb Time",  lower = 0.2, upper = 1.2,   default = 0.35 },
  { name = "Diffusion", lower = 0,   upper = 100,   default = 100 },
  { name = "LPCut",     lower = 500, upper = 16000, default = 5000 },
}

-- The plug-in format under test, the scripts' last argument: "VST3" (the
-- default) or "LV2". The LV2 version names Bypass "Enabled", the port with
-- LV2's enabled designation (1 = processing), and Ardour counts its four audio
-- ports among its parameters, after the seven controls.
function velune_use_format(format)
  kFormat = format or "VST3"
  if kFormat == "LV2" then
    kPluginId = "urn:olvana-soft:olvana-velune"
    kPluginType = ARDOUR.PluginType.LV2
    kParameters[1] = { name = "Enabled", lower = 0, upper = 1, default = 1 }
    kAudioPortParameters = 4
  else
    assert(kFormat == "VST3", "unknown format " .. kFormat)
    kPluginId = kPluginName
    kPluginType = ARDOUR.PluginType.VST3
    kAudioPortParameters = 0
  end
end

-- What the first session sets and the reloaded one must find again
-- (wavtool.py checks the render against these).
kSettings = { ["Mix"] = 100, ["Rvb Time"] = 0.8 }

-- Ardour keeps ranges and values in single precision.
local function near(a, b)
  return math.abs(a - b) <= 1e-5 * math.max(1, math.abs(b))
end

function velune_find_insert()
  local track = Session:route_by_name(kTrackName)
  assert(not track:isnil(), "no track " .. kTrackName)
  for i = 0, 15 do
    local proc = track:nth_plugin(i)
    if proc:isnil() then break end
    if proc:display_name() == kPluginName then return proc end
  end
  error(kPluginName .. " is not on track " .. kTrackName)
end

-- The plug-in Ardour loaded must be the module under test, not another copy.
-- Ardour names no path for an LV2 plug-in; there LV2_PATH holds only the
-- bundle under test.
function velune_check_module(proc, module_path)
  local info = proc:to_insert():plugin(0):get_info()
  if kFormat == "LV2" then
    assert(info.unique_id == kPluginId, "Ardour loaded " .. info.unique_id)
  else
    assert(info.path == module_path, "Ardour loaded " .. info.path .. " instead of " .. module_path)
  end
end

-- Prints each parameter with its range and value, checks the names and
-- ranges, and answers the values by name.
function velune_list_parameters(proc)
  local plugin = proc:to_insert():plugin(0)
  assert(plugin:parameter_count() == #kParameters + kAudioPortParameters,
    "the plug-in has " .. plugin:parameter_count() .. " parameters")
  local values = {}
  for i, expected in ipairs(kParameters) do
    local index = i - 1
    local _, refs = plugin:get_parameter_descriptor(index, ARDOUR.ParameterDescriptor())
    local desc = refs[2]
    local value = ARDOUR.LuaAPI.get_processor_param(proc, index, true)
    print(string.format("parameter %d: %-9s range %g .. %g, value %g",
      index, desc.label, desc.lower, desc.upper, value))
    assert(desc.label == expected.name, "parameter " .. index .. " is named " .. desc.label)
    assert(near(desc.lower, expected.lower) and near(desc.upper, expected.upper),
      string.format("%s ranges %g .. %g", expected.name, desc.lower, desc.upper))
    values[expected.name] = value
  end
  return values
end

function velune_check_values(values, wanted)
  for name, value in pairs(wanted) do
    assert(near(values[name], value),
      string.format("%s is %g, expected %g", name, values[name], value))
  end
end

function velune_defaults()
  local defaults = {}
  for _, p in ipairs(kParameters) do defaults[p.name] = p.default end
  return defaults
end

-- The LV2 bundle under test carries one factory preset, made by the build's
-- preset generator from lv2preset.py's VST 3 preset: Mix 70 %, LPCut at half
-- its range (about 2828 Hz) and a reserved value that the saved state must keep.
kTestPreset = "Velune Test"

function velune_load_test_preset(proc)
  if kFormat ~= "LV2" then return end
  local plugin = proc:to_insert():plugin(0)
  local preset = plugin:preset_by_label(kTestPreset)
  assert(preset, "the factory preset " .. kTestPreset .. " is not listed")
  assert(plugin:load_preset(preset), "cannot load the factory preset " .. kTestPreset)
  print("after loading the factory preset " .. kTestPreset .. ":")
  velune_check_values(velune_list_parameters(proc), { ["Mix"] = 70, ["LPCut"] = 500 * math.sqrt(32) })
end

-- Ardour's own bypass switch (the insert's enable) drives the LV2 version's
-- enabled port, and so the plug-in's Bypass path, while the insert keeps running.
function velune_check_host_bypass(proc)
  if kFormat ~= "LV2" then return end
  local insert = proc:to_insert()
  insert:enable(false)
  assert(ARDOUR.LuaAPI.get_processor_param(proc, 0, true) == 0, "Ardour's bypass left the enabled port on")
  assert(insert:active(), "Ardour's bypass stopped the plug-in")
  insert:enable(true)
  assert(ARDOUR.LuaAPI.get_processor_param(proc, 0, true) == 1, "the enabled port stayed off")
  print("Ardour's bypass switch drives the enabled port")
end

function velune_apply_settings(proc)
  for i, p in ipairs(kParameters) do
    local value = kSettings[p.name]
    if value then
      assert(ARDOUR.LuaAPI.set_processor_param(proc, i - 1, value), "cannot set " .. p.name)
    end
  end
end

-- Renders the master bus over the clip's length to FOLDER/NAME.wav.
function velune_render(folder, name)
  local export = Session:simple_export()
  assert(export:set_preset(kRenderPreset), "the export preset is not installed")
  export:set_folder(folder)
  export:set_name(name)
  export:set_range(0, kClipSamples)
  assert(export:check_outputs(), "the session has nothing to export")
  assert(export:run_export(), "the export failed")
  print("rendered " .. folder .. "/" .. name .. ".wav")
end
