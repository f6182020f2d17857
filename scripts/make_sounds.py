#!/usr/bin/env python3
"""Synthesises the game's sounds as WAV files under content/resources/Sounds/NonLanguage/.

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


def hit_rock():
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


def ambient_bed():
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


def tone(freq, seconds, decay, partials=((1, 1.0),), start=0.0):
    """A struck tone: harmonics of `freq` dying away at `decay` per second."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * decay) * min(1.0, t / 0.004)
        out.append(env * sum(a * math.sin(2 * math.pi * freq * m * t + start) for m, a in partials))
    return out


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, offset in parts:
        k = int(offset * RATE)
        for i, v in enumerate(p):
            if k + i < n:
                out[k + i] += v
            else:
                out.append(v)
                n += 1
    return out


def hit_crystal():
    """A 400 ms glassy ping: inharmonic partials high up and a tick, for crystal."""
    ring = tone(1320, 0.4, 9, ((1, 1.0), (2.76, 0.5), (5.4, 0.25)))
    tick = tone(4200, 0.03, 120)
    return mix((ring, 0), (tick, 0))


def pickup():
    """A 120 ms rising blip as an item lands on the stack."""
    n = int(0.12 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * (600 + 900 * t / 0.12) / RATE
        out.append(math.exp(-t * 22) * math.sin(phase))
    return out


def exchange():
    """Three quick coin chimes rising: the stack becomes money."""
    coin = lambda f: tone(f, 0.25, 14, ((1, 1.0), (2.4, 0.4)))
    return mix((coin(1046), 0), (coin(1318), 0.07), (coin(1568), 0.14))


def purchase():
    """A 150 ms coin tick, repeated while money is paid in."""
    return tone(1760, 0.15, 30, ((1, 1.0), (3.1, 0.3)))


def lift_door():
    """A 350 ms metal clunk: a low knock and a short band of noise."""
    rng = random.Random(4)
    n = int(0.35 * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += 0.1 * (rng.uniform(-1, 1) - low)
        out.append(math.exp(-t * 16) * math.sin(2 * math.pi * 95 * t) + math.exp(-t * 40) * 3 * low)
    return out


def lift_motor():
    """A 2 s hum that loops without a seam: whole cycles of 60 Hz and its harmonics with a slow
    wobble that also completes in the clip."""
    seconds = 2
    n = seconds * RATE
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 0.85 + 0.15 * math.sin(2 * math.pi * 2 * t)
        out.append(wobble * (math.sin(2 * math.pi * 60 * t) + 0.5 * math.sin(2 * math.pi * 120 * t) +
                             0.2 * math.sin(2 * math.pi * 180 * t)))
    return out


def low_air():
    """Two short warning beeps, high then low."""
    beep = lambda f: [v * (1 if i < int(0.14 * RATE) else 0) for i, v in enumerate(tone(f, 0.16, 4, ((1, 1.0), (3, 0.2))))]
    return mix((beep(1175), 0), (beep(880), 0.22))


def bubbles():
    """A 700 ms burst of bubbles: short upward chirps at random moments."""
    rng = random.Random(5)
    n = int(0.7 * RATE)
    out = [0.0] * n
    for _ in range(9):
        at = int(rng.uniform(0, 0.55) * RATE)
        f0 = rng.uniform(350, 900)
        length = int(rng.uniform(0.03, 0.07) * RATE)
        phase = 0.0
        for i in range(length):
            t = i / RATE
            phase += 2 * math.pi * f0 * (1 + 8 * t) / RATE
            if at + i < n:
                out[at + i] += math.sin(math.pi * i / length) * math.sin(phase) * rng.uniform(0.5, 1.0)
    return out


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name, octave):
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def music(bars, beat, melody_decay, pad_level, bed=None):
    """A loop of chords and a plucked melody. Every note ends inside the loop and the pad is
    faded in and out per chord, so the wrap has no click; `bed` is laid under it, repeated."""
    total = int(len(bars) * 4 * beat * RATE)
    out = [0.0] * total
    for b, (chord, notes) in enumerate(bars):
        start = int(b * 4 * beat * RATE)
        length = int(4 * beat * RATE)
        for i in range(length):
            t = i / RATE
            env = math.sin(math.pi * i / length) ** 0.5
            out[start + i] += pad_level * env * sum(math.sin(2 * math.pi * freq(n, o) * t) for n, o in chord) / 3
        for k, note in enumerate(notes):
            if note is None:
                continue
            n, o = note
            at = start + int(k * beat * RATE)
            pluck = tone(freq(n, o), beat * 0.95, melody_decay, ((1, 1.0), (2, 0.3), (3, 0.1)))
            fade = len(pluck)
            for i, v in enumerate(pluck):
                out[(at + i) % total] += 0.5 * v * min(1.0, (fade - i) / (0.02 * RATE))
    if bed:
        for i in range(total):
            out[i] += bed[i % len(bed)]
    return out


def music_island():
    """An 8 s sunny loop in C major at 120 beats per minute."""
    C, F, G, A = [("C", 4), ("E", 4), ("G", 4)], [("F", 3), ("A", 3), ("C", 4)], [("G", 3), ("B", 3), ("D", 4)], \
        [("A", 3), ("C", 4), ("E", 4)]
    bars = [(C, [("E", 5), ("G", 5), ("C", 6), ("G", 5)]), (A, [("A", 5), ("E", 5), ("C", 5), ("E", 5)]),
            (F, [("F", 5), ("A", 5), ("C", 6), ("A", 5)]), (G, [("G", 5), ("D", 5), ("B", 4), None])]
    return music(bars, 0.5, 5, 0.5)


def music_sea():
    """A 12 s slow loop in A minor over the underwater hum."""
    Am, F, C, E = [("A", 3), ("C", 4), ("E", 4)], [("F", 3), ("A", 3), ("C", 4)], [("C", 3), ("E", 3), ("G", 3)], \
        [("E", 3), ("G", 3), ("B", 3)]
    bars = [(Am, [("E", 5), None, ("C", 5), None]), (F, [("A", 4), None, ("C", 5), None]),
            (C, [("G", 4), None, ("E", 5), None]), (E, [("B", 4), None, None, None])]
    bed = [0.35 * v / 12 for v in ambient_bed()]
    return music(bars, 0.75, 2.5, 0.35, bed)


SOUNDS = {
    "Button - Click": click,  # the framework's click_btn_sound
    "hit_rock": hit_rock,
    "hit_crystal": hit_crystal,
    "pickup": pickup,
    "exchange": exchange,
    "purchase": purchase,
    "lift_door": lift_door,
    "lift_motor": lift_motor,
    "low_air": low_air,
    "bubbles": bubbles,
    "music_island": music_island,
    "music_sea": music_sea,
}


def main():
    # Sounds no recipe makes any more would still be found by name: clear them first.
    if os.path.isdir(OUT):
        for f in os.listdir(OUT):
            if f.endswith(".wav") and f[:-4] not in SOUNDS:
                os.remove(os.path.join(OUT, f))
    for name, recipe in SOUNDS.items():
        write(name, recipe())


if __name__ == "__main__":
    main()
