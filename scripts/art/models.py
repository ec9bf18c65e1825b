"""The park's models: templates made of simple shapes, each part a mesh placed in its model.

Sizes are in world units (a model keeps its own scale wherever it stands). Shapes: Box 1 x 1 x 1,
Sphere 1 across, Cylinder and Cone 1 across and 1 high, Torus a ring 1 across, Capsule 0.5 across
and 1 high.
"""
import math

RED = [0.85, 0.1, 0.12, 1]
WHITE = [1, 1, 1, 1]
SNOW = [0.96, 0.97, 1, 1]
GOLD = [1, 0.8, 0.2, 1]
GREEN = [0.1, 0.45, 0.2, 1]
DARK_GREEN = [0.06, 0.32, 0.14, 1]
BROWN = [0.45, 0.28, 0.14, 1]
DARK = [0.08, 0.08, 0.1, 1]
SKIN = [1.0, 0.82, 0.68, 1]
LIGHTS = [[1, 0.2, 0.2, 1], [1, 0.85, 0.2, 1], [0.3, 0.6, 1, 1], [0.3, 1, 0.4, 1], [1, 0.5, 1, 1]]


class Model:
    """A template under construction: parts in order, each a uniquely named child."""

    def __init__(self, name, rotation=None):
        self.name, self.rotation, self.parts = name, rotation, []

    def add(self, shape, at, size, color, rotation=None, **fields):
        mesh = {"shape": shape, "color": color}
        mesh.update(fields)
        part = {"name": f"{shape}{len(self.parts) + 1}", "position": [round(v, 3) for v in at]}
        if rotation:
            part["rotation"] = rotation
        part["scale"] = [round(v, 3) for v in (size if isinstance(size, list) else [size] * 3)]
        part["components"] = [{"type": "Mesh", "fields": mesh}]
        self.parts.append(part)
        return self

    def use(self, model, at, rotation=None):
        """Another model as a part."""
        part = {"name": f"Model{len(self.parts) + 1}", "position": at}
        if rotation:
            part["rotation"] = rotation
        part["components"] = [{"type": "Mesh", "fields": {"model": "templates/" + model}}]
        self.parts.append(part)
        return self

    def template(self):
        out = {"name": self.name}
        if self.rotation:
            out["rotation"] = self.rotation
        out["children"] = self.parts
        return out


def tree(m, x, y, z, height=4.0):
    """A Christmas tree standing at (x, y, z): trunk, three tiers, lights and a star."""
    h = height
    m.add("Cylinder", [x, y + h * 0.08, z], [h * 0.12, h * 0.16, h * 0.12], BROWN)
    for i, (w, t) in enumerate([(0.62, 0.45), (0.48, 0.38), (0.34, 0.32)]):
        base = y + h * (0.14 + 0.24 * i)
        m.add("Cone", [x, base + h * t / 2, z], [h * w, h * t, h * w], GREEN if i % 2 else DARK_GREEN)
        m.add("Torus", [x, base + h * 0.03, z], [h * w * 0.95, h * 0.12, h * w * 0.95], SNOW)
        for k in range(5 - i):
            a = (k / (5 - i) + i * 0.13) * 2 * math.pi
            r = h * w * 0.42
            m.add("Sphere", [x + r * math.cos(a), base + h * 0.1, z + r * math.sin(a)], h * 0.05,
                  LIGHTS[(k + i) % len(LIGHTS)], glow=1)
    m.add("Sphere", [x, y + h * 1.0, z], h * 0.1, GOLD, glow=1)


def lamp(m, x, y, z):
    m.add("Cylinder", [x, y + 1.5, z], [0.15, 3, 0.15], DARK)
    m.add("Sphere", [x, y + 3.15, z], 0.45, [1, 0.9, 0.6, 1], glow=1)
    m.add("Cone", [x, y + 3.45, z], [0.55, 0.3, 0.55], DARK)


def banner(m, text, y, width=10.0, color=RED, x=0.0):
    """The attraction's sign: a board on two candy-cane posts, its name on both faces."""
    for side in (-1, 1):
        m.add("Cylinder", [x + side * width * 0.45, y / 2 - 1.0, 0], [0.3, y + 2.0, 0.3], WHITE,
              pattern="Rings", color2=RED)
    m.add("Box", [x, y, 0], [width, 2.4, 0.3], color, label=text, labelColor=WHITE)
    m.add("Box", [x, y + 1.3, 0], [width + 0.4, 0.25, 0.5], SNOW)


