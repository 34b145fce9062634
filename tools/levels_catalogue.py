"""The designs of levels 11 to 100, read by tools/levelgen.py.

Each level is a few calls on a Level (tools/levelgen.py): scenery, dogs, hives, props and the hint strokes that win
it. The families below are the level's ideas; each is met first in a plain form and then varied. Ink is stated as
multiples of the hint's longest stroke (third star, second star, whole budget) and tightens over the hundred, with
breathers that hand some of it back.
"""

import math

from levelgen import Level, arc, polyline, END_LIFT

LEVELS = []
FIRST = 11


def new(theme, bees, family, note=""):
    lv = Level(FIRST + len(LEVELS), theme, bees, family, note)
    LEVELS.append(lv)
    n = lv.number
    # The default ink: generous early on, tight by the end.
    k = (n - FIRST) / (100 - FIRST)
    lv.ink(1.6 - 0.32 * k, 2.3 - 0.65 * k, 3.0 - 1.05 * k)
    return lv


def breather(lv):
    return lv.ink(1.7, 2.4, 3.0)


def tight(lv):
    return lv.ink(1.22, 1.45, 1.6)


# ---------------------------------------------------------------- building blocks of the families

def shelter(lv, x, top, w=4.0, r=1.45, look="grass", dog="beagle", left=False, h=1.0, ry=None):
    """A dog on a platform under a dome: the plainest defence."""
    lv.ground(x, top, w, h, look).dog(x, top, dog, left).dome(x, top, r, ry)
    return lv


def ledge(lv, x, top, w=3.2, r=1.4, look="stone", dog="pug", left=False, h=0.7, ry=None):
    """A dog on a ledge with nothing but water below: a dome wider than the ledge is no dome."""
    return shelter(lv, x, top, w, r, look, dog, left, h, ry)


def pit(lv, x, floor, inner=1.9, depth=1.5, wall=0.5, look="stone", dog="beagle", left=False, lid=True, arch=0.0):
    """A dog between two walls; a lid across the wall tops keeps the bees out."""
    for side in (-1, 1):
        lv.block(round(x + side * (inner / 2 + wall / 2), 3), round(floor + depth / 2, 3), wall, depth, look)
    lv.dog(x, floor, dog, left)
    if lid:
        y = floor + depth + END_LIFT
        half = inner / 2 + wall - 0.08
        if arch > 0:
            lv.stroke(arc(x, y, half, arch))
        else:
            lv.stroke(polyline((x - half, y), (x + half, y)))
    return lv


def room(lv, x, floor, inner=3.0, height=1.8, gap=1.0, gap_at=0.0, wall=0.5, ceiling=0.45, look="stone",
         dog="husky", left=False, plug=True, dog_x=None):
    """A dog in a room with a hole in its ceiling; a short stroke across the hole closes it."""
    for side in (-1, 1):
        lv.block(round(x + side * (inner / 2 + wall / 2), 3), round(floor + height / 2, 3), wall, height, look)
    outer = inner / 2 + wall
    g0, g1 = x + gap_at - gap / 2, x + gap_at + gap / 2
    cy = floor + height + ceiling / 2
    left_w, right_w = g0 - (x - outer), (x + outer) - g1
    lv.block(round((x - outer + g0) / 2, 3), round(cy, 3), round(left_w, 3), ceiling, look)
    lv.block(round((g1 + x + outer) / 2, 3), round(cy, 3), round(right_w, 3), ceiling, look)
    lv.dog(x if dog_x is None else dog_x, floor, dog, left)
    if plug:
        y = floor + height + ceiling + END_LIFT
        lv.stroke(polyline((g0 - 0.45, y), (g1 + 0.45, y)))
    return lv


def corner(lv, side, top, wall_x, wall_h=3.2, wall_w=1.0, dog_gap=0.35, rx=2.1, look="stone", dog="beagle"):
    """A dog by a tall wall; a quarter dome from the wall down to the ground shelters it."""
    s = 1 if side == "right" else -1  # which side of the dog the wall stands on
    lv.block(wall_x, round(top + wall_h / 2, 3), wall_w, wall_h, look)
    face = wall_x - s * wall_w / 2
    dog_x = round(face - s * (0.65 + dog_gap), 3)
    lv.dog(dog_x, top, dog, left=(s == 1))
    cx = face - s * END_LIFT
    ry = min(wall_h - 0.35, 2.4)
    lv.stroke(arc(cx, top + END_LIFT, rx, ry, 90, 180 if s == 1 else 0) if s == 1 else
              arc(cx, top + END_LIFT, rx, ry, 90, 0))
    return lv


def roof(lv, xs, top, pillar_h=1.5, pillar_w=0.5, look="stone", ry=1.1, outer_w=0.9):
    """Pillars at xs standing on a floor at `top`; one long stroke over all of them. The outer pillars are broad,
    so that a roof nudged by the bees keeps its footing."""
    for i, px in enumerate(xs):
        w = outer_w if i in (0, len(xs) - 1) else pillar_w
        lv.block(px, round(top + pillar_h / 2, 3), w, pillar_h, look)
    y = top + pillar_h + END_LIFT
    x0, x1 = min(xs) - outer_w / 2 + 0.15, max(xs) + outer_w / 2 - 0.15
    lv.stroke(arc((x0 + x1) / 2, y, (x1 - x0) / 2, ry))
    return lv


def ramp(lv, x0, y0, x1, y1, ball_r=0.45, look="stone", h=0.45):
    """A slope from (x0, y0) down to (x1, y1) with a danger ball resting at its top."""
    lv.slope(x0, y0, x1, y1, h, look)
    d = math.dist((x0, y0), (x1, y1))
    ux, uy = (x1 - x0) / d, (y1 - y0) / d
    nx, ny = -uy, ux
    if ny < 0:
        nx, ny = -nx, -ny
    bx, by = x0 + ux * (ball_r + 0.25) + nx * (ball_r + 0.02), y0 + uy * (ball_r + 0.25) + ny * (ball_r + 0.02)
    lv.ball(round(bx, 3), round(by, 3), ball_r)
    return lv


