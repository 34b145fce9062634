"""The designs of the generated levels (7, 10 and 11 to 100), read by tools/levelgen.py.

The game's puzzle from level 7 on: dogs wait in rooms of stone or wood, the bees come in through holes in the
ceilings, and the ink is only ever enough for a short, well placed line. One line must close every hole it can
reach: two rooms share a wall, and the holes on both sides of it are closed by one line across its top. Each ten
levels bring a new idea on top of that:

  one      one room, one hole: the plainest plug
  two      two rooms, one line across the wall between them
  three    three rooms, one line across the middle room and both its walls
  water    a third room whose hole opens over a tank of water: the bees that come in drown, so that hole is left
  step     two rooms of different heights: the line climbs from one ceiling to the other
  ball     a danger ball above the holes: the line must hold it when it falls
  box      a box above the holes, the same but heavier and squarer
  pairs    three rooms, two lines: one across the shared wall, one for the third room's own hole
  tight    less ink still, and more bees
  KIND+    any of the above with the least ink and the most bees: the last twenty levels

Every design is drawn from a seeded random choice of sizes and places (`design(kind, seed)`), so the files can be
written again exactly. The seeds in PLAN were picked by tools/difficulty.py: each level's hint wins on every seed
and drawn a little off, no naive player wins it (bar the breathers, one in ten levels at most, which are plain
shelters on purpose), and the measured difficulty rises over the game.
"""

import random

from levelgen import Level, arc, polyline, END_LIFT

THEMES = ("meadow", "dusk", "snow")
WALL_LOOKS = ("stone", "wood")
GROUND_LOOKS = ("grass", "stone", "wood")
DOG_LOOKS = ("beagle", "pug", "husky")

WALL = 0.5      # wall thickness
CEILING = 0.45  # ceiling thickness
STRIP = 0.2     # the ceiling kept over a shared wall, so that the line has something to rest on there
OVERLAP = 0.4   # how far a plug reaches past each side of the holes it closes
HIVE_TOP = 3.0  # the highest hive, clear of the top bar


# ---------------------------------------------------------------- scenery

def ceiling(lv, x0, x1, top, holes, look):
    """Ceiling slabs from x0 to x1 at height `top`, leaving the given holes open."""
    edges = [x0] + [v for h in sorted(holes) for v in h] + [x1]
    for a, c in zip(edges[0::2], edges[1::2]):
        if c - a > 0.05:
            lv.block(round((a + c) / 2, 3), round(top + CEILING / 2, 3), round(c - a, 3), CEILING, look)


def place(rng, widths):
    """Where a row of rooms of these inside widths begins, somewhere across the screen."""
    total = sum(widths) + WALL * (len(widths) + 1)
    slack = max(0.0, 9.0 - total)
    return -total / 2 + rng.uniform(-slack / 2, slack / 2)


def rooms_row(lv, x, widths, floor, height, crossed, look, gap, extra_holes=()):
    """Rooms side by side on one floor from x on, sharing walls. `crossed`: for each line, the shared walls it
    crosses (every room between two crossed walls opens its whole ceiling). Returns the rooms' insides as
    (left, right) and the line's height."""
    walls = [x + WALL / 2]
    for w in widths:
        walls.append(walls[-1] + WALL + w)
    top = floor + height
    for wx in walls:
        lv.block(round(wx, 3), round(floor + height / 2, 3), WALL, height, look)
    holes = list(extra_holes)
    y = top + CEILING + END_LIFT
    for group in crossed:
        lo, hi = min(group), max(group)
        left = walls[lo] - WALL / 2 - STRIP
        right = walls[hi] + WALL / 2 + STRIP
        holes.append((left - gap, left))
        for k in range(lo, hi):
            holes.append((walls[k] + WALL / 2 + STRIP, walls[k + 1] - WALL / 2 - STRIP))
        holes.append((right, right + gap))
        lv.stroke(polyline((left - gap - OVERLAP, y), (right + gap + OVERLAP, y)))
    merged = []
    for h in sorted(holes):
        if merged and h[0] <= merged[-1][1] + 0.01:
            merged[-1] = (merged[-1][0], max(merged[-1][1], h[1]))
        else:
            merged.append(h)
    ceiling(lv, walls[0] - WALL / 2, walls[-1] + WALL / 2, top, merged, look)
    inside = [(walls[i] + WALL / 2, walls[i + 1] - WALL / 2) for i in range(len(widths))]
    return inside, y


