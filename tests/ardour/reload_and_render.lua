-- ardour7-lua reload_and_render.lua SESSION_DIR RENDER_DIR MODULE [FORMAT]
-- Loads the session saved by create_and_render.lua, checks that the plug-in
-- came back with its settings and renders RENDER_DIR/second.wav.
local script_dir = debug.getinfo(1, "S").source:match("^@(.*)/") or "."
dofile(script_dir .. "/velune_session.lua")

local session_dir, render_dir, module_path = arg[1], arg[2], arg[3]
assert(module_path, "usage: reload_and_render.lua SESSION_DIR RENDER_DIR MODULE [FORMAT]")
velune_use_format(arg[4])

assert(load_session(session_dir, kSessionName), "cannot load the session")
local proc = velune_find_insert()
velune_check_module(proc, module_path)
print("after reloading:")
velune_check_values(velune_list_parameters(proc), kSettings)

velune_render(render_dir, "second")
print("velune: session reloaded and rendered")
close_session()
