#!/usr/bin/env python3
"""Golfer rig: part pivots and joints, key poses solved from a few body angles.

Writes, next to the part pictures in content/sprites/:
  golfer_rig.json       parts, pivots, parents, joint offsets and draw order
  golfer_poses.json     local rotation of every part in each key pose
  golfer_reference.svg  the assembled address pose (with the first club, the tee and the ball)

World units, y up, 100 px per unit; rotations in degrees, counter-clockwise positive.
Each pose is given by world angles of the hips, torso, head, lead arm and club; the trail arm
reaches the shaft just below the lead hand and the legs keep the feet planted (two-bone reach).
Angles are unwrapped next to the pose each one is reached from, so blending neighbouring
poses turns every part the way it really moves. Standard library only.

    python3 tools/art/golfer_rig.py [--check DIR]   (DIR: also write one SVG per pose there)
"""
import json
import math
import os
import sys

SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")
PPU = 100.0

# part: (file, size px, pivot px from the top-left, parent, joint offset from the parent's pivot
# in the parent's unrotated frame, world units)
PARTS = {
    "hips":            ("golfer_hips.svg",            (140, 96),  (70, 55),  None,              (0.0, 0.0)),
    "torso":           ("golfer_torso.svg",           (160, 175), (80, 165), "hips",            (0.0, 0.35)),
    "head":            ("golfer_head.svg",            (170, 160), (85, 140), "torso",           (0.0, 1.53)),
    "lead_upper_arm":  ("golfer_lead_upper_arm.svg",  (64, 134),  (32, 28),  "torso",           (0.52, 1.13)),
    "lead_lower_arm":  ("golfer_lead_lower_arm.svg",  (50, 112),  (25, 18),  "lead_upper_arm",  (0.0, -0.84)),
    "lead_hand":       ("golfer_lead_hand.svg",       (60, 62),   (30, 10),  "lead_lower_arm",  (0.0, -0.76)),
    "trail_upper_arm": ("golfer_trail_upper_arm.svg", (64, 134),  (32, 28),  "torso",           (-0.52, 1.13)),
    "trail_lower_arm": ("golfer_trail_lower_arm.svg", (50, 112),  (25, 18),  "trail_upper_arm", (0.0, -0.84)),
    "trail_hand":      ("golfer_trail_hand.svg",      (60, 62),   (30, 10),  "trail_lower_arm", (0.0, -0.76)),
    "lead_upper_leg":  ("golfer_lead_upper_leg.svg",  (70, 158),  (35, 30),  "hips",            (0.30, 0.0)),
    "lead_lower_leg":  ("golfer_lead_lower_leg.svg",  (76, 150),  (38, 22),  "lead_upper_leg",  (0.0, -1.00)),
    "lead_shoe":       ("golfer_lead_shoe.svg",       (104, 62),  (34, 12),  "lead_lower_leg",  (0.0, -1.05)),
    "trail_upper_leg": ("golfer_trail_upper_leg.svg", (70, 158),  (35, 30),  "hips",            (-0.30, 0.0)),
    "trail_lower_leg": ("golfer_trail_lower_leg.svg", (76, 150),  (38, 22),  "trail_upper_leg", (0.0, -1.00)),
    "trail_shoe":      ("golfer_trail_shoe.svg",      (104, 62),  (70, 12),  "trail_lower_leg", (0.0, -1.05)),
    "club":            ("club_old_hickory.svg",       (140, 250), (96, 36),  "lead_hand",       (0.0, -0.22)),
}
ORDER = ["trail_upper_leg", "trail_lower_leg", "trail_shoe", "lead_upper_leg", "lead_lower_leg", "lead_shoe",
         "torso", "hips", "trail_upper_arm", "trail_lower_arm", "lead_upper_arm", "lead_lower_arm",
         "club", "trail_hand", "lead_hand", "head"]
HIPS = (0.0, 2.50)        # the hips pivot from the golfer's origin (on the ground between the feet)
BALL = (1.20, 0.72)       # the ball's centre at address; the tee's pivot is under it on the ground
FEET = {"lead": (0.72, 0.46), "trail": (-0.72, 0.46)}   # ankles at address
TRAIL_GRIP = 0.24         # the trail hand holds the shaft this far below the lead hand
HAND_GRIP = 0.22          # from a wrist to the middle of its fist
TRAIL_TOE = (10, 44)      # px in the trail shoe: the toe it stands on at the finish