# ---------------------------------------------------------------- levels 11 to 20: the families, plainly

lv = new("meadow", 2, "narrow gaps", "a dog between two walls: one flat lid")
lv.ground(0, -3, 7, 1.0)
pit(lv, 0, -2.5, inner=1.9, depth=1.5, dog="beagle")
lv.hive(-2.6, 2.6).hive(2.6, 2.6)
breather(lv)

lv = new("meadow", 2, "ledge over water", "an island: the dome must fit on it")
lv.sea(-3.8)
ledge(lv, 0.6, -1.2, w=3.3, r=1.4, dog="pug")
lv.hive(-3.2, 3.0).hive(3.2, 2.2)

lv = new("meadow", 2, "narrow gaps", "a dog by a tall wall: a quarter dome")
lv.ground(0.3, -3, 8.6, 1.0)
corner(lv, "left", -2.5, wall_x=-3.2, wall_h=3.3, dog="husky")
lv.hive(3.3, 3.0)

lv = new("meadow", 2, "two dogs far apart", "two platforms, two strokes")
shelter(lv, -2.6, 0.4, w=3.6, r=1.4, dog="beagle", h=0.8)
shelter(lv, 2.4, -3.4, w=3.8, r=1.4, dog="pug", left=True, h=0.8)
lv.hive(2.8, 3.0)

lv = new("meadow", 3, "falling boxes", "a box drops onto the dome")
shelter(lv, 0, -2.6, w=6.0, r=1.5, look="wood", dog="husky")
lv.box(0.4, 2.4, 1.0, 1.0)
lv.hive(-3.3, 3.0)

lv = new("meadow", 2, "hives on both sides", "hives level with the dog")
shelter(lv, 0, -1.6, w=4.0, r=1.45, dog="pug", h=0.8)
lv.hive(-3.7, -0.8, (-2.9, -1.2)).hive(3.7, -0.8, (2.9, -1.2))

lv = new("meadow", 3, "danger balls", "a ball rolls down a slope at the dog")
lv.ground(1.0, -3.2, 6.8, 1.0)
ramp(lv, -4.6, 1.6, -1.4, -1.4)
lv.dog(2.2, -3.2, "beagle", left=True).dome(2.2, -3.2, 1.45)
lv.hive(3.6, 3.0)

lv = new("meadow", 2, "shelter", "breather: a hill and a wide dome")
shelter(lv, -0.8, -1.0, w=5.0, r=1.7, look="grass", dog="husky", h=1.6)
lv.hive(3.2, 3.0)
breather(lv)

lv = new("meadow", 3, "narrow gaps", "a room with a hole in its roof: plug the hole")
lv.ground(0, -3.2, 7.5, 1.0, "wood")
room(lv, 0, -3.2, inner=3.0, height=1.8, gap=1.0, dog="beagle", look="wood")
lv.hive(-3.0, 2.8).hive(3.0, 2.8)

lv = new("meadow", 3, "two dogs far apart", "two dogs, one roof on three pillars")
lv.ground(0, -3.0, 9.2, 1.0)
roof(lv, [-3.9, 0.0, 3.9], -3.0, pillar_h=1.5)
lv.dog(-2.0, -3.0, "beagle").dog(2.0, -3.0, "pug", left=True)
lv.hive(0, 3.0)

# ---------------------------------------------------------------- 21 to 30: each idea once more, a little harder

lv = new("dusk", 3, "ledge over water", "a ledge against the left edge; bees from high and low")
lv.sea(-4.2)
ledge(lv, -2.7, -0.8, w=3.1, r=1.35, dog="husky", left=False)
lv.hive(2.8, 3.0).hive(3.3, -1.4, (2.5, -1.8))

lv = new("dusk", 3, "falling boxes", "two boxes onto one wide dome")
shelter(lv, 0.2, -2.8, w=5.6, r=1.7, look="stone", dog="beagle", h=1.0)
lv.box(-0.5, 1.9, 0.9, 0.9).box(0.9, 3.0, 1.0, 1.0)
lv.hive(-3.4, 3.0).hive(3.4, 1.8)

lv = new("dusk", 3, "danger balls", "a valley: balls from both sides")
lv.ground(0, -2.4, 4.4, 1.0)
ramp(lv, -4.6, 0.6, -1.9, -1.5)
ramp(lv, 4.6, 0.6, 1.9, -1.5)
lv.dog(0, -2.4, "pug").dome(0, -2.4, 1.45)
lv.hive(-3.0, 3.0).hive(3.0, 3.0)

lv = new("dusk", 3, "narrow gaps", "the walled dog, with hives low on both sides")
lv.ground(0, -2.0, 4.6, 0.9, "stone")
pit(lv, 0, -1.5 - 0.5, inner=1.9, depth=1.5, dog="husky", look="wood")
lv.hive(-3.7, -0.4, (-3.0, -1.0)).hive(3.7, -0.4, (3.0, -1.0)).hive(0, 3.0)

lv = new("dusk", 3, "two dogs far apart", "a high shelf and a low island across the water")
lv.sea(-4.6)
ledge(lv, -2.7, 0.8, w=3.1, r=1.35, dog="beagle", look="wood")
ledge(lv, 2.5, -3.2, w=3.3, r=1.4, dog="pug", left=True, look="stone")
lv.hive(0.3, 3.0).hive(3.6, 0.6, (2.9, 0.2))

lv = new("dusk", 2, "hives on both sides", "a dog on a pillar, bees from three sides")
lv.block(0, -3.3, 2.2, 3.6, "stone").ground(0, -1.5, 3.4, 0.5, "stone")
lv.dog(0, -1.5, "beagle").dome(0, -1.5, 1.45)
lv.hive(-3.6, -2.6, (-2.8, -2.8)).hive(3.6, -2.6, (2.8, -2.8)).hive(0, 3.0)