def put_dogs(lv, rng, inside, floor):
    for a, c in inside:
        lo, hi = a + 0.95, c - 0.95
        x = rng.uniform(lo, hi) if hi > lo else (a + c) / 2
        lv.dog(round(x, 2), floor, rng.choice(DOG_LOOKS), left=rng.random() < 0.5)


def put_hives(lv, rng, count, above):
    spots = []
    for _ in range(count):
        for _ in range(60):
            x, y = rng.uniform(-3.4, 3.4), rng.uniform(max(above + 1.8, 1.2), HIVE_TOP)
            clear_of_props = all(abs(x - p["x"]) > 1.3 or abs(y - p["y"]) > 1.4 for p in lv.balls + lv.boxes)
            if all(abs(x - sx) > 1.6 for sx, _ in spots) and clear_of_props:
                spots.append((round(x, 2), round(y, 2)))
                break
    for x, y in spots:
        lv.hive(x, y)


def short_ink(lv, spare):
    """Ink for the hint's longest line and `spare` points more; three stars for the hint, no more."""
    n = max(len(s) for s in lv.hint)
    lv.tuning_override = {"countDrawLineMax": len(lv.hint), "countDrawPointsMax": n + spare,
                          "countEnemyEachHold": lv.bees, "max3Star": spare - 1, "max2Star": max(0, spare - 2)}


# ---------------------------------------------------------------- the designs

def design(number, kind, seed, tip="", breather=False):
    """Level `number` of the given kind, from `seed`. A kind ending in "+" is the same idea with the least ink and
    the most bees."""
    hard = kind.endswith("+")
    kind = kind.rstrip("+")
    rng = random.Random(seed)
    lv = Level(number, rng.choice(THEMES), rng.randint(3, 5), kind, f"{kind} {seed}", tip, breather)
    if kind == "shelter":
        return shelter(lv, rng)
    floor = round(rng.uniform(-3.2, -1.6), 2)
    height = round(rng.uniform(1.7, 2.1), 2)
    look = rng.choice(WALL_LOOKS)
    gap = round(rng.uniform(0.7, 0.95), 2)
    lv.ground(0, floor, 9.4, 1.0, rng.choice(GROUND_LOOKS))
    if kind in ("two", "ball", "box", "tight"):
        widths = [rng.uniform(2.4, 3.4) for _ in range(2)]
        inside, y = rooms_row(lv, place(rng, widths), widths, floor, height, [[1]], look, gap)
        plug = lv.hint[0]
        hole_centre = plug[0][0] + OVERLAP + gap / 2
        if kind == "ball":
            lv.ball(round(hole_centre, 3), round(y + 1.3 + rng.uniform(0, 0.8), 3), 0.4)
        if kind == "box":
            lv.box(round(hole_centre + rng.uniform(-0.1, 0.1), 3), round(y + 1.45 + rng.uniform(0, 0.8), 3), 0.9, 0.9)
    elif kind == "one":
        inside, y = one_room(lv, rng, floor, height, look, gap)
    elif kind == "three":
        widths = [rng.uniform(2.3, 2.8), rng.uniform(1.6, 2.2), rng.uniform(2.3, 2.8)]
        inside, y = rooms_row(lv, place(rng, widths), widths, floor, height, [[1, 2]], look, gap)
    elif kind == "pairs":
        inside, y = pairs(lv, rng, floor, height, look, gap)
    elif kind == "water":
        inside, y = water(lv, rng, floor, height, look, gap)
    elif kind == "step":
        inside, y = step(lv, rng, floor, height, look, gap)
    else:
        raise ValueError(kind)
    put_dogs(lv, rng, inside, floor)
    put_hives(lv, rng, rng.randint(1, 3), y)
    if kind == "tight" or hard:
        lv.bees = 5
    short_ink(lv, 2 if kind == "tight" or hard else 3)
    return lv