def santa(m, at, size=1.0, sitting=False):
    """Santa: coat, belt, head with beard and a hat with its bobble."""
    x, y, z = at
    s = size
    m.add("Capsule", [x, y + 0.55 * s, z], [1.5 * s, 1.1 * s, 1.3 * s], RED)
    m.add("Cylinder", [x, y + 0.45 * s, z], [0.78 * s, 0.12 * s, 0.68 * s], DARK)
    m.add("Box", [x, y + 0.45 * s, z + 0.34 * s], [0.16 * s, 0.14 * s, 0.04 * s], GOLD)
    m.add("Sphere", [x, y + 1.2 * s, z], 0.5 * s, SKIN)
    m.add("Sphere", [x, y + 1.05 * s, z + 0.12 * s], [0.5 * s, 0.45 * s, 0.35 * s], WHITE)
    for side in (-1, 1):
        m.add("Sphere", [x + side * 0.1 * s, y + 1.28 * s, z + 0.23 * s], 0.07 * s, DARK)
    m.add("Sphere", [x, y + 1.2 * s, z + 0.26 * s], 0.1 * s, [1, 0.55, 0.5, 1])
    m.add("Torus", [x, y + 1.42 * s, z], [0.6 * s, 0.3 * s, 0.6 * s], WHITE)
    m.add("Cone", [x, y + 1.72 * s, z], [0.5 * s, 0.55 * s, 0.5 * s], RED)
    m.add("Sphere", [x, y + 2.0 * s, z], 0.16 * s, WHITE)
    if not sitting:
        for side in (-1, 1):
            m.add("Capsule", [x + side * 0.2 * s, y - 0.05 * s, z], [0.6 * s, 0.4 * s, 0.6 * s], DARK)


def reindeer(m, at, size=1.0, glowing_nose=False):
    """A reindeer facing +z: body, legs, neck, head, antlers and a nose."""
    x, y, z = at
    s = size
    fur, light = [0.55, 0.35, 0.18, 1], [0.85, 0.7, 0.5, 1]
    m.add("Capsule", [x, y + 0.95 * s, z], [1.5 * s, 1.8 * s, 1.5 * s], fur, [90, 0, 0])
    for dx in (-0.22, 0.22):
        for dz in (-0.45, 0.45):
            m.add("Cylinder", [x + dx * s, y + 0.35 * s, z + dz * s], [0.16 * s, 0.7 * s, 0.16 * s], fur)
            m.add("Cylinder", [x + dx * s, y + 0.04 * s, z + dz * s], [0.18 * s, 0.08 * s, 0.18 * s], DARK)
    m.add("Capsule", [x, y + 1.35 * s, z + 0.65 * s], [0.7 * s, 0.8 * s, 0.7 * s], fur, [-35, 0, 0])
    m.add("Sphere", [x, y + 1.7 * s, z + 0.85 * s], [0.42 * s, 0.4 * s, 0.55 * s], fur)
    m.add("Sphere", [x, y + 1.62 * s, z + 1.05 * s], 0.14 * s,
          [1, 0.1, 0.1, 1] if glowing_nose else DARK, glow=1 if glowing_nose else 0)
    m.add("Sphere", [x, y + 0.95 * s, z - 0.85 * s], 0.2 * s, light)
    for side in (-1, 1):
        m.add("Sphere", [x + side * 0.14 * s, y + 1.8 * s, z + 0.98 * s], 0.07 * s, DARK)
        m.add("Cylinder", [x + side * 0.16 * s, y + 2.05 * s, z + 0.75 * s], [0.06 * s, 0.45 * s, 0.06 * s],
              light, [0, 0, side * -25])
        m.add("Cylinder", [x + side * 0.3 * s, y + 2.25 * s, z + 0.8 * s], [0.05 * s, 0.3 * s, 0.05 * s],
              light, [0, 0, side * -70])


