#!/usr/bin/env python3
"""The LV2 session test's factory preset and its check of the saved state.

  lv2preset.py write PRESET.vstpreset   a VST 3 preset of the plug-in: Mix 70 %, LPCut at
                                         half its range, a reserved value of 2.5
  lv2preset.py check SESSION_DIR        the session's saved LV2 state holds the preset's
                                         LPCut and reserved value and the session's settings
"""
import base64
import glob
import re
import struct
import sys

# The processor's class ID, as VST 3 preset files write it.
CLASS_ID = b"2192A1CAC59B4512A9748FC2EA87E84F"
DEFAULTS = [0.75, 0.5, 0.542562, 0.15, 1.0, 0.664386]  # Level .. LPCut, normalized
LEVEL, MIX, PREDELAY, RVB_TIME, DIFFUSION, LPCUT = range(6)
RESERVED_INDEX, RESERVED_VALUE = 3, 2.5


def fail(message):
    sys.exit("lv2preset: " + message)


def component_state(values, reserved):
    return (struct.pack("<qi", 0, 0) + struct.pack("<6d", *values) + struct.pack("<6d", *reserved)
            + struct.pack("<4i", 0, 0, 0, 0))


def write(path):
    values = list(DEFAULTS)
    values[MIX], values[LPCUT] = 0.7, 0.5
    reserved = [0.0] * 6
    reserved[RESERVED_INDEX] = RESERVED_VALUE
    state = component_state(values, reserved)
    header = b"VST3" + struct.pack("<i", 1) + CLASS_ID
    state_offset = len(header) + 8
    chunk_list = b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", state_offset, len(state))
    with open(path, "wb") as f:
        f.write(header + struct.pack("<q", state_offset + len(state)) + state + chunk_list)


def check(session):
    files = glob.glob(session + "/plugins/*/state*/state.ttl")
    if len(files) != 1:
        fail(f"expected one saved LV2 state in {session}, found {len(files)}")
    text = open(files[0]).read()
    match = re.search(r'#componentState>\s*"+([A-Za-z0-9+/=\s]+)"+\^\^xsd:base64Binary', text)
    if not match:
        fail(files[0] + " holds no component state")
    state = base64.b64decode("".join(match.group(1).split()))
    if len(state) != 124:
        fail(f"the component state has {len(state)} bytes")
    values = struct.unpack_from("<6d", state, 12)
    reserved = struct.unpack_from("<6d", state, 60)
    print(f"saved state: Mix {values[MIX]}, Rvb Time {values[RVB_TIME]:.9f}, LPCut {values[LPCUT]}, "
          f"reserved value {reserved[RESERVED_INDEX]}")
    if values[MIX] != 1.0 or abs(values[RVB_TIME] - 0.6) > 1e-6:
        fail("the saved state lacks the session's settings")
    if values[LPCUT] != 0.5 or reserved[RESERVED_INDEX] != RESERVED_VALUE:
        fail("the saved state lost the preset's LPCut or reserved value")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        write(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "check":
        check(sys.argv[2])
    else:
        fail("usage: lv2preset.py write PRESET.vstpreset | check SESSION_DIR")