def one_room(lv, rng, floor, height, look, gap):
    """One room with a hole towards one end of its ceiling; the dog stands towards the other end."""
    widths = [rng.uniform(3.4, 4.4)]
    x = place(rng, widths)
    a, c = x + WALL, x + WALL + widths[0]
    at_left = rng.random() < 0.5
    h0 = a + rng.uniform(0.3, 0.8) if at_left else c - rng.uniform(0.3, 0.8) - gap
    hole = (h0, h0 + gap)
    inside, y = rooms_row(lv, x, widths, floor, height, [], look, gap, extra_holes=[hole])
    lv.stroke(polyline((hole[0] - OVERLAP, y), (hole[1] + OVERLAP, y)))
    inside[0] = (hole[1] + 0.3, c) if at_left else (a, hole[0] - 0.3)
    return inside, y


def pairs(lv, rng, floor, height, look, gap):
    """Three rooms, two lines: the first two rooms share a wall and a line; the third has a hole of its own."""
    widths = [rng.uniform(2.0, 2.4), rng.uniform(2.0, 2.4), rng.uniform(2.2, 2.6)]
    x = place(rng, widths)
    a = x + WALL * 3 + widths[0] + widths[1]  # the third room's inside
    c = a + widths[2]
    mid = (a + c) / 2 + rng.uniform(-0.3, 0.3)
    own = (mid - gap / 2, mid + gap / 2)
    inside, y = rooms_row(lv, x, widths, floor, height, [[1]], look, gap, extra_holes=[own])
    lv.stroke(polyline((own[0] - OVERLAP, y), (own[1] + OVERLAP, y)))
    return inside, y


def water(lv, rng, floor, height, look, gap):
    """Two rooms share a wall and a line; a third room's hole opens over a tank of water, where the bees drown."""
    widths = [rng.uniform(2.3, 2.7), rng.uniform(2.3, 2.7), rng.uniform(2.6, 2.9)]
    tank_left = rng.random() < 0.5
    if tank_left:
        widths = widths[::-1]
    x = place(rng, widths)
    room = 0 if tank_left else 2
    a = x + WALL * (room + 1) + sum(widths[:room])
    c = a + widths[room]
    hole = (a, a + gap) if tank_left else (c - gap, c)
    # the tank room's hole is open; the line crosses the wall between the other two rooms
    inside, y = rooms_row(lv, x, widths, floor, height, [[2]] if tank_left else [[1]], look, gap, extra_holes=[hole])
    t0, t1 = (a, a + gap + 0.3) if tank_left else (c - gap - 0.3, c)
    depth = height - 0.35
    lv.pool(round((t0 + t1) / 2, 3), round(floor + depth / 2, 3), round(t1 - t0, 3), round(depth, 3))
    inside[room] = (a + gap + 0.5, c) if tank_left else (a, c - gap - 0.5)
    return inside, y