def snowman(m, hat):
    m.add("Sphere", [0, 0.0, 0], 1.3, SNOW)
    m.add("Sphere", [0, 0.95, 0], 0.95, SNOW)
    m.add("Sphere", [0, 1.7, 0], 0.7, SNOW)
    for dy in (0.75, 1.0, 1.2):
        m.add("Sphere", [0, dy, 0.45], 0.1, DARK)
    for side in (-1, 1):
        m.add("Sphere", [side * 0.13, 1.8, 0.3], 0.09, DARK)
        m.add("Cylinder", [side * 0.7, 1.1, 0], [0.07, 0.9, 0.07], BROWN, [0, 0, side * 60])
    m.add("Cone", [0, 1.7, 0.45], [0.12, 0.35, 0.12], [1, 0.5, 0.1, 1], [90, 0, 0])
    m.add("Torus", [0, 1.4, 0], [0.75, 0.5, 0.75], RED, pattern="Stripes", color2=WHITE)
    if hat == "top":
        m.add("Cylinder", [0, 2.05, 0], [0.8, 0.05, 0.8], DARK)
        m.add("Cylinder", [0, 2.3, 0], [0.5, 0.5, 0.5], DARK)
        m.add("Cylinder", [0, 2.12, 0], [0.52, 0.1, 0.52], RED)
    else:  # an elf's hat
        m.add("Cone", [0, 2.3, 0], [0.6, 0.9, 0.6], [0.1, 0.6, 0.2, 1], [0, 0, 15])
        m.add("Sphere", [-0.12, 2.72, 0], 0.16, GOLD, glow=0.6)


def gift(m, color, ribbon, size=0.9):
    s = size
    y = -0.5 + s / 2
    m.add("Box", [0, y, 0], s, color)
    m.add("Box", [0, y, 0], [s * 1.02, s * 1.02, s * 0.18], ribbon)
    m.add("Box", [0, y, 0], [s * 0.18, s * 1.02, s * 1.02], ribbon)
    for side in (-1, 1):
        m.add("Torus", [side * s * 0.15, y + s * 0.58, 0], [s * 0.4, s * 0.5, s * 0.4], ribbon, [90, side * 35, 0])
    m.add("Sphere", [0, y + s * 0.55, 0], s * 0.14, ribbon)


def price_tag(m, text, y):
    """A tag large enough to read from the park's camera, its price in dark red on cream."""
    y += 0.25
    m.add("Cylinder", [0.55, y - 0.5, -0.3], [0.05, 1.0, 0.05], DARK)
    m.add("Box", [0.55, y, -0.3], [1.3, 0.68, 0.05], [1, 0.97, 0.88, 1], label=text,
          labelColor=[0.6, 0.05, 0.05, 1])


CHILDREN = {
    # coat colour from the scene; hat, hair and scarf by child
    1: {"hair": [0.45, 0.25, 0.1, 1], "hat": "santa", "scarf": [WHITE, [0.2, 0.6, 0.25, 1]]},
    2: {"hair": [0.95, 0.8, 0.3, 1], "hat": "beanie", "scarf": [[1, 0.85, 0.2, 1], [0.15, 0.45, 0.85, 1]]},
    3: {"hair": [0.1, 0.08, 0.06, 1], "hat": "elf", "scarf": [RED, WHITE]},
    4: {"hair": [0.85, 0.4, 0.15, 1], "hat": "earmuffs", "scarf": [[1, 0.5, 0.8, 1], WHITE]},
}


def child_body(m, coat, scarf):
    """Feet at -0.5, the coat up to 0.75, a scarf round the neck below the head (at 1.2)."""
    for side in (-1, 1):
        m.add("Capsule", [side * 0.15, -0.22, 0], [0.45, 0.6, 0.45], [0.15, 0.15, 0.3, 1])
        m.add("Capsule", [side * 0.15, -0.45, 0.06], [0.5, 0.25, 0.7], DARK, [90, 0, 0])
        m.add("Capsule", [side * 0.42, 0.4, 0], [0.38, 0.7, 0.38], coat, [0, 0, side * 20])
        m.add("Sphere", [side * 0.52, 0.08, 0], 0.18, SKIN)
    m.add("Cone", [0, 0.3, 0], [0.85, 0.9, 0.7], coat)
    m.add("Capsule", [0, 0.45, 0], [1.25, 0.75, 1.0], coat)
    for dy in (0.55, 0.35, 0.15):
        m.add("Sphere", [0, dy, 0.33], 0.08, WHITE)
    m.add("Torus", [0, 0.8, 0], [0.62, 0.7, 0.62], scarf[0], pattern="Stripes", color2=scarf[1])
    m.add("Box", [0.15, 0.55, 0.28], [0.14, 0.4, 0.06], scarf[0], pattern="Rings", color2=scarf[1])


