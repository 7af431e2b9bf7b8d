#!/usr/bin/env python3
"""Checks the game's sounds against the sound list, without playing them.

  tools/sounds/check_sounds.py [--table]

Every sound name of the game has one entry in content/tuning/sounds.json with a kind, a loop
flag and clips that exist; every OGG file in content/sounds/ is some entry's clip and decodes
as mono at 22050 or 44100 Hz with a sensible length and peak; one-shots start at once and
die away; loops run on from their last sample into their first; the seven charge stages
rise in pitch and strength; interface clicks stay quieter than an explosion; the folder
stays small. --table prints every clip with its length and peak.
Needs sox and soxi with OGG Vorbis (Debian: sox, libsox-fmt-all).
"""
import array
import json
import math
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
SOUNDS = os.path.join(CONTENT, "sounds")
LIST = os.path.join(CONTENT, "tuning", "sounds.json")

# The game's sound names and their kinds; the loops are the ones the game stops by name.
NAMES = (["MUSIC_MAIN_MENU", "SFX_UI_BUTTON_CONFIRM", "SFX_UI_BUTTON_DECLINE"]
         + ["SFX_GAME_" + n for n in ("CART_HIT", "CART_EXPLODE", "GOLF_SWING", "GOLF_POWER_UP",
                                      "CART_DRIVING")]
         + ["SFX_GAME_CHARGE_%d" % i for i in range(1, 8)]
         + ["SFX_GAME_BALL_" + n for n in ("CHARGED", "AIR", "LANDING", "HIT_CUP", "PLUGGED",
                                           "JUMP", "IN_HOLE")]
         + ["SFX_MENU_" + n for n in ("RESULT_CLAPS_LOW", "RESULT_CLAPS_MED", "RESULT_CLAPS_HIGH",
                                      "SHOP_COINS", "SHOP_EQUIP_CLUB", "SHOP_PURCHASE_CLUB")]
         + ["SFX_ANNOUNCER_" + n for n in ("PERFECT", "EXCELLENT", "GREAT", "GOOD", "WEAK",
                                           "TERRIBLE")]
         + ["SFX_ANNOUNCER_RESULT_" + n for n in ("BAD", "OK", "GOOD", "PERFECT", "PLUGGED",
                                                  "HOLED", "DUNKED", "SLAM_DUNKED", "BOUNCE_OUT",
                                                  "BOUNCE_OUT_HOLED", "CLOSE_CALL", "TRICK_SHOT")])
LOOPS = {"MUSIC_MAIN_MENU", "SFX_GAME_CART_DRIVING", "SFX_GAME_BALL_CHARGED", "SFX_GAME_BALL_AIR"}

# Seconds a clip of each kind may last, and the peak range in dBFS.
LENGTHS = {"Music": (20.0, 40.0), "SFX": (0.08, 6.0), "VO": (0.3, 2.5)}
PEAKS = {"Music": (-9.0, -4.0), "SFX": (-14.0, -0.5), "VO": (-6.0, -0.5)}
MAX_FOLDER_BYTES = 4 * 1024 * 1024

problems = []


def fail(msg):
    problems.append(msg)


def decode(path):
    """The clip's samples as floats, through sox, as the game's decoder would read them."""
    raw = subprocess.run(["sox", "-V1", path, "-t", "f32", "-"], check=True,
                         capture_output=True).stdout
    a = array.array("f")
    a.frombytes(raw)
    return a


