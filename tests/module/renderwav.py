#!/usr/bin/env python3
"""The input and the check of the Linux/Windows render comparison (64-bit float WAV files).

  renderwav.py make IN.wav                 write the test input: noise bursts and clicks, 48 kHz
  renderwav.py compare A.wav B.wav BOUND   the largest sample difference is at most BOUND
"""
import math
import struct
import sys

RATE = 48000
FRAMES = 2 * RATE
WAVE_FORMAT_IEEE_FLOAT = 3


def fail(message):
    sys.exit("renderwav: " + message)


def write_wav(path, frames):
    data = b"".join(struct.pack("<dd", left, right) for left, right in frames)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16,
                         WAVE_FORMAT_IEEE_FLOAT, 2, RATE, RATE * 16, 16, 64, b"data", len(data))
    with open(path, "wb") as file:
        file.write(header + data)


def read_wav(path):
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
    if not fmt or samples is None or fmt[0] != WAVE_FORMAT_IEEE_FLOAT or fmt[1] != 2 or fmt[5] != 64:
        fail(path + " is not a stereo 64-bit float WAV file")
    values = struct.unpack("<%dd" % (len(samples) // 8), samples)
    return list(zip(values[0::2], values[1::2]))


def make(path):
    state, frames = 12345, []
    for n in range(FRAMES):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        noise = state / 0x7FFFFFFF - 0.5
        burst = 1.0 if (n % (RATE // 2)) < RATE // 40 else 0.0
        click = 0.8 if n % (RATE // 3) == 0 else 0.0
        left = 0.6 * noise * burst + click
        right = 0.4 * noise * burst - 0.5 * click + 0.1 * math.sin(2 * math.pi * 220 * n / RATE) * burst
        frames.append((left, right))
    write_wav(path, frames)


def compare(first, second, bound):
    a, b = read_wav(first), read_wav(second)
    if len(a) != len(b):
        fail("the renders differ in length: %d and %d frames" % (len(a), len(b)))
    largest, where, differing, peak = 0.0, None, 0, 0.0
    for frame, (x, y) in enumerate(zip(a, b)):
        for channel in (0, 1):
            peak = max(peak, abs(x[channel]))
            difference = abs(x[channel] - y[channel])
            if difference:
                differing += 1
                if difference > largest:
                    largest, where = difference, (frame, channel, x[channel], y[channel])
    print("%d frames, peak %.6f; %d of %d samples differ; largest difference %.3g"
          % (len(a), peak, differing, 2 * len(a), largest))
    if where:
        frame, channel, x, y = where
        print("  at frame %d, channel %d: %r and %r (%.1f dB below the peak)"
              % (frame, channel, x, y, 20 * math.log10(largest / peak)))
    if largest > bound:
        fail("the renders differ by %.3g, more than %.3g" % (largest, bound))


def main(argv):
    if len(argv) == 3 and argv[1] == "make":
        make(argv[2])
    elif len(argv) == 5 and argv[1] == "compare":
        compare(argv[2], argv[3], float(argv[4]))
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