def child_head(m, skin, hair, hat):
    """The face looks along +z: eyes, rosy cheeks, a smile, hair and a hat."""
    m.add("Sphere", [0, 0, 0], 0.84, skin)
    m.add("Sphere", [0, 0.06, -0.06], [0.88, 0.84, 0.84], hair)  # hair over the back
    for side in (-1, 1):
        m.add("Sphere", [side * 0.14, 0.05, 0.37], 0.1, DARK)
        m.add("Sphere", [side * 0.16, 0.08, 0.405], 0.035, WHITE)
        m.add("Sphere", [side * 0.25, -0.08, 0.31], 0.12, [1, 0.55, 0.55, 1])
    m.add("Torus", [0, -0.14, 0.36], [0.22, 0.35, 0.1], [0.75, 0.15, 0.2, 1], [80, 0, 0])
    m.add("Sphere", [0, -0.03, 0.41], 0.08, [0.95, 0.6, 0.5, 1])
    if hat == "santa":
        m.add("Torus", [0, 0.3, 0], [0.9, 0.5, 0.9], WHITE)
        m.add("Cone", [0, 0.58, -0.05], [0.7, 0.6, 0.7], RED, [-20, 0, 0])
        m.add("Sphere", [0, 0.85, -0.18], 0.17, WHITE)
    elif hat == "beanie":
        m.add("Sphere", [0, 0.22, -0.03], [0.9, 0.65, 0.9], [0.15, 0.45, 0.85, 1], pattern="Rings",
              color2=WHITE)
        m.add("Sphere", [0, 0.56, -0.03], 0.25, WHITE)
    elif hat == "elf":
        m.add("Cylinder", [0, 0.32, 0], [0.86, 0.12, 0.86], RED)
        m.add("Cone", [0.05, 0.7, -0.05], [0.75, 0.8, 0.75], [0.1, 0.6, 0.2, 1], [0, 0, -25])
        m.add("Sphere", [0.38, 1.02, -0.05], 0.14, GOLD, glow=0.5)
    else:  # earmuffs and two plaits
        # The band over the top of the head from ear to ear, upright across it, clear of the face.
        m.add("Torus", [0, 0.12, 0], [0.95, 0.3, 0.95], [1, 0.5, 0.8, 1], [90, 0, 0])
        for side in (-1, 1):
            m.add("Sphere", [side * 0.42, 0.0, 0], 0.26, [1, 0.5, 0.8, 1])
            m.add("Capsule", [side * 0.3, -0.35, -0.15], [0.35, 0.6, 0.35], hair)


def gorilla(m):
    fur, face = [0.18, 0.14, 0.12, 1], [0.4, 0.32, 0.28, 1]
    m.add("Sphere", [0, 0.1, 0], [1.6, 1.9, 1.3], fur)
    m.add("Sphere", [0, 0.1, 0.4], [0.9, 1.1, 0.6], face)
    for side in (-1, 1):
        m.add("Capsule", [side * 0.95, -0.1, 0.1], [0.6, 1.9, 0.6], fur, [0, 0, side * 12])
        m.add("Sphere", [side * 1.05, -1.0, 0.2], 0.45, face)
        m.add("Capsule", [side * 0.45, -1.0, 0], [0.7, 1.0, 0.7], fur)


def gorilla_head(m):
    fur, face = [0.18, 0.14, 0.12, 1], [0.4, 0.32, 0.28, 1]
    m.add("Sphere", [0, 0, 0], 1.0, fur)
    m.add("Sphere", [0, -0.15, 0.32], [0.7, 0.5, 0.5], face)
    m.add("Box", [0, 0.2, 0.38], [0.7, 0.12, 0.2], fur)
    for side in (-1, 1):
        m.add("Sphere", [side * 0.18, 0.08, 0.42], 0.12, WHITE)
        m.add("Sphere", [side * 0.18, 0.08, 0.48], 0.06, DARK)
        m.add("Sphere", [side * 0.5, 0.05, 0], 0.22, face)
        m.add("Sphere", [side * 0.08, -0.12, 0.56], 0.06, DARK)