# world angles per pose; lead_elbow bends the lead forearm; trail_shoe/trail_toe lift the trail heel
POSES = {
    "Idle":   dict(hips=0,  torso=0,  head=0,  lead_arm=-14,  club=10),
    "Stage1": dict(hips=-1, torso=2,  head=0,  lead_arm=-38,  club=-28),
    "Stage2": dict(hips=-2, torso=4,  head=0,  lead_arm=-62,  club=-72),
    "Stage3": dict(hips=-3, torso=6,  head=0,  lead_arm=-85,  club=-122),
    "Stage4": dict(hips=-3, torso=8,  head=0,  lead_arm=-104, club=-166),
    "Stage5": dict(hips=-4, torso=9,  head=0,  lead_arm=-120, club=-202),
    "Stage6": dict(hips=-4, torso=10, head=0,  lead_arm=-134, club=-232),
    "Stage7": dict(hips=-5, torso=12, head=2,  lead_arm=-146, lead_elbow=-12, club=-262),
    "Impact": dict(hips=3,  torso=7,  head=0,  lead_arm=2,    club=6),
    "Follow": dict(hips=6,  torso=-6, head=14, lead_arm=150,  lead_elbow=20, club=290,
                   trail_shoe=62, trail_toe=(-0.62, 0.12), trail_knee=1),
}
# parents before children, for listing
HIERARCHY = ["hips", "torso", "head", "lead_upper_arm", "lead_lower_arm", "lead_hand", "club",
             "trail_upper_arm", "trail_lower_arm", "trail_hand", "lead_upper_leg", "lead_lower_leg",
             "lead_shoe", "trail_upper_leg", "trail_lower_leg", "trail_shoe"]
# each pose and the pose it is blended from
SEQUENCE = [("Idle", None), ("Stage1", "Idle"), ("Stage2", "Stage1"), ("Stage3", "Stage2"),
            ("Stage4", "Stage3"), ("Stage5", "Stage4"), ("Stage6", "Stage5"), ("Stage7", "Stage6"),
            ("Impact", "Idle"), ("Follow", "Impact")]


def rot(v, a):
    r = math.radians(a)
    c, s = math.cos(r), math.sin(r)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def down(a):
    return rot((0.0, -1.0), a)


def fk(local):
    """World (position, angle) of every part from local rotations."""
    world = {}

    def get(p):
        if p not in world:
            parent, off = PARTS[p][3], PARTS[p][4]
            if parent is None:
                world[p] = (HIPS, local.get(p, 0.0))
            else:
                (px, py), pa = get(parent)
                o = rot(off, pa)
                world[p] = ((px + o[0], py + o[1]), pa + local.get(p, 0.0))
        return world[p]

    for p in PARTS:
        get(p)
    return world


def reach(base, target, l1, l2, bend):
    """World angles (upper, lower) of a two-bone limb hanging from base towards target."""
    dx, dy = target[0] - base[0], target[1] - base[1]
    d = min(math.hypot(dx, dy), l1 + l2 - 1e-6)
    aim = math.degrees(math.atan2(dx, -dy))
    c = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    upper = aim + bend * math.degrees(math.acos(max(-1.0, min(1.0, c))))
    e = (base[0] + down(upper)[0] * l1, base[1] + down(upper)[1] * l1)
    lower = math.degrees(math.atan2(target[0] - e[0], -(target[1] - e[1])))
    return upper, lower


def feet_for(angles):
    feet = dict(FEET)
    if "trail_shoe" in angles:
        f, size, piv = PARTS["trail_shoe"][:3]
        toe_local = ((TRAIL_TOE[0] - piv[0]) / PPU, -(TRAIL_TOE[1] - piv[1]) / PPU)
        toe = angles["trail_toe"]
        o = rot(toe_local, angles["trail_shoe"])
        feet["trail"] = (toe[0] - o[0], toe[1] - o[1])
    return feet


def solve(angles):
    torso = angles.get("torso", 0.0)
    local = {"hips": angles.get("hips", 0.0)}
    local["torso"] = torso - local["hips"]
    local["head"] = angles.get("head", 0.0) - torso
    local["lead_upper_arm"] = angles["lead_arm"] - torso
    local["lead_lower_arm"] = angles.get("lead_elbow", 0.0)
    local["lead_hand"] = angles["club"] - (angles["lead_arm"] + local["lead_lower_arm"])
    local["club"] = 0.0
    w = fk(local)
    (cx, cy), ca = w["club"]
    g = down(ca)
    wrist = (cx + g[0] * (TRAIL_GRIP - HAND_GRIP), cy + g[1] * (TRAIL_GRIP - HAND_GRIP))
    up, lo = reach(w["trail_upper_arm"][0], wrist, 0.84, 0.76, angles.get("trail_bend", -1))
    local["trail_upper_arm"] = up - torso
    local["trail_lower_arm"] = lo - up
    local["trail_hand"] = ca - lo
    w = fk(local)
    feet = feet_for(angles)
    for side, bend in (("lead", 1), ("trail", -1)):
        up, lo = reach(w[f"{side}_upper_leg"][0], feet[side], 1.00, 1.05, angles.get(f"{side}_knee", bend))
        local[f"{side}_upper_leg"] = up - local["hips"]
        local[f"{side}_lower_leg"] = lo - up
        local[f"{side}_shoe"] = angles.get(f"{side}_shoe", 0.0) - lo
    return local