lv = new("dusk", 3, "shelter", "breather: one hive, much ground")
shelter(lv, 1.2, -3.0, w=7.0, r=1.6, look="grass", dog="husky", left=True)
lv.hive(-3.0, 2.6)
breather(lv)

lv = new("dusk", 3, "tight ink", "a narrow pit and just enough ink for its lid")
lv.ground(-1.0, -3.0, 7.0, 1.0)
pit(lv, -1.0, -3.0, inner=1.6, depth=1.4, wall=0.4, dog="pug", look="stone")
lv.hive(2.8, 3.0).hive(-3.6, 1.0)
tight(lv)

lv = new("dusk", 3, "falling boxes", "a box falls on a quarter dome by the wall")
lv.ground(-0.4, -3.0, 8.4, 1.0, "stone")
corner(lv, "right", -3.0, wall_x=3.3, wall_h=3.5, dog="beagle")
lv.box(1.6, 2.0, 1.0, 1.0)
lv.hive(-3.2, 3.0)

lv = new("dusk", 2, "several strokes", "three dogs up a staircase")
ledge(lv, -3.1, -3.4, w=3.0, r=1.35, dog="beagle", look="grass", h=0.8)
ledge(lv, 0.0, -1.0, w=3.0, r=1.35, dog="husky", look="grass", h=0.8)
ledge(lv, 3.1, 1.4, w=3.0, r=1.35, dog="pug", left=True, look="grass", h=0.8)
lv.hive(-3.1, 2.6).hive(3.6, -3.6, (2.8, -4.0))

# ---------------------------------------------------------------- 31 to 40

lv = new("snow", 3, "ledge over water", "two islands, two domes")
lv.sea(-4.4)
ledge(lv, -2.6, -2.0, w=3.0, r=1.35, dog="husky", look="stone")
ledge(lv, 2.6, -0.4, w=3.0, r=1.35, dog="beagle", left=True, look="stone")
lv.hive(-2.8, 2.8).hive(2.8, 3.1)

lv = new("snow", 3, "danger balls", "a ball drops onto a dog on a ledge")
lv.sea(-4.4)
ledge(lv, -1.6, -1.8, w=3.4, r=1.5, dog="pug", look="wood")
ramp(lv, 4.6, 2.6, 0.9, 0.9, look="wood")
lv.hive(-3.4, 3.0).hive(3.6, -2.5, (2.8, -2.8))

lv = new("snow", 3, "narrow gaps", "the hole is off to one side, the bees come from the sides")
lv.ground(0, -3.4, 8.0, 1.0, "stone")
room(lv, 0.2, -3.4, inner=3.2, height=1.9, gap=1.0, gap_at=0.9, dog="beagle", look="stone", dog_x=-0.4)
lv.hive(-3.6, 0.6, (-3.0, 0.0)).hive(3.6, 0.6, (3.0, 0.0))

lv = new("snow", 3, "falling boxes", "a heavy box over a dog on a ledge")
lv.sea(-4.0)
ledge(lv, 0.8, -1.4, w=3.6, r=1.55, dog="beagle", look="stone")
lv.box(0.6, 2.6, 1.4, 1.2)
lv.hive(-3.2, 2.6).hive(3.6, 3.0)

lv = new("snow", 3, "two dogs far apart", "opposite corners")
ledge(lv, -2.9, 1.0, w=3.0, r=1.35, dog="husky", look="wood", h=0.7)
shelter(lv, 2.7, -3.6, w=3.4, r=1.4, dog="pug", left=True, look="wood", h=0.8)
lv.hive(2.6, 3.0).hive(-3.4, -3.0, (-2.6, -3.3))

lv = new("snow", 2, "shelter", "breather: two friends under one low dome")
lv.ground(0, -2.6, 6.4, 1.0, "wood")
lv.dog(-0.8, -2.6, "beagle").dog(0.8, -2.6, "husky", left=True)
lv.stroke(arc(0, -2.6 + END_LIFT, 2.3, 1.6))
lv.hive(-3.0, 3.0).hive(3.0, 3.0)
breather(lv)

lv = new("snow", 3, "tight ink", "plug a small hole with little ink")
lv.ground(0, -2.8, 7.0, 1.0, "stone")
room(lv, 0, -2.8, inner=2.8, height=1.7, gap=0.8, gap_at=-0.6, dog="pug", look="stone")
lv.hive(-3.0, 3.0).hive(3.2, 1.4)
tight(lv)

lv = new("snow", 2, "hives on both sides", "four hives around one dog")
shelter(lv, 0, -1.2, w=3.6, r=1.45, dog="husky", look="stone", h=0.8)
lv.hive(-3.5, 2.8).hive(3.5, 2.8).hive(-3.6, -2.4, (-2.8, -2.6)).hive(3.6, -2.4, (2.8, -2.6))

lv = new("snow", 3, "danger balls", "a ball from the slope and a box from the sky")
lv.ground(1.0, -3.2, 6.8, 1.0, "wood")
ramp(lv, -4.6, 1.2, -1.6, -1.6, look="wood")
lv.dog(2.0, -3.2, "beagle", left=True).dome(2.0, -3.2, 1.5)
lv.box(2.4, 2.4, 1.0, 1.0)
lv.hive(3.6, 3.0)

lv = new("snow", 3, "several strokes", "two pits, two lids")
lv.ground(0, -2.6, 9.0, 1.0, "stone")
pit(lv, -2.3, -2.6, inner=1.9, depth=1.5, dog="pug", look="wood")
pit(lv, 2.3, -2.6, inner=1.9, depth=1.5, dog="beagle", left=True, look="wood")
lv.hive(0, 3.0).hive(-3.4, 2.2)

# ---------------------------------------------------------------- 41 to 50

lv = new("meadow", 3, "ledge over water", "a tall narrow tower; the bees rise from below")
lv.sea(-4.6)
lv.block(0, -2.3, 1.2, 4.6, "stone")
lv.ground(0, 0.6, 3.0, 0.6, "stone")
lv.dog(0, 0.6, "pug").dome(0, 0.6, 1.35)
lv.hive(-3.4, -2.4).hive(3.4, -2.4)