def info(path):
    out = subprocess.run(["soxi", path], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    fields = {}
    for line in out.stdout.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            fields[k.strip()] = v.strip()
    return fields


def db(x):
    return 20 * math.log10(x) if x > 0 else -200.0


def rms(a):
    return math.sqrt(sum(x * x for x in a) / max(1, len(a)))


def seam_ok(a):
    """A click is a burst of the second difference (the signal's bend). The loop is seamless
    when the burst over the seam, read round from the end into the start, is no bigger than
    the biggest 1 in 200 of the same windows anywhere else in the loop (a saw wave's edge at
    the seam is then as ordinary as its other edges)."""
    n, half = len(a), 32
    d2 = [(a[(i + 1) % n] - 2 * a[i] + a[i - 1]) ** 2 for i in range(n)]
    prefix = [0.0]
    for x in d2 + d2[: 2 * half]:
        prefix.append(prefix[-1] + x)

    def window(p):  # the energy of d2 over [p - half, p + half), read round
        start = (p - half) % n
        return prefix[start + 2 * half] - prefix[start]

    energies = sorted(window(p) for p in range(half, n - half, 16))
    ordinary = energies[int(0.995 * (len(energies) - 1))]
    # Below 1e-6 (a step of about -63 dBFS) nothing is heard, whatever the loop is made of.
    return window(0) <= max(ordinary, 1e-6), window(0), ordinary


def strongest_partial(path):
    """The frequency, in Hz, of the loudest partial between 150 and 1000 Hz one second in,
    from sox's frequency analysis of that moment."""
    out = subprocess.run(["sox", "-V1", path, "-n", "trim", "1.0", "0.2", "stat", "-freq"],
                         capture_output=True, text=True).stderr
    best, freq = -1.0, 0.0
    for line in out.splitlines():
        parts = line.split()
        try:
            f, level = float(parts[0]), float(parts[1])
        except (IndexError, ValueError):
            continue
        if len(parts) == 2 and 150 < f < 1000 and level > best:
            best, freq = level, f
    return freq


def main():
    table = "--table" in sys.argv
    try:
        with open(LIST) as f:
            entries = json.load(f)
    except (OSError, ValueError) as e:
        print("check_sounds: cannot read the sound list: %s" % e)
        return 1
    seen, listed, peaks = set(), set(), {}
    for e in entries:
        name = e.get("name")
        if name not in NAMES:
            fail("%s: not a sound name of the game" % name)
        if name in seen:
            fail("%s: listed twice" % name)
        seen.add(name)
        kind = e.get("type")
        if kind not in LENGTHS:
            fail("%s: type %r is not Music, SFX or VO" % (name, kind))
            continue
        expected_kind = ("Music" if name.startswith("MUSIC_") else
                         "VO" if name.startswith("SFX_ANNOUNCER_") else "SFX")
        if kind != expected_kind:
            fail("%s: type %s, expected %s" % (name, kind, expected_kind))
        if e.get("loop") is not (name in LOOPS):
            fail("%s: loop should be %s" % (name, name in LOOPS))
        if not e.get("clips"):
            fail("%s: no clips" % name)
        for clip in e.get("clips", []):
            path = os.path.join(CONTENT, clip)
            listed.add(os.path.normpath(path))
            fields = info(path)
            if fields is None:
                fail("%s: %s does not decode" % (name, clip))
                continue
            rate, channels = int(fields.get("Sample Rate", 0)), int(fields.get("Channels", 0))
            if channels != 1 or rate not in (22050, 44100):
                fail("%s: %s is %d channels at %d Hz, not mono at 22050 or 44100" % (name, clip, channels, rate))
            a = decode(path)
            seconds = len(a) / rate if rate else 0
            peak = db(max(abs(x) for x in a))
            peaks.setdefault(name, []).append(peak)
            lo, hi = LENGTHS[kind]
            if name in LOOPS and kind == "SFX":
                lo = 1.0
            if not lo <= seconds <= hi:
                fail("%s: %s lasts %.2f s, outside %.2f-%.2f" % (name, clip, seconds, lo, hi))
            plo, phi = PEAKS[kind]
            if not plo <= peak <= phi:
                fail("%s: %s peaks at %.1f dBFS, outside %.1f to %.1f" % (name, clip, peak, plo, phi))
            note = ""
            if name in LOOPS:
                ok, jump, typical = seam_ok(a)
                note = "seam %.2g (others to %.2g)" % (jump, typical)
                if not ok:
                    fail("%s: %s clicks where it loops: %s" % (name, clip, note))
            else:
                # A one-shot starts at once and dies away to silence.
                lead = next((i for i, x in enumerate(a) if abs(x) > 0.01), len(a)) / rate
                tail = db(max((abs(x) for x in a[-max(1, rate // 100):]), default=0))
                note = "starts %.0f ms, ends %.0f dBFS" % (1000 * lead, tail)
                if lead > 0.05:
                    fail("%s: %s is silent for its first %.0f ms" % (name, clip, 1000 * lead))
                if tail > -40:
                    fail("%s: %s is cut off (%.0f dBFS at its end)" % (name, clip, tail))
            if name.startswith("SFX_GAME_CHARGE_"):
                e.setdefault("_pitch", []).append(strongest_partial(path))
                e.setdefault("_rms", []).append(rms(a[: int(1.5 * rate)]))
            if table:
                print("  %-30s %-34s %6.2f s %6.1f dB  %s" % (name, clip, seconds, peak, note))
    for name in NAMES:
        if name not in seen:
            fail("%s: missing from the sound list" % name)
    for f in sorted(os.listdir(SOUNDS)) if os.path.isdir(SOUNDS) else []:
        if os.path.normpath(os.path.join(SOUNDS, f)) not in listed:
            fail("content/sounds/%s is no sound's clip" % f)

    # Each charge stage is higher and at least as strong as the one before.
    charges = {e["name"]: e for e in entries if e.get("name", "").startswith("SFX_GAME_CHARGE_")}
    order = ["SFX_GAME_CHARGE_%d" % i for i in range(1, 8)]
    if all(n in charges and "_pitch" in charges[n] for n in order):
        rise = [charges[n]["_pitch"][0] for n in order]
        loud = [charges[n]["_rms"][0] for n in order]
        if any(p2 <= p1 for p1, p2 in zip(rise, rise[1:])):
            fail("the charge stages do not rise: %s Hz" % ", ".join("%.0f" % p for p in rise))
        if any(db(l2) < db(l1) - 0.5 for l1, l2 in zip(loud, loud[1:])):
            fail("the charge stages do not grow: %s" % ", ".join("%.1f" % db(l) for l in loud))
    # Relative loudness survives: clicks stay well under a blast.
    if "SFX_UI_BUTTON_CONFIRM" in peaks and "SFX_GAME_CART_EXPLODE" in peaks:
        if max(peaks["SFX_UI_BUTTON_CONFIRM"]) > min(peaks["SFX_GAME_CART_EXPLODE"]) - 6:
            fail("the confirm click is not 6 dB under the explosion")

    size = sum(os.path.getsize(os.path.join(SOUNDS, f)) for f in os.listdir(SOUNDS))
    if size > MAX_FOLDER_BYTES:
        fail("content/sounds/ holds %.2f MB, more than 4" % (size / 1e6))
    for p in problems:
        print("FAIL " + p)
    print("check_sounds: %d sounds, %d clips, %.2f MB, %d problems"
          % (len(entries), len(listed), size / 1e6, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