def step(lv, rng, floor, height, look, gap):
    """Two rooms of different heights: the line rests on the lower ceiling, climbs over the wall, rests on the
    higher one."""
    widths = [rng.uniform(2.4, 3.2) for _ in range(2)]
    rise = round(rng.uniform(0.4, 0.8), 2)
    up_right = rng.random() < 0.5
    x = place(rng, widths)
    walls = [x + WALL / 2, x + WALL * 1.5 + widths[0], x + WALL * 2.5 + widths[0] + widths[1]]
    heights = [height, height + rise] if up_right else [height + rise, height]
    lv.block(round(walls[0], 3), round(floor + heights[0] / 2, 3), WALL, heights[0], look)
    lv.block(round(walls[2], 3), round(floor + heights[1] / 2, 3), WALL, heights[1], look)
    tallest = max(heights)
    lv.block(round(walls[1], 3), round(floor + (tallest + CEILING) / 2, 3), WALL, tallest + CEILING, look)
    left_hole = (walls[1] - WALL / 2 - gap, walls[1] - WALL / 2)
    right_hole = (walls[1] + WALL / 2, walls[1] + WALL / 2 + gap)
    ceiling(lv, walls[0] - WALL / 2, left_hole[0], floor + heights[0], [], look)
    ceiling(lv, right_hole[1], walls[2] + WALL / 2, floor + heights[1], [], look)
    ya, yb = floor + heights[0] + CEILING + END_LIFT, floor + heights[1] + CEILING + END_LIFT
    xl, xr = left_hole[0] - OVERLAP, right_hole[1] + OVERLAP
    if up_right:
        lv.stroke(polyline((xl, ya), (walls[1] - WALL / 2 - 0.15, yb), (xr, yb)))
    else:
        lv.stroke(polyline((xl, ya), (walls[1] + WALL / 2 + 0.15, ya), (xr, yb)))
    inside = [(walls[0] + WALL / 2, walls[1] - WALL / 2), (walls[1] + WALL / 2, walls[2] - WALL / 2)]
    return inside, floor + tallest + CEILING


def shelter(lv, rng):
    """A breather: one dog on a platform, a dome over it, ink to spare."""
    top = round(rng.uniform(-3.0, -0.5), 2)
    x = round(rng.uniform(-1.8, 1.8), 2)
    width = round(rng.uniform(3.6, 5.5), 2)
    lv.ground(round(x + rng.uniform(-0.4, 0.4), 2), top, width, round(rng.uniform(0.8, 1.4), 2),
              rng.choice(GROUND_LOOKS))
    lv.dog(x, top, rng.choice(DOG_LOOKS), left=rng.random() < 0.5)
    lv.dome(x, top, round(rng.uniform(1.4, 1.7), 2))
    lv.bees = rng.randint(2, 3)
    put_hives(lv, rng, rng.randint(1, 2), top + 1.0)
    lv.ink(1.7, 2.4, 3.0)
    return lv


# ---------------------------------------------------------------- the hundred

