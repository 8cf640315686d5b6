#!/usr/bin/env python3
"""The inputs and the checks of the Linux/Windows render comparison (stereo WAV files).

  renderwav.py make FORMAT IN.wav          write the test input in FORMAT (pcm16, pcm24, pcm32,
                                           float32, float64): noise, a tone, clicks and samples
                                           beyond full scale, 48 kHz
  renderwav.py compare A.wav B.wav BOUND [ROUNDED]
                                           same format and length; samples differ by at most
                                           BOUND (0: equal), except at most ROUNDED samples
                                           (default 0) by one step of the format
  renderwav.py bypassed IN.wav OUT.wav     OUT starts with IN's samples, exactly, and is silent after
"""
import math
import struct
import sys

RATE = 48000
FRAMES = 2 * RATE
WAVE_FORMAT_PCM = 1
WAVE_FORMAT_IEEE_FLOAT = 3
# name: (format tag, bits per sample)
FORMATS = {"pcm16": (WAVE_FORMAT_PCM, 16), "pcm24": (WAVE_FORMAT_PCM, 24), "pcm32": (WAVE_FORMAT_PCM, 32),
           "float32": (WAVE_FORMAT_IEEE_FLOAT, 32), "float64": (WAVE_FORMAT_IEEE_FLOAT, 64)}


def fail(message):
    sys.exit("renderwav: " + message)


def full_scale(bits):
    return float(1 << (bits - 1))


def encode(value, tag, bits):
    """One sample's bytes; integer samples are value * 2^(bits-1), rounded and clipped."""
    if tag == WAVE_FORMAT_IEEE_FLOAT:
        return struct.pack("<f" if bits == 32 else "<d", value)
    top = 1 << (bits - 1)
    return max(-top, min(top - 1, round(value * top))).to_bytes(bits // 8, "little", signed=True)


def decode(data, tag, bits):
    """The samples as numbers, integers scaled to -1..1 by 2^(bits-1) (exactly)."""
    if tag == WAVE_FORMAT_IEEE_FLOAT:
        code = "f" if bits == 32 else "d"
        return struct.unpack("<%d%s" % (len(data) // (bits // 8), code), data)
    width, scale = bits // 8, full_scale(bits)
    return [int.from_bytes(data[at:at + width], "little", signed=True) / scale
            for at in range(0, len(data) - width + 1, width)]


def write_wav(path, tag, bits, frames):
    data = b"".join(encode(left, tag, bits) + encode(right, tag, bits) for left, right in frames)
    frame_bytes = 2 * bits // 8
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         tag, 2, RATE, RATE * frame_bytes, frame_bytes, bits, b"data", len(data))
    with open(path, "wb") as file:
        file.write(header + data)


def read_wav(path):
    """((tag, bits), [(left, right), ...]) of a stereo WAV file."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        fail(path + " is no WAV file")
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        kind, size = struct.unpack("<4sI", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif kind == b"data":
            samples = body
        at += 8 + size + (size & 1)
    if not fmt or samples is None or fmt[1] != 2 or (fmt[0], fmt[5]) not in FORMATS.values():
        fail(path + " is not a stereo WAV file in one of " + ", ".join(FORMATS))
    values = decode(samples, fmt[0], fmt[5])
    return (fmt[0], fmt[5]), list(zip(values[0::2], values[1::2]))


def make(name, path):
    """Noise rising from silence to full scale, noise bursts, a tone and clicks, loud enough
    for +12 dB to clip much of it; every third of a second a frame at 1.5 and -1.5 (beyond
    full scale: an integer format's extremes)."""
    if name not in FORMATS:
        fail("no format " + name)
    state, frames = 12345, []

    def noise():
        nonlocal state
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        return state / 0x7FFFFFFF - 0.5

    for n in range(FRAMES):
        burst = 1.0 if (n % (RATE // 2)) < RATE // 40 else 0.0
        click = 0.8 if n % (RATE // 3) == 0 else 0.0
        beyond = 1.5 if n % (RATE // 3) == RATE // 6 else 0.0
        left = 2 * noise() * n / FRAMES + click + beyond
        right = 0.6 * noise() * burst + 0.3 * math.sin(2 * math.pi * 220 * n / RATE) - 0.5 * click - beyond
        frames.append((left, right))
    write_wav(path, *FORMATS[name], frames)


def step(value, tag, bits):
    """The distance between neighbouring samples of the format at value."""
    if tag == WAVE_FORMAT_PCM:
        return 1 / full_scale(bits)
    return math.ldexp(1.0, math.frexp(value)[1] - (24 if bits == 32 else 53))


def compare(first, second, bound, rounded_allowed):
    (format_a, a), (format_b, b) = read_wav(first), read_wav(second)
    if format_a != format_b:
        fail("the renders differ in format: %s and %s" % (format_a, format_b))
    if len(a) != len(b):
        fail("the renders differ in length: %d and %d frames" % (len(a), len(b)))
    largest, where, differing, rounded, peak = 0.0, None, 0, 0, 0.0
    for frame, (x, y) in enumerate(zip(a, b)):
        for channel in (0, 1):
            peak = max(peak, abs(x[channel]))
            difference = abs(x[channel] - y[channel])
            if not difference:
                continue
            differing += 1
            if difference > bound and difference <= step(max(abs(x[channel]), abs(y[channel])), *format_a):
                rounded += 1
            elif difference > largest:
                largest, where = difference, (frame, channel, x[channel], y[channel])
    print("%d frames, peak %.6f; %d of %d samples differ: %d by one step, the others by at most %.3g"
          % (len(a), peak, differing, 2 * len(a), rounded, largest))
    if where:
        frame, channel, x, y = where
        print("  at frame %d, channel %d: %r and %r (%.1f dB below the peak)"
              % (frame, channel, x, y, 20 * math.log10(largest / peak)))
    if largest > bound:
        fail("the renders differ by %.3g, more than %.3g" % (largest, bound))
    if rounded > rounded_allowed:
        fail("%d samples differ by one step, more than %d" % (rounded, rounded_allowed))


def bypassed(input_path, output_path):
    (format_in, given), (format_out, rendered) = read_wav(input_path), read_wav(output_path)
    if format_in != format_out or len(rendered) < len(given):
        fail("the output is not in the input's format or shorter than the input")
    changed = sum(1 for x, y in zip(given, rendered) for channel in (0, 1) if x[channel] != y[channel])
    after = sum(1 for frame in rendered[len(given):] if frame != (0.0, 0.0))
    print("%d of %d input samples changed; %d frames after the input not silent"
          % (changed, 2 * len(given), after))
    if changed or after:
        fail("the bypassed output is not the input")


def main(argv):
    if len(argv) == 4 and argv[1] == "make":
        make(argv[2], argv[3])
    elif len(argv) in (5, 6) and argv[1] == "compare":
        compare(argv[2], argv[3], float(argv[4]), int(argv[5]) if len(argv) == 6 else 0)
    elif len(argv) == 4 and argv[1] == "bypassed":
        bypassed(argv[2], argv[3])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
