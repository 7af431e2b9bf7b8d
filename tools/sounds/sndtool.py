#!/usr/bin/env python3
"""Small helpers for make_sounds.sh that sox has no single effect for. Standard library only.

Every file is raw mono 32-bit float at the rate given (sox: -t f32 -c 1 -r RATE).

  sndtool.py place OUT RATE SECONDS [--wrap] [--peak DB] EVENT...
      Mixes clips into one track. EVENT is FILE@SECONDS or FILE@SECONDS@GAIN_DB. SECONDS 0
      means "as long as the last clip". With --wrap, whatever rings past the end is added to
      the start, so the track loops without a seam. --peak scales the result to that peak;
      without it a mix past full scale is scaled to -1 dBFS, which sox would clip.
  sndtool.py loop IN OUT RATE SECONDS
      Makes a seamless loop of a sound that has no period of its own (noise, wind): the last
      SECONDS are cross-faded, at equal power, into the first SECONDS, and cut off.
  sndtool.py turn IN OUT RATE
      Turns a loop round so that it starts where it is quietest: at a zero crossing inside
      the quietest 5 ms. A lossy encoder reproduces the first and last samples of a file
      worst when they are loud, so a loop that starts near silence keeps its seam.
  sndtool.py score OUT RATE SECONDS SEED KIND
      Writes EVENT lines for a crowd of clappers (KIND low, med or high) to OUT, one a line,
      naming clip files clap_0.f32 .. clap_7.f32; the same SEED gives the same crowd.
"""
import array
import math
import operator
import random
import sys


def read(path):
    a = array.array("f")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    return a


def write(path, a):
    with open(path, "wb") as f:
        a.tofile(f)


def scale_to_peak(a, peak_db):
    peak = max((abs(x) for x in a), default=0.0)
    if peak > 0:
        k = 10 ** (peak_db / 20) / peak
        for i in range(len(a)):
            a[i] *= k


def place(args):
    out, rate, seconds = args[0], int(args[1]), float(args[2])
    wrap, peak, events = False, None, []
    rest = args[3:]
    i = 0
    while i < len(rest):
        if rest[i] == "--wrap":
            wrap = True
        elif rest[i] == "--peak":
            i += 1
            peak = float(rest[i])
        else:
            parts = rest[i].split("@")
            gain = 10 ** (float(parts[2]) / 20) if len(parts) > 2 else 1.0
            events.append((parts[0], round(float(parts[1]) * rate), gain))
        i += 1
    clips = {}
    for path, _, _ in events:
        if path not in clips:
            clips[path] = read(path)
    length = round(seconds * rate)
    if length == 0:
        length = max(start + len(clips[p]) for p, start, _ in events)
    mix = array.array("f", bytes(4 * length))
    for path, start, gain in events:
        clip = clips[path]
        if gain != 1.0:
            clip = array.array("f", [x * gain for x in clip])
        pos, offset = (start % length if wrap else start), 0
        while offset < len(clip) and pos < length:
            end = min(length, pos + len(clip) - offset)
            n = end - pos
            mix[pos:end] = array.array("f", map(operator.add, mix[pos:end], clip[offset:offset + n]))
            offset += n
            pos = 0 if wrap else length
    if peak is None and max((abs(x) for x in mix), default=0.0) > 0.99:
        peak = -1.0  # sox would clip a raw float past full scale
    if peak is not None:
        scale_to_peak(mix, peak)
    write(out, mix)


def make_loop(args):
    src, out, rate, seconds = read(args[0]), args[1], int(args[2]), float(args[3])
    x = round(seconds * rate)
    n = len(src) - x
    if x <= 0 or n <= x:
        sys.exit("sndtool loop: the overlap must be shorter than half the sound")
    res = array.array("f", src[:n])
    for i in range(x):
        w = (i + 0.5) / x
        # Playing on past res[n - 1] the loop goes to res[0], which is mostly src[n]: the
        # sample that followed res[n - 1] in the source.
        res[i] = src[i] * math.sin(w * math.pi / 2) + src[n + i] * math.cos(w * math.pi / 2)
    write(out, res)


def turn(args):
    src, out, rate = read(args[0]), args[1], int(args[2])
    n, half = len(src), max(1, int(rate * 0.0025))
    energy = [x * x for x in src]
    window = sum(energy[i % n] for i in range(-half, half))
    best, best_i = None, 0
    for i in range(n):
        crossing = (src[i - 1] < 0) != (src[i] < 0) or src[i] == 0
        if crossing:
            score = window + abs(src[i]) ** 2 * (2 * half)
            if best is None or score < best:
                best, best_i = score, i
        window += energy[(i + half) % n] - energy[(i - half) % n]
    write(out, src[best_i:] + src[:best_i])


def score(args):
    out, rate, seconds, seed, kind = args[0], int(args[1]), float(args[2]), int(args[3]), args[4]
    # People, how long the applause holds at full strength, how fast each claps.
    people, hold, rate_lo, rate_hi = {"low": (7, 0.35, 3.2, 4.5),
                                      "med": (16, 0.5, 3.8, 5.5),
                                      "high": (40, 0.6, 4.5, 6.5)}[kind]
    rng = random.Random(seed)
    lines = []
    for person in range(people):
        clap = rng.randrange(8)
        level = rng.uniform(-9.0, 0.0)
        # Somebody starts at once; the rest join within a quarter of a second.
        t = 0.0 if person == 0 else rng.uniform(0.0, 0.25)
        period = 1.0 / rng.uniform(rate_lo, rate_hi)
        # Each person stops somewhere in the fading part; the crowd thins out, it never cuts.
        stop = seconds * rng.uniform(hold, 0.95)
        while t < stop:
            fade = 1.0 if t < seconds * hold else max(0.0, 1.0 - (t - seconds * hold) / (seconds * (1 - hold)))
            gain = level + 20 * math.log10(max(fade, 1e-3)) + rng.uniform(-2.0, 2.0)
            lines.append("clap_%d.f32@%.4f@%.2f" % (clap, t, gain))
            t += period * rng.uniform(0.9, 1.1)
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    cmd, rest = sys.argv[1], sys.argv[2:]
    if cmd == "place":
        place(rest)
    elif cmd == "loop":
        make_loop(rest)
    elif cmd == "turn":
        turn(rest)
    elif cmd == "score":
        score(rest)
    else:
        sys.exit("sndtool: unknown command " + cmd)
