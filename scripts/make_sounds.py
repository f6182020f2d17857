#!/usr/bin/env python3
"""Synthesises the game's few sounds as WAV files under content/resources/Sounds/NonLanguage/.

Run from anywhere: python3 scripts/make_sounds.py. The output is committed; the same seed gives
the same bytes, so re-running it leaves the files unchanged unless the recipes below change.
All files are 22050 Hz, mono, 16-bit.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "resources", "Sounds",
                   "NonLanguage")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 * 32767 / peak  # normalised with headroom
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def click():
    """A 40 ms tick for buttons: a bright tone and a noise burst that die away fast."""
    rng = random.Random(1)
    n = int(0.04 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 160)
        out.append(env * (0.7 * math.sin(2 * math.pi * 1900 * t) + 0.3 * rng.uniform(-1, 1)))
    return out


def hit():
    """A 250 ms thud of a tool on rock: a sine falling from 150 to 50 Hz and a short crack."""
    rng = random.Random(2)
    n = int(0.25 * RATE)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        freq = 50 + 100 * math.exp(-t * 18)
        phase += 2 * math.pi * freq / RATE
        low += 0.25 * (rng.uniform(-1, 1) - low)  # a one-pole low-pass softens the crack
        out.append(math.exp(-t * 14) * math.sin(phase) + math.exp(-t * 90) * 0.8 * low)
    return out


def ambient():
    """A 3 s underwater hum that loops without a seam: every partial and the swell complete whole
    cycles in the clip, and the noise bed is smoothed around the loop point."""
    seconds = 3
    n = seconds * RATE
    rng = random.Random(3)
    noise = [rng.uniform(-1, 1) for _ in range(n)]
    # Circular moving averages: a dark rumble with no edge at the wrap.
    for width in (40, 40):
        acc = sum(noise[-width:])
        smooth = []
        for i in range(n):
            acc += noise[i] - noise[i - width]
            smooth.append(acc / width)
        noise = smooth
    partials = [(55, 1.0), (82 + 2 / 3, 0.45), (110, 0.35), (165, 0.12)]  # whole cycles in 3 s
    out = []
    for i in range(n):
        t = i / RATE
        swell = 0.75 + 0.25 * math.sin(2 * math.pi * t / seconds)
        tone = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
        out.append(swell * (0.5 * tone + 6 * noise[i]))
    return out


def main():
    write("click", click())
    write("hit", hit())
    write("ambient", ambient())


if __name__ == "__main__":
    main()