lv = new("meadow", 3, "two dogs far apart", "three dogs and one long roof")
lv.ground(0, -3.0, 9.6, 1.0, "wood")
roof(lv, [-4.15, -1.45, 1.45, 4.15], -3.0, pillar_h=1.5, look="wood", ry=1.3)
lv.dog(-2.9, -3.0, "beagle").dog(0, -3.0, "husky").dog(2.9, -3.0, "pug", left=True)
lv.hive(-2.4, 3.0).hive(2.4, 3.0)

lv = new("meadow", 3, "ledge over water", "a shelf on a wall above the water")
lv.sea(-4.2)
lv.block(3.9, -0.4, 1.2, 8.0, "stone")
lv.ground(1.3, -0.9, 4.0, 0.6, "wood")
lv.dog(1.8, -0.9, "beagle", left=True)
lv.stroke(arc(3.3 - END_LIFT, -0.9 + END_LIFT, 2.3, 2.4, 90, 180))
lv.hive(-3.2, 3.0).hive(-3.4, -2.2, (-2.6, -2.4))

lv = new("meadow", 3, "danger balls", "two balls on one long slope")
lv.ground(1.6, -3.4, 5.6, 1.0)
lv.slope(-4.6, 2.2, -1.0, -1.3, 0.45, "stone")
lv.ball(-4.0, 2.9, 0.4).ball(-3.0, 2.0, 0.4)
lv.dog(2.3, -3.4, "husky", left=True).dome(2.3, -3.4, 1.5)
lv.hive(3.6, 3.0).hive(0.4, 3.0)

lv = new("meadow", 3, "falling boxes", "two dogs, a box over one of them")
shelter(lv, -2.8, -1.6, w=3.2, r=1.4, look="wood", dog="pug", h=0.8)
shelter(lv, 2.6, -3.6, w=3.4, r=1.45, look="wood", dog="beagle", left=True, h=0.8)
lv.box(2.8, 1.6, 1.1, 1.1)
lv.hive(0, 3.0).hive(-3.4, 3.0)

lv = new("meadow", 3, "narrow gaps", "a deep shaft with bees at its feet")
lv.ground(0, -3.6, 9.0, 1.0, "stone")
pit(lv, 0, -3.6, inner=1.8, depth=2.6, wall=0.7, dog="husky", look="stone")
lv.hive(-3.5, -2.2, (-3.5, -3.0)).hive(3.5, -2.2, (3.5, -3.0)).hive(0, 3.0)

lv = new("meadow", 2, "shelter", "breather: a dog on a wooden bridge")
lv.pool(0, -4.8, 3.0, 2.6)
lv.ground(-3.2, -3.4, 3.6, 1.0).ground(3.2, -3.4, 3.6, 1.0)
lv.ground(0, -2.0, 4.6, 0.5, "wood")
lv.dog(0, -2.0, "beagle").dome(0, -2.0, 1.6)
lv.hive(2.8, 3.0)
breather(lv)

lv = new("meadow", 4, "tight ink", "a small dome and more bees")
shelter(lv, -1.0, -2.2, w=3.4, r=1.32, ry=1.4, look="stone", dog="pug", h=1.2)
lv.hive(2.6, 3.0).hive(-3.4, 3.0)
tight(lv)

lv = new("meadow", 3, "hives on both sides", "low hives and a ball from above")
lv.ground(0.4, -3.0, 4.8, 1.0)
ramp(lv, 4.6, 2.0, 2.1, 0.4, ball_r=0.4)
lv.dog(0.4, -3.0, "husky").dome(0.4, -3.0, 1.5)
lv.hive(-3.7, -1.8, (-3.0, -2.2)).hive(3.7, -1.8, (3.0, -2.2))

lv = new("meadow", 3, "several strokes", "two walled dogs and one in the open")
lv.ground(0, -3.4, 9.6, 1.0, "grass")
pit(lv, -3.2, -3.4, inner=1.7, depth=1.4, wall=0.4, dog="beagle", look="wood")
pit(lv, 3.2, -3.4, inner=1.7, depth=1.4, wall=0.4, dog="pug", left=True, look="wood")
lv.ground(0, -0.4, 3.2, 0.6, "wood").dog(0, -0.4, "husky").dome(0, -0.4, 1.4)
lv.hive(-2.6, 3.0).hive(2.6, 3.0)

# ---------------------------------------------------------------- 51 to 60: ideas begin to meet

lv = new("dusk", 4, "ledge over water", "a ledge at the right edge, a box above it")
lv.sea(-4.0)
ledge(lv, 2.7, -1.0, w=3.1, r=1.38, dog="husky", left=True, look="wood")
lv.box(2.2, 2.2, 1.0, 1.0)
lv.hive(-3.0, 2.8).hive(-3.4, -1.8, (-2.6, -2.1))

lv = new("dusk", 3, "danger balls", "balls from both sides and hives on both sides")
lv.ground(0, -3.0, 4.6, 1.0, "stone")
ramp(lv, -4.6, 0.2, -2.1, -2.0, ball_r=0.4)
ramp(lv, 4.6, 0.2, 2.1, -2.0, ball_r=0.4)
lv.dog(0, -3.0, "beagle").dome(0, -3.0, 1.5)
lv.hive(-3.6, 2.6).hive(3.6, 2.6)

lv = new("dusk", 4, "narrow gaps", "a narrow shaft: a short lid")
lv.ground(0.6, -3.6, 7.8, 1.0, "stone")
pit(lv, 1.0, -3.6, inner=1.55, depth=2.3, wall=0.55, dog="pug", look="stone")
lv.hive(-3.0, 3.0).hive(-3.4, -1.2, (-2.6, -1.6))

lv = new("dusk", 3, "two dogs far apart", "two islands and three hives")
lv.sea(-4.0)
ledge(lv, -2.8, -0.6, w=3.0, r=1.35, dog="pug", look="stone")
ledge(lv, 2.8, -2.4, w=3.0, r=1.35, dog="husky", left=True, look="stone")
lv.hive(-3.0, 3.0).hive(0.4, 3.0).hive(3.4, 1.4)

