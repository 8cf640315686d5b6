#!/usr/bin/env python3
"""Test signal and checks for the Ardour session test (32-bit float WAV files).

  wavtool.py fill LEFT.wav RIGHT.wav     write the test signal into two silent mono clips
  wavtool.py check RENDER.wav            the render holds the plug-in's wet signal only
  wavtool.py compare FIRST.wav SECOND.wav  both renders are equal, sample for sample
"""
import array
import struct
import sys

# The session's rate and clip length, and the settings it makes (velune_session.lua).
RATE = 48000
CLIP_FRAMES = 3 * RATE
BURST_START = RATE          # after the plug-in's start-up rebuild (about 0.45 s)
BURST_FRAMES = RATE // 50   # 20 ms of noise
PREDELAY_FRAMES = RATE // 50  # the plug-in's default predelay, 20 ms
WET_END = BURST_START + BURST_FRAMES + int(0.8 * RATE)  # Rvb Time set to 0.8 s
# The plug-in adds 1e-18 to its input against subnormal numbers. What the wet
# path leaves of it (some 1e-21 in silence, 1e-14 while the signal is still in
# the predelay) depends on how long the plug-in ran in real time before the
# export began, so renders may differ by a rounding step in samples that small.
EQUAL_WITHIN = 1e-12  # -240 dBFS
WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE


def fail(message):
    sys.exit("wavtool: " + message)


def noise_burst(seed):
    """BURST_FRAMES samples of uniform noise in -0.5..0.5 from a fixed generator."""
    state, samples = seed, []
    for _ in range(BURST_FRAMES):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        samples.append(state / 0x7FFFFFFF - 0.5)
    return samples


def dry_channels():
    """The test signal: silence, one noise burst per channel, silence."""
    channels = []
    for seed in (1, 2):
        samples = array.array("f", bytes(4 * CLIP_FRAMES))
        samples[BURST_START:BURST_START + BURST_FRAMES] = array.array("f", noise_burst(seed))
        channels.append(samples)
    return channels


def find_chunks(data, path):
    """Answers {chunk id: (offset of its body, size)} of a RIFF WAVE file."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        fail(path + " is not a WAV file")
    chunks, offset = {}, 12
    while offset + 8 <= len(data):
        ident, size = struct.unpack_from("<4sI", data, offset)
        chunks[ident] = (offset + 8, size)
        offset += 8 + size + (size & 1)
    if b"fmt " not in chunks or b"data" not in chunks:
        fail(path + " lacks a fmt or data chunk")
    return chunks


def read_float_wav(path):
    """Answers (channel count, interleaved samples, offset of the data) of a float WAV."""
    with open(path, "rb") as f:
        data = f.read()
    chunks = find_chunks(data, path)
    fmt_offset, _ = chunks[b"fmt "]
    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", data, fmt_offset)
    if tag == WAVE_FORMAT_EXTENSIBLE:
        tag = struct.unpack_from("<H", data, fmt_offset + 24)[0]
    if tag != WAVE_FORMAT_IEEE_FLOAT or bits != 32 or rate != RATE:
        fail(f"{path}: format {tag}, {bits} bits, {rate} Hz; expected 32-bit float at {RATE} Hz")
    data_offset, size = chunks[b"data"]
    samples = array.array("f", data[data_offset:data_offset + size])
    if sys.byteorder != "little":
        samples.byteswap()
    return channels, samples, data_offset


def fill(left, right):
    for path, samples in zip((left, right), dry_channels()):
        channels, old, data_offset = read_float_wav(path)
        if channels != 1 or len(old) != CLIP_FRAMES or any(old):
            fail(f"{path} is not a silent mono clip of {CLIP_FRAMES} frames")
        with open(path, "r+b") as f:   # in place: Ardour may hold the file open
            f.seek(data_offset)
            f.write(samples.tobytes())


def read_render(path):
    channels, samples, _ = read_float_wav(path)
    if channels != 2 or len(samples) != 2 * CLIP_FRAMES:
        fail(f"{path}: {channels} channels, {len(samples) // max(channels, 1)} frames; "
             f"expected 2 channels, {CLIP_FRAMES} frames")
    return samples[0::2], samples[1::2]


def peak(channels, start, end):
    return max(max(abs(x) for x in c[start:end]) for c in channels)


def check(path):
    wet = read_render(path)
    dry = dry_channels()
    before = peak(wet, 0, BURST_START)
    # Mix is 100 %: nothing may sound before the predelay has passed.
    undelayed = peak(wet, BURST_START, BURST_START + PREDELAY_FRAMES - RATE // 1000)
    tail = peak(wet, BURST_START + BURST_FRAMES + PREDELAY_FRAMES, WET_END)
    difference = max(max(abs(w - d) for w, d in zip(wc, dc)) for wc, dc in zip(wet, dry))
    print(f"{path}: peak before the burst {before:.3g}, before the predelay {undelayed:.3g}, "
          f"reverb after the burst {tail:.3g}, largest difference from the dry signal "
          f"{difference:.3g}")
    if before > 1e-9:   # not exactly 0: the plug-in's offset against subnormal numbers
        fail("the render sounds before the test signal")
    if undelayed > 1e-6:
        fail("the dry signal passes although Mix is 100 %")
    if tail < 1e-2:
        fail("no reverberation after the burst")
    if difference < 1e-2:
        fail("the render equals the dry signal")


def compare(first, second):
    """Equal within EQUAL_WITHIN; every real difference of state is far above it."""
    a, b = read_render(first), read_render(second)
    exact = differing = 0
    for channel, (ca, cb) in enumerate(zip(a, b)):
        for frame, (x, y) in enumerate(zip(ca, cb)):
            if x == y:
                exact += 1
            elif abs(x - y) > EQUAL_WITHIN:
                fail(f"the renders differ in channel {channel} at frame {frame}: {x!r} != {y!r}")
            else:
                differing += 1
    print(f"{first} and {second} are equal: {exact} samples exactly, {differing} within "
          f"{EQUAL_WITHIN:g}")


def main(argv):
    commands = {"fill": (fill, 2), "check": (check, 1), "compare": (compare, 2)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        fail(__doc__)
    commands[argv[1]][0](*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