def all_poses():
    out = {}
    for name, ref in SEQUENCE:
        loc = solve(POSES[name])
        for k, v in loc.items():
            if ref:
                r = out[ref][k]
                while v - r > 180:
                    v -= 360
                while v - r < -180:
                    v += 360
            loc[k] = round(v, 1) + 0.0
        out[name] = {p: loc[p] for p in HIERARCHY}
    return out


def body_of(fname, prefix):
    with open(os.path.join(SPRITES, fname)) as f:
        s = f.read()
    body = s[s.index(">", s.index("<svg")) + 1: s.rindex("</svg>")].strip("\n")
    return body.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")


def compose(local, box, extra_back="", extra_front="", after_shoes=""):
    x0, y0, bw, bh = box
    w = fk(local)
    W, H = round(bw * PPU), round(bh * PPU)

    def px(pt):
        return ((pt[0] - x0) * PPU, (y0 + bh - pt[1]) * PPU)

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">']
    out.append(extra_back(px) if extra_back else "")
    for p in ORDER:
        fname, size, piv = PARTS[p][:3]
        (wx, wy), wa = w[p]
        X, Y = px((wx, wy))
        out.append(f'  <g transform="translate({X:.1f} {Y:.1f}) rotate({-wa:.1f}) translate({-piv[0]} {-piv[1]})">')
        out.append("\n".join("  " + l for l in body_of(fname, p + "_").splitlines()))
        out.append("  </g>")
        if p == "lead_shoe" and after_shoes:
            out.append(after_shoes(px))
    out.append(extra_front(px) if extra_front else "")
    out.append("</svg>")
    return "\n".join(l for l in out if l) + "\n"


def ball_and_tee(px):
    tx, ty = px((BALL[0], 0.0))
    bx, by = px(BALL)
    return (f'  <g transform="translate({tx - 26:.1f} {ty - 32:.1f})">\n{body_of("tee.svg", "tee_")}\n  </g>\n'
            f'  <g transform="translate({bx - 50:.1f} {by - 50:.1f})">\n{body_of("ball.svg", "ball_")}\n  </g>')


def main():
    poses = all_poses()
    rig = {
        "_comment": "Golfer parts: pivot is normalised with (0, 0) at the bottom-left; offset is the "
                    "part's pivot from its parent's pivot in world units (y up) before rotation; "
                    "order is the draw order, back to front. The golfer's origin is on the ground "
                    "between the feet; the ball rests at 'ball' on a tee whose pivot is under it.",
        "pixelsPerUnit": PPU,
        "root": "hips",
        "hipsPosition": list(HIPS),
        "ball": list(BALL),
        "parts": {},
    }
    for p in HIERARCHY:
        i = ORDER.index(p)
        fname, (w, h), (px, py), parent, off = PARTS[p]
        rig["parts"][p] = {
            "file": None if p == "club" else fname,
            "pivot": [round(px / w, 4), round(1 - py / h, 4)],
            "parent": parent,
            "offset": list(off),
            "order": i,
        }
    rig["parts"]["club"]["file"] = "club_*.svg (the equipped club)"
    with open(os.path.join(SPRITES, "golfer_rig.json"), "w") as f:
        json.dump(rig, f, indent=2)
        f.write("\n")
    doc = {"_comment": "Local rotation in degrees (counter-clockwise positive) of each golfer part in "
                       "each key pose; parts at 0 hang straight down from their parent as drawn. "
                       "Blend neighbouring poses part by part: Idle, Stage1 .. Stage7 in turn on the "
                       "back swing; from any stage to Impact, then Follow."}
    doc.update(poses)
    with open(os.path.join(SPRITES, "golfer_poses.json"), "w") as f:
        f.write("{\n" + ",\n".join(
            f'  {json.dumps(k)}: ' + (json.dumps(v) if k == "_comment" else
                                       "{" + ", ".join(f'"{p}": {a:g}' for p, a in v.items()) + "}")
            for k, v in doc.items()) + "\n}\n")
    box = (-1.7, -0.05, 3.5, 5.8)
    with open(os.path.join(SPRITES, "golfer_reference.svg"), "w") as f:
        f.write(compose(poses["Idle"], box, after_shoes=ball_and_tee))
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        for name, loc in poses.items():
            with open(os.path.join(sys.argv[2], f"pose_{name}.svg"), "w") as f:
                f.write(compose(loc, (-3.6, -0.4, 7.2, 8.6),
                                extra_back=lambda px: '<rect width="100%" height="100%" fill="#8ED8FF"/>',
                                after_shoes=ball_and_tee))


if __name__ == "__main__":
    main()