lv = new("dusk", 3, "falling boxes", "three boxes on one roof")
lv.ground(0, -3.2, 8.6, 1.0, "wood")
roof(lv, [-3.6, 0, 3.6], -3.2, pillar_h=1.5, look="wood", ry=1.2)
lv.dog(-1.8, -3.2, "beagle").dog(1.8, -3.2, "husky", left=True)
lv.box(-2.4, 2.0, 0.9, 0.9).box(0.2, 2.8, 0.9, 0.9).box(2.6, 1.8, 0.9, 0.9)
lv.hive(-3.6, 3.1).hive(3.6, 3.1)

lv = new("dusk", 3, "shelter", "breather: a dog on a stump")
lv.ground(0, -3.6, 9.0, 0.8).block(-0.6, -2.6, 1.6, 1.2, "wood").ground(-0.6, -1.6, 3.4, 0.4, "wood")
lv.dog(-0.6, -1.6, "pug").dome(-0.6, -1.6, 1.55)
lv.hive(3.0, 3.0)
breather(lv)

lv = new("dusk", 4, "tight ink", "the quarter dome with little ink")
lv.ground(-0.6, -2.4, 7.6, 1.0, "stone")
corner(lv, "right", -2.4, wall_x=2.8, wall_h=2.9, wall_w=0.8, dog_gap=0.25, rx=1.85, dog="husky")
lv.hive(-3.2, 3.0).hive(-3.4, -0.8, (-2.6, -1.1))
tight(lv)

lv = new("dusk", 3, "narrow gaps", "two walls, two dogs in their corners")
lv.ground(0, -3.0, 9.6, 1.0, "stone")
lv.block(0, -1.5, 1.0, 3.0, "stone")
lv.dog(-1.35, -3.0, "beagle", left=True).dog(1.35, -3.0, "pug")
lv.stroke(arc(-0.5 - END_LIFT, -3.0 + END_LIFT, 2.1, 2.4, 90, 180))
lv.stroke(arc(0.5 + END_LIFT, -3.0 + END_LIFT, 2.1, 2.4, 90, 0))
lv.hive(-3.4, 2.8).hive(3.4, 2.8)

lv = new("dusk", 3, "hives on both sides", "an island with hives low over the water")
lv.sea(-3.8)
ledge(lv, 0, -2.0, w=3.2, r=1.4, dog="beagle", look="wood")
lv.hive(-3.7, -1.0, (-2.9, -1.4)).hive(3.7, -1.0, (2.9, -1.4)).hive(0, 3.0)

lv = new("dusk", 3, "several strokes", "a ball for one dog, a box for the other")
shelter(lv, -2.7, -3.4, w=3.4, r=1.4, look="stone", dog="husky", h=0.8)
lv.ground(2.4, -1.0, 4.0, 0.6, "stone").dog(2.9, -1.0, "pug", left=True).dome(2.9, -1.0, 1.4)
lv.slope(-4.6, 1.8, -2.0, 0.4, 0.4, "wood").ball(-4.0, 2.3, 0.4)
lv.box(-2.8, -0.8, 1.0, 1.0)
lv.hive(0, 3.0).hive(3.6, 3.0)

# ---------------------------------------------------------------- 61 to 70: more bees

lv = new("snow", 4, "ledge over water", "stepping stones: two dogs on two ledges")
lv.sea(-4.3)
ledge(lv, -2.7, 0.4, w=3.0, r=1.35, dog="husky", look="stone")
ledge(lv, 1.0, -2.2, w=3.0, r=1.35, dog="beagle", look="stone")
lv.hive(2.8, 3.0).hive(3.6, -0.6, (2.9, -1.0))

lv = new("snow", 3, "falling boxes", "a big box on the long roof")
lv.ground(0, -2.8, 9.2, 1.0, "stone")
roof(lv, [-3.8, 0, 3.8], -2.8, pillar_h=1.6, look="stone", ry=1.2)
lv.dog(-1.9, -2.8, "pug").dog(1.9, -2.8, "beagle", left=True)
lv.box(-1.0, 2.6, 1.4, 1.3)
lv.hive(-3.6, 2.8).hive(3.6, 2.8).hive(0, 3.2)

lv = new("snow", 4, "danger balls", "a zigzag: the ball rolls down twice")
lv.ground(-1.8, -3.6, 5.6, 0.8, "wood")
lv.slope(-4.6, 2.8, 1.8, 1.3, 0.4, "wood").slope(4.6, 0.2, 0.6, -1.6, 0.4, "wood")
lv.ball(-4.1, 3.3, 0.4)
lv.dog(-2.4, -3.6, "husky").dome(-2.4, -3.6, 1.5)
lv.hive(3.6, 3.0)

lv = new("snow", 4, "narrow gaps", "a wide room with two holes: two plugs")
lv.ground(0, -3.2, 9.0, 1.0, "stone")
for side in (-1, 1):
    lv.block(side * 3.65, -2.2, 0.5, 2.0, "stone")
lv.block(-2.55, -1.0, 1.7, 0.45, "stone").block(0, -1.0, 1.6, 0.45, "stone").block(2.55, -1.0, 1.7, 0.45, "stone")
lv.dog(-1.6, -3.2, "beagle").dog(1.6, -3.2, "pug", left=True)
lv.stroke(polyline((-2.15, -0.61), (-0.35, -0.61)))
lv.stroke(polyline((0.35, -0.61), (2.15, -0.61)))
lv.hive(-3.0, 3.0).hive(3.0, 3.0)

lv = new("snow", 4, "two dogs far apart", "two friends together and one alone")
lv.ground(-2.2, -3.4, 5.4, 0.8, "wood")
lv.dog(-3.0, -3.4, "beagle").dog(-1.4, -3.4, "pug", left=True)
lv.stroke(arc(-2.2, -3.4 + END_LIFT, 2.3, 1.6))
ledge(lv, 2.8, 0.6, w=3.0, r=1.35, dog="husky", left=True, look="wood")
lv.hive(0.2, 3.0).hive(3.6, -2.6, (2.8, -2.9))