# (level, kind, seed, tip); a kind "shelter" is a breather. The comment is the level's difficulty (400 sampled
# strokes, tools/difficulty.py); within each ten the new idea comes first, then the rest rising; the ten hardest are the last ten.
PLAN = [
    (7, "one", 5, "Close the gap in the roof with a short line"),  # 2.1
    (10, "two", 18, "One line can close two holes at once"),  # 3.7
    (11, "one", 1, ""),  # 2.2
    (12, "two", 31, ""),  # 4.4
    (13, "one", 27, ""),  # 2.3
    (14, "two", 47, ""),  # 3.8
    (15, "two", 7, ""),  # 4.3
    (16, "three", 7, "One line across three rooms"),  # 4.5
    (17, "two", 41, ""),  # 3.4
    (18, "two", 15, ""),  # 3.7
    (19, "two", 9, ""),  # 4.0
    (20, "shelter", 7, ""),  # 1.0
    (21, "two", 21, ""),  # 4.1
    (22, "two", 16, ""),  # 4.3
    (23, "three", 2, ""),  # 4.8
    (24, "three", 9, ""),  # 4.8
    (25, "three", 15, ""),  # 4.9
    (26, "shelter", 15, ""),  # 1.3
    (27, "two", 46, ""),  # 5.1
    (28, "three", 20, ""),  # 5.3
    (29, "three", 1, ""),  # 6.1
    (30, "three", 25, ""),  # 6.1
    (31, "water", 13, "Bees drown in water: that hole is safe"),  # 3.2
    (32, "water", 6, ""),  # 4.1
    (33, "water", 7, ""),  # 4.6
    (34, "water", 17, ""),  # 4.6
    (35, "water", 3, ""),  # 4.9
    (36, "shelter", 2, ""),  # 1.1
    (37, "two", 28, ""),  # 5.1
    (38, "two", 51, ""),  # 5.5
    (39, "three", 23, ""),  # 6.6
    (40, "three", 8, ""),  # 6.6
    (41, "step", 13, "Let the line climb from roof to roof"),  # 4.1
    (42, "step", 12, ""),  # 4.3
    (43, "water", 22, ""),  # 4.9
    (44, "water", 8, ""),  # 5.1
    (45, "step", 20, ""),  # 5.6
    (46, "shelter", 10, ""),  # 1.2
    (47, "step", 15, ""),  # 5.6
    (48, "step", 10, ""),  # 5.8
    (49, "three", 16, ""),  # 6.6
    (50, "three", 10, ""),  # 7.6
    (51, "box", 8, "A box falls on the line: it must hold it"),  # 3.4
    (52, "box", 1, ""),  # 3.6
    (53, "ball", 12, "The line must hold the ball when it falls"),  # 4.7
    (54, "water", 10, ""),  # 5.2
    (55, "water", 20, ""),  # 5.3
    (56, "shelter", 4, ""),  # 1.4
    (57, "ball", 32, ""),  # 5.6
    (58, "ball", 11, ""),  # 5.6
    (59, "step", 17, ""),  # 6.1
    (60, "step", 14, ""),  # 6.1
    (61, "pairs", 15, "Two lines: find the place for each"),  # 5.3
    (62, "box", 10, ""),  # 3.8
    (63, "ball", 22, ""),  # 5.8
    (64, "pairs", 9, ""),  # 6.1
    (65, "pairs", 34, ""),  # 6.1
    (66, "shelter", 1, ""),  # 1.7
    (67, "step", 24, ""),  # 6.1
    (68, "pairs", 16, ""),  # 6.6
    (69, "pairs", 1, ""),  # 6.6
    (70, "pairs", 3, ""),  # 7.1
    (71, "tight", 5, "Less ink and more bees: no ink to waste"),  # 4.8
    (72, "water+", 18, ""),  # 3.8
    (73, "water+", 24, ""),  # 4.6
    (74, "step+", 1, ""),  # 4.8
    (75, "step+", 23, ""),  # 4.9
    (76, "shelter", 11, ""),  # 1.7
    (77, "tight", 23, ""),  # 5.3
    (78, "water+", 4, ""),  # 5.3
    (79, "pairs+", 39, ""),  # 5.5
    (80, "ball+", 33, ""),  # 5.8
    (81, "step+", 7, ""),  # 5.8
    (82, "ball+", 30, ""),  # 6.1
    (83, "pairs+", 41, ""),  # 6.1
    (84, "tight", 27, ""),  # 6.1
    (85, "tight", 24, ""),  # 6.3
    (86, "shelter", 6, ""),  # 1.4
    (87, "ball+", 34, ""),  # 6.3
    (88, "water", 14, ""),  # 6.6
    (89, "pairs", 17, ""),  # 6.6
    (90, "pairs+", 27, ""),  # 6.6
    (91, "three+", 6, ""),  # 6.6
    (92, "step+", 21, ""),  # 6.6
    (93, "pairs+", 2, ""),  # 6.6
    (94, "tight", 13, ""),  # 7.1
    (95, "three+", 21, ""),  # 7.1
    (96, "three+", 5, ""),  # 7.6
    (97, "three+", 11, ""),  # 7.6
    (98, "three", 4, ""),  # 8.6
    (99, "three", 3, ""),  # 8.6
    (100, "three+", 17, ""),  # 8.6
]

LEVELS = [design(n, kind, seed, tip, kind == "shelter") for n, kind, seed, tip in PLAN]