def santa_sleigh(m):
    """The sleigh for the Santa ride (its front along +z), Santa in it, two reindeer ahead."""
    m.add("Box", [0, 0, 0], [2.0, 0.8, 2.6], RED)
    m.add("Box", [0, 0.55, -1.05], [2.0, 1.0, 0.5], RED)
    m.add("Box", [0, 0.42, 0], [2.05, 0.1, 2.65], GOLD)
    m.add("Sphere", [0, 0.05, 1.3], [2.0, 0.8, 0.6], RED)
    for side in (-1, 1):
        m.add("Capsule", [side * 0.85, -0.65, 0], [0.25, 3.4, 0.25], GOLD, [90, 0, 0])
        m.add("Cylinder", [side * 0.85, -0.45, 0.8], [0.1, 0.4, 0.1], GOLD)
        m.add("Cylinder", [side * 0.85, -0.45, -0.8], [0.1, 0.4, 0.1], GOLD)
        m.add("Cylinder", [side * 0.4, 0.2, 2.6], [0.05, 0.05, 2.8], DARK, [90, 0, 0])
    santa(m, [0, 0.2, -0.4], 0.9, sitting=True)
    m.add("Sphere", [0.6, 0.7, -0.75], 0.9, [0.55, 0.35, 0.15, 1])
    m.add("Box", [0.2, 0.7, 0.6], 0.5, [0.2, 0.6, 0.9, 1])
    m.add("Box", [0.2, 0.7, 0.6], [0.52, 0.52, 0.1], GOLD)
    reindeer(m, [-0.6, -0.9, 3.6], 0.8)
    reindeer(m, [0.6, -0.9, 3.6], 0.8, glowing_nose=True)


def balloon(m):
    """A striped gas balloon 3 across, its basket below."""
    m.add("Sphere", [0, 0, 0], 3.0, [0.9, 0.12, 0.12, 1], pattern="Stripes", color2=[1, 0.9, 0.3, 1])
    m.add("Cone", [0, -1.6, 0], [1.8, 1.0, 1.8], [0.9, 0.12, 0.12, 1], [180, 0, 0], pattern="Stripes",
          color2=[1, 0.9, 0.3, 1])
    for dx, dz in ((-0.4, -0.4), (0.4, -0.4), (-0.4, 0.4), (0.4, 0.4)):
        m.add("Cylinder", [dx, -2.35, dz], [0.04, 0.9, 0.04], DARK)
    m.add("Box", [0, -3.05, 0], [1.0, 0.6, 1.0], [0.6, 0.4, 0.2, 1])
    m.add("Box", [0, -2.75, 0], [1.08, 0.1, 1.08], [0.4, 0.25, 0.1, 1])