lv = new("snow", 3, "shelter", "breather: one dog, one hive, a snowy hill")
shelter(lv, 0.8, -2.2, w=4.6, r=1.6, look="stone", dog="beagle", h=2.0)
lv.hive(-3.0, 2.8)
breather(lv)

lv = new("snow", 3, "tight ink", "a short lid with bees on every side")
lv.ground(0, -2.4, 5.0, 1.0, "stone")
pit(lv, 0, -2.4, inner=1.6, depth=1.4, wall=0.55, dog="husky", look="wood")
lv.hive(-3.4, 2.8).hive(3.4, 2.8).hive(-3.7, -1.4, (-3.0, -1.8)).hive(3.7, -1.4, (3.0, -1.8))
tight(lv)

lv = new("snow", 4, "falling boxes", "a box and a ball over a dog on a ledge")
lv.sea(-4.2)
ledge(lv, -0.8, -1.6, w=3.6, r=1.55, dog="pug", look="stone")
lv.box(-1.4, 2.4, 1.0, 1.0)
ramp(lv, 4.6, 1.8, 1.6, 0.4, ball_r=0.4)
lv.hive(-3.4, 3.0).hive(3.6, 3.0)

lv = new("snow", 3, "hives on both sides", "two dogs back to back, four hives")
lv.ground(0, -1.8, 6.0, 0.8, "stone")
lv.dog(-0.8, -1.8, "husky", left=True).dog(0.8, -1.8, "beagle")
lv.stroke(arc(0, -1.8 + END_LIFT, 2.3, 1.6))
lv.hive(-3.5, 2.8).hive(3.5, 2.8).hive(-3.5, -3.8, (-2.8, -3.9)).hive(3.5, -3.8, (2.8, -3.9))

lv = new("snow", 3, "several strokes", "three dogs, three ledges, one sea")
lv.sea(-4.6)
ledge(lv, -3.0, -2.6, w=2.9, r=1.32, dog="beagle", look="stone", h=0.6)
ledge(lv, 0.0, 0.2, w=2.9, r=1.32, dog="husky", look="stone", h=0.6)
ledge(lv, 3.0, -2.6, w=2.9, r=1.32, dog="pug", left=True, look="stone", h=0.6)
lv.hive(-3.0, 2.8).hive(3.0, 2.8)

# ---------------------------------------------------------------- 71 to 80: narrower, fewer points

lv = new("meadow", 4, "ledge over water", "the narrowest ledge yet, on a post at the right")
lv.sea(-4.4)
lv.block(2.8, -2.6, 0.7, 4.0, "wood")
ledge(lv, 2.8, -0.6, w=2.9, r=1.33, ry=1.4, dog="beagle", left=True, look="wood", h=0.5)
lv.hive(-3.4, 3.0).hive(-3.0, -1.2, (-2.3, -1.6))

lv = new("meadow", 4, "falling boxes", "the box falls onto the plug")
lv.ground(0, -3.0, 7.8, 1.0, "stone")
room(lv, 0, -3.0, inner=3.0, height=1.8, gap=1.3, gap_at=0.0, dog="pug", look="stone")
lv.box(0.1, 2.2, 0.8, 0.8)
lv.hive(-3.2, 3.0).hive(3.4, 0.8)

lv = new("meadow", 3, "danger balls", "three balls, two slopes")
lv.ground(0, -3.2, 4.6, 1.0)
ramp(lv, -4.6, 1.0, -2.1, -2.2, ball_r=0.38)
ramp(lv, 4.6, 1.0, 2.1, -2.2, ball_r=0.38)
lv.ball(-3.2, 1.4, 0.38)
lv.dog(0, -3.2, "husky").dome(0, -3.2, 1.5)
lv.hive(-3.0, 3.0).hive(3.0, 3.0)

lv = new("meadow", 4, "narrow gaps", "a ball rolls onto the lid")
lv.ground(0.8, -3.2, 7.4, 1.0, "stone")
pit(lv, 1.8, -3.2, inner=1.8, depth=1.5, dog="beagle", look="wood")
lv.slope(-4.6, 2.2, -0.6, -0.6, 0.4, "wood").ball(-4.0, 2.8, 0.42)
lv.hive(3.4, 3.0).hive(-3.4, -1.6, (-2.6, -2.0))

lv = new("meadow", 4, "two dogs far apart", "two high shelves at the edges, water below")
lv.sea(-4.0)
ledge(lv, -2.9, 0.6, w=3.0, r=1.35, dog="pug", look="wood")
ledge(lv, 2.9, 0.6, w=3.0, r=1.35, dog="beagle", left=True, look="wood")
lv.hive(0, 3.0).hive(0, -2.0, (0, -2.6))

lv = new("meadow", 3, "shelter", "breather: a meadow and a lazy dog")
lv.pool(3.0, -4.3, 4.0, 2.6)
shelter(lv, -1.9, -3.0, w=6.2, r=1.6, look="grass", dog="pug")
lv.hive(2.6, 2.8).hive(-3.4, 2.4)
breather(lv)

lv = new("meadow", 4, "tight ink", "two dogs under one low, tight dome")
lv.ground(0.4, -2.8, 5.6, 1.0, "grass")
lv.dog(-0.3, -2.8, "beagle", left=True).dog(1.1, -2.8, "husky")
lv.stroke(arc(0.4, -2.8 + END_LIFT, 2.05, 1.35))
lv.hive(-3.2, 3.0).hive(3.4, 3.0)
tight(lv)

lv = new("meadow", 4, "narrow gaps", "a quarter dome under a falling box and a ball")
lv.ground(0.2, -3.2, 8.8, 1.0, "stone")
corner(lv, "left", -3.2, wall_x=-3.6, wall_h=3.2, wall_w=1.0, dog="beagle")
lv.box(-2.0, 2.6, 0.9, 0.9)
ramp(lv, 4.6, 1.4, 1.6, -0.6, ball_r=0.4)
lv.hive(0.6, 3.0)

lv = new("meadow", 4, "hives on both sides", "a lonely island, hives low on both sides")
lv.sea(-3.6)
ledge(lv, 0.8, -1.4, w=3.0, r=1.35, dog="husky", left=True, look="stone")
lv.hive(-3.7, -1.0, (-2.9, -1.3)).hive(3.7, -2.4, (3.0, -2.7)).hive(-1.0, 3.0)

lv = new("meadow", 3, "several strokes", "three islands, three domes")
lv.sea(-4.6)
ledge(lv, -3.0, -0.2, w=2.9, r=1.32, dog="pug", look="wood", h=0.6)
ledge(lv, 0.0, -2.8, w=2.9, r=1.32, dog="beagle", look="wood", h=0.6)
ledge(lv, 3.0, -0.2, w=2.9, r=1.32, dog="husky", left=True, look="wood", h=0.6)
lv.hive(0, 2.8).hive(-3.0, 3.1).hive(3.0, 3.1)

# ---------------------------------------------------------------- 81 to 90: everything at once

lv = new("dusk", 5, "ledge over water", "a small ledge high up, bees from below")
lv.sea(-4.2)
lv.block(-1.2, -2.05, 0.9, 5.1, "stone")
ledge(lv, -1.2, 1.0, w=2.9, r=1.33, ry=1.35, dog="husky", look="stone", h=0.5)
lv.hive(-3.6, -1.8, (-2.8, -2.1)).hive(2.6, -2.4).hive(3.2, 2.8)

lv = new("dusk", 4, "falling boxes", "three dogs, a long roof and two boxes")
lv.ground(0, -3.4, 9.6, 1.0, "wood")
roof(lv, [-4.15, -1.45, 1.45, 4.15], -3.4, pillar_h=1.5, look="stone", ry=1.25)
lv.dog(-2.9, -3.4, "pug").dog(0, -3.4, "beagle").dog(2.9, -3.4, "husky", left=True)
lv.box(-1.6, 2.2, 1.0, 1.0).box(2.0, 3.0, 0.9, 0.9)
lv.hive(-3.4, 3.0).hive(0.3, 3.0).hive(3.4, 2.4)

lv = new("dusk", 4, "danger balls", "a ball on each side of a dog on a ledge")
lv.sea(-4.4)
ledge(lv, 0, -2.0, w=3.4, r=1.5, dog="pug", look="wood")
ramp(lv, -4.6, 1.6, -1.8, 0.2, ball_r=0.4, look="wood")
ramp(lv, 4.6, 2.2, 1.8, 0.6, ball_r=0.4, look="wood")
lv.hive(-3.4, 3.1).hive(3.4, -1.6, (2.6, -2.0))

lv = new("dusk", 4, "narrow gaps", "a shaft with hives at both its feet and above")
lv.ground(0, -3.4, 9.0, 1.0, "stone")
pit(lv, -0.4, -3.4, inner=1.6, depth=2.4, wall=0.6, dog="beagle", look="stone")
lv.hive(-3.6, -2.0, (-3.0, -2.6)).hive(3.4, -2.0, (2.8, -2.6)).hive(2.6, 3.0)

lv = new("dusk", 3, "two dogs far apart", "two dogs, four hives")
shelter(lv, -2.7, 0.2, w=3.2, r=1.38, look="stone", dog="husky", h=0.6)
shelter(lv, 2.7, -3.2, w=3.2, r=1.38, look="stone", dog="beagle", left=True, h=0.8)
lv.hive(-3.4, 3.0).hive(3.4, 3.0).hive(-3.5, -3.0, (-2.8, -3.3)).hive(3.6, -0.6, (2.9, -0.9))

lv = new("dusk", 3, "shelter", "breather: a dog on a log over a pond")
lv.pool(0, -5.0, 4.0, 2.6)
lv.ground(-3.5, -3.4, 3.0, 1.2).ground(3.5, -3.4, 3.0, 1.2).ground(0, -2.6, 6.0, 0.4, "wood")
lv.dog(0.6, -2.6, "husky").dome(0.6, -2.6, 1.6)
lv.hive(-3.0, 2.8)
breather(lv)

lv = new("dusk", 5, "tight ink", "a tight plug and five bees a hive")
lv.ground(0.4, -2.6, 7.0, 1.0, "stone")
room(lv, 0.4, -2.6, inner=2.8, height=1.7, gap=0.8, gap_at=0.5, dog="beagle", look="stone", dog_x=0.0)
lv.hive(-3.2, 3.0).hive(3.4, 2.2)
tight(lv)

lv = new("dusk", 4, "falling boxes", "a shower of boxes")
shelter(lv, 0.4, -3.4, w=5.2, r=1.6, look="wood", dog="pug")
lv.box(-0.6, 1.2, 0.8, 0.8).box(0.6, 2.2, 0.9, 0.9).box(1.6, 3.2, 0.8, 0.8).box(-1.6, 3.0, 0.8, 0.8)
lv.hive(-3.6, 3.0).hive(3.6, 1.0)

lv = new("dusk", 4, "hives on both sides", "a walled dog, hives low on both sides and a ball")
lv.ground(0, -3.0, 5.0, 1.0, "stone")
pit(lv, 0, -3.0, inner=1.9, depth=1.5, dog="husky", look="wood")
ramp(lv, 4.6, 2.2, 1.8, 0.6, ball_r=0.4)
lv.hive(-3.7, -1.6, (-3.0, -2.0)).hive(3.7, -1.6, (3.0, -2.0)).hive(-2.4, 3.0)

lv = new("dusk", 4, "several strokes", "a ledge, a pit and a corner")
lv.sea(-4.6)
ledge(lv, -2.9, -0.2, w=3.0, r=1.35, dog="pug", look="stone", h=0.6)
lv.ground(1.8, -3.2, 5.6, 0.9, "stone")
pit(lv, 0.2, -3.2, inner=1.7, depth=1.5, wall=0.4, dog="beagle", look="wood")
corner(lv, "right", -3.2, wall_x=4.15, wall_h=3.0, wall_w=0.9, dog_gap=0.2, rx=1.6, dog="husky")
lv.hive(-3.0, 3.0).hive(2.4, 3.0)