def park(models):
    m = Model("ParkDecor")
    y = -1.5
    # Trees round the park and a great one at the back, lamps along the walk.
    for x, z, h in [(128, 150, 5), (192, 150, 5), (134, 172, 4.5), (186, 172, 4.5),
                    (124, 196, 6), (196, 196, 6), (160, 200, 9), (142, 204, 5), (178, 204, 5),
                    (122, 128, 4), (198, 128, 4), (140, 132, 3.5), (180, 132, 3.5)]:
        tree(m, x, y, z, h)
    for z in (150, 160, 170):
        lamp(m, 153, y, z)
        lamp(m, 167, y, z)
    # A fence of white pickets round three sides, snow heaps here and there.
    for x in range(118, 203, 3):
        m.add("Box", [x, y + 0.5, 206], [0.25, 1.0, 0.12], WHITE)
    m.add("Box", [160, y + 0.7, 206], [86, 0.12, 0.08], WHITE)
    for z in range(120, 206, 3):
        for x in (117, 203):
            m.add("Box", [x, y + 0.5, z], [0.12, 1.0, 0.25], WHITE)
    for x in (117, 203):
        m.add("Box", [x, y + 0.7, 163], [0.08, 0.12, 86], WHITE)
    for x, z, s in [(146, 140, 2.5), (175, 141, 2), (150, 190, 3), (170, 192, 2.5), (130, 160, 3),
                    (190, 162, 2.5), (158, 176, 1.5)]:
        m.add("Sphere", [x, y, z], [s, s * 0.45, s * 0.8], SNOW)
    models.append(m)

    # The attractions, behind their signs (each sign stands 1.5 above its ground, 3 in front).
    m = Model("SantaRideSign")
    # Beside the sleigh's way out, so the ride's camera sees the sleigh.
    banner(m, "Ride with Santa", 3.2, x=-6.0)
    tree(m, 3.0, -2.0, 0, 3.5)
    models.append(m)

    m = Model("BalloonSign")
    banner(m, "Gas Ballon Visit", 3.2, color=[0.15, 0.4, 0.85, 1])
    m.add("Cylinder", [0, -1.85, 6], [5, 0.3, 5], [0.6, 0.4, 0.2, 1], pattern="Rings", color2=[0.5, 0.3, 0.15, 1])
    models.append(m)

    m = Model("CircusTent")
    banner(m, "Circus Show", 8.0, color=[0.9, 0.65, 0.05, 1])
    m.add("Cylinder", [0, -0.2, 9], [9, 3.6, 9], RED, pattern="Stripes", color2=WHITE)
    m.add("Cone", [0, 3.4, 9], [10, 3.6, 10], RED, pattern="Stripes", color2=WHITE)
    m.add("Cylinder", [0, 5.8, 9], [0.12, 1.4, 0.12], DARK)
    m.add("Box", [0.45, 6.25, 9], [0.8, 0.5, 0.05], GOLD)
    m.add("Box", [0, -0.6, 4.52], [2.2, 2.8, 0.1], [0.25, 0.05, 0.05, 1])
    models.append(m)

    m = Model("GrandStage")
    banner(m, "Grand Show", 8.0, color=[0.55, 0.15, 0.7, 1])
    m.add("Box", [0, -1.5, 9], [11, 1.0, 6], [0.55, 0.35, 0.2, 1])
    m.add("Box", [0, 2.0, 11.8], [11, 6, 0.4], [0.55, 0.08, 0.12, 1], pattern="Stripes",
          color2=[0.4, 0.05, 0.08, 1])
    m.add("Box", [0, 5.2, 11.8], [11.6, 0.5, 0.6], GOLD)
    m.add("Sphere", [0, 6.2, 11.8], 1.2, GOLD, glow=1)
    for i in range(9):
        m.add("Sphere", [-5 + i * 1.25, 4.7, 11.4], 0.3, LIGHTS[i % len(LIGHTS)], glow=1)
    for side in (-1, 1):
        m.add("Cylinder", [side * 5.6, 2.0, 11.8], [0.5, 6.5, 0.5], GOLD)
    models.append(m)

    models.append(Model("SantaSleigh"))
    santa_sleigh(models[-1])
    models.append(Model("GasBalloon"))
    balloon(models[-1])
    m = Model("ParkReindeer")
    reindeer(m, [0, -0.5, 0], 1.0, glowing_nose=True)
    models.append(m)
    for name, hat in (("ElfSnowman", "elf"), ("TopHatSnowman", "top")):
        m = Model(name)
        snowman(m, hat)
        models.append(m)
    models.append(Model("GorillaBody"))
    gorilla(models[-1])
    models.append(Model("GorillaHead"))
    gorilla_head(models[-1])
    m = Model("SmallSanta")
    santa(m, [0, -0.35, 0], 0.55)
    price_tag(m, "25$", 0.55)
    models.append(m)


GIFTS = {  # object: the price on its tag and its ribbon
    "Candy Cane": ("1$", WHITE),
    "Teddy Bear": ("5$", GOLD),
    "GiftBox": ("10$", RED),
    "Snow Globe": ("15$", [0.2, 0.4, 0.9, 1]),
    "Toy Train": ("20$", GOLD),
}


def gifts(models, colors):
    for name, (price, ribbon) in GIFTS.items():
        m = Model("Gift" + name.replace(" ", ""))
        gift(m, colors[name], ribbon)
        price_tag(m, price, 0.55)
        models.append(m)


def children(models, coats, skins):
    for n, c in CHILDREN.items():
        m = Model(f"Child{n}Body")
        child_body(m, coats[n], c["scarf"])
        models.append(m)
        m = Model(f"Child{n}Head")
        child_head(m, skins[n], c["hair"], c["hat"])
        models.append(m)
        # The menu shows the children facing its camera.
        models.append(Model(f"Child{n}BodyFacing", [0, 180, 0]).use(f"Child{n}Body", [0, 0, 0]))
        models.append(Model(f"Child{n}HeadFacing", [0, 180, 0]).use(f"Child{n}Head", [0, 0, 0]))