# ---------------------------------------------------------------- 91 to 100: the last climb

lv = new("snow", 5, "ledge over water", "a ledge, a ball and hives on both sides")
lv.sea(-4.0)
ledge(lv, -0.6, -1.4, w=3.2, r=1.42, dog="beagle", look="stone")
ramp(lv, 4.6, 2.4, 1.8, 1.0, ball_r=0.4, look="stone")
lv.hive(-3.7, -0.4, (-2.9, -0.8)).hive(3.7, -1.6, (2.9, -2.0)).hive(-2.8, 3.0)

lv = new("snow", 4, "several strokes", "a room and a pit side by side")
lv.ground(0, -3.2, 9.6, 1.0, "stone")
room(lv, -2.3, -3.2, inner=2.6, height=1.7, gap=0.9, gap_at=0.3, dog="pug", look="stone", dog_x=-2.3)
pit(lv, 2.5, -3.2, inner=1.7, depth=1.5, wall=0.45, dog="husky", left=True, look="wood")
lv.hive(-3.2, 3.0).hive(1.0, 3.0).hive(3.6, 1.8)

lv = new("snow", 5, "danger balls", "balls on both sides of a roof over two dogs")
lv.ground(0, -3.4, 7.0, 1.0, "wood")
roof(lv, [-2.9, 0, 2.9], -3.4, pillar_h=1.5, pillar_w=0.4, look="wood", ry=1.1, outer_w=0.8)
lv.dog(-1.45, -3.4, "beagle").dog(1.45, -3.4, "pug", left=True)
ramp(lv, -4.6, 1.6, -2.6, 0.4, ball_r=0.38)
ramp(lv, 4.6, 1.6, 2.6, 0.4, ball_r=0.38)
lv.hive(-2.4, 3.1).hive(2.4, 3.1)

lv = new("snow", 4, "falling boxes", "two islands under falling boxes")
lv.sea(-4.2)
ledge(lv, -2.6, -1.8, w=3.1, r=1.38, dog="husky", look="wood")
ledge(lv, 2.6, -0.6, w=3.1, r=1.38, dog="beagle", left=True, look="wood")
lv.box(-2.2, 2.0, 1.0, 1.0).box(2.9, 3.0, 1.0, 1.0)
lv.hive(0, 3.0).hive(-3.5, 3.0)

lv = new("snow", 5, "tight ink", "two tight lids")
lv.ground(0, -2.8, 9.4, 1.0, "stone")
pit(lv, -2.4, -2.8, inner=1.6, depth=1.4, wall=0.4, dog="beagle", look="stone")
pit(lv, 2.4, -2.8, inner=1.6, depth=1.4, wall=0.4, dog="pug", left=True, look="stone")
lv.hive(0, 3.0).hive(-3.4, 2.6).hive(3.4, 2.6)
tight(lv)

lv = new("snow", 3, "shelter", "breather before the end: two dogs on a raft")
lv.sea(-3.6)
lv.ground(-0.2, -2.0, 6.0, 0.5, "wood")
lv.dog(-1.0, -2.0, "husky").dog(0.6, -2.0, "pug", left=True)
lv.stroke(arc(-0.2, -2.0 + END_LIFT, 2.4, 1.7))
lv.hive(3.2, 3.0)
breather(lv)

lv = new("snow", 4, "several strokes", "an island, a shaft and a wall")
lv.sea(-4.6)
ledge(lv, 2.9, 0.4, w=3.0, r=1.35, dog="pug", left=True, look="stone", h=0.6)
lv.ground(-1.4, -3.4, 6.4, 1.0, "stone")
pit(lv, -0.4, -3.4, inner=1.7, depth=1.6, wall=0.45, dog="beagle", look="stone")
corner(lv, "left", -3.4, wall_x=-4.15, wall_h=3.1, wall_w=0.9, dog_gap=0.2, rx=1.6, dog="husky")
lv.hive(-3.0, 3.0).hive(0.6, 3.0).hive(3.7, -2.2, (3.0, -2.6))

lv = new("snow", 5, "narrow gaps", "a quarter dome with hives on both sides")
lv.ground(0.0, -3.0, 9.2, 1.0, "stone")
corner(lv, "right", -3.0, wall_x=2.2, wall_h=3.3, wall_w=1.0, dog="beagle")
lv.hive(-3.6, -1.2, (-2.8, -1.6)).hive(3.7, 0.8, (3.7, 0.0)).hive(-2.6, 3.0)

lv = new("snow", 6, "tight ink", "little ink, six bees a hive")
lv.sea(-4.0)
ledge(lv, 0.4, -1.2, w=3.0, r=1.33, ry=1.38, dog="husky", look="stone")
lv.hive(-3.4, 3.0).hive(3.4, 3.0).hive(-3.6, -2.2, (-2.8, -2.5))
tight(lv)

lv = new("snow", 5, "several strokes", "the finale: three dogs, balls, boxes and four hives")
lv.sea(-4.8)
ledge(lv, -3.0, -3.2, w=2.9, r=1.32, dog="beagle", look="stone", h=0.6)
lv.ground(0.3, -0.6, 3.0, 0.6, "wood").dog(0.3, -0.6, "husky").dome(0.3, -0.6, 1.32)
ledge(lv, 3.0, -3.2, w=2.9, r=1.32, dog="pug", left=True, look="stone", h=0.6)
lv.box(0.6, 3.0, 0.9, 0.9)
ramp(lv, 4.6, 1.6, 2.9, 0.7, ball_r=0.36)
lv.hive(-3.6, 3.0).hive(-1.8, 3.1).hive(0, -3.2, (0, -2.3)).hive(-3.7, 0.4, (-3.0, 0.0))
