"""The game's look: the sky, the water, shadows, the diver's body, rocks and crystals, the island's
shore and lift tower. The gameplay modules write what plays; dress() then goes over the written
levels and the map scene and gives them their art, so gameplay content keeps its own shape."""
import json
import os
import random
import struct
import zlib

from .common import LIFT_Z, ROOT, asset, center_rect, image, mesh, obj, rect, ref, text, write

# The sky over the island and the light under water.
SKY = {"sky": True, "skyZenith": "#2E6FD0", "skyHorizon": "#BFE3F2", "sunColor": "#FFF2CC",
       "sunSize": 0.9990, "rimStrength": 0.35, "rimColor": "#8CD4FF", "waveHeight": 0.12}

# Rock shades per level, picked per object, so a floor never shows one flat colour.
ROCK_SHADES = {1: ["#8C7B6B", "#9A8A74", "#7A6E66", "#A3927E", "#6F665E"],
               2: ["#5D6A78", "#6E6A80", "#4F5C6B", "#7A7F8C", "#5A5668"]}
ROCK_SHAPES = ["Rock", "RockTall", "RockSlab"]
CRYSTAL_SHADES = ["#7FE0E8", "#8FF0D8", "#A8D8FF"]
SUIT, SKIN, GLASS, TANK, FIN = "#F28C28", "#FFD9B3", "#2B3A4A", "#E8C547", "#2F6DB5"


def load(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        return json.load(f)


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


def renderers(o):
    for node in walk(o):
        for c in node.get("components", []):
            if c.get("$type") == "sq.MeshRenderer":
                yield c


def find(o, name):
    return next((n for n in walk(o) if n.get("name") == name), None)


# ---------------------------------------------------------------- the sea

def dress_mining_objects(level, doc):
    # Shapes and shades go round in turn, so even a floor with few rocks shows several.
    seen = {"Rock": 0, "Crystal": 0}
    for node in walk(doc):
        name = node.get("name", "")
        kind = name.rstrip("0123456789")
        if kind not in ("Rock", "Crystal") or name == kind:
            continue
        k = seen[kind]
        seen[kind] += 1
        shape = ROCK_SHAPES[k % len(ROCK_SHAPES)]
        shades = ROCK_SHADES[level] if kind == "Rock" else CRYSTAL_SHADES
        shade = shades[(k * 2 + level) % len(shades)]
        for r in renderers(node):
            if kind == "Rock" and r["mesh"] == "Rock":
                r.update({"mesh": shape, "color": shade})
            elif kind == "Crystal" and r["mesh"] == "Sphere":
                r.update({"mesh": "Crystal", "color": shade, "shading": "Emissive"})


def sea_floor_life(level, doc):
    """Plants and stones along the sea floor's top, and the surface seen from below."""
    floor = find(doc, "SeaFloor")
    geometry = find(doc, "Geometry")
    if not floor or not geometry:
        return
    x0, y0, z0 = floor["transform"]["localPosition"]
    top = y0 + 0.5
    rng = random.Random(level * 104729)
    shades = ROCK_SHADES[level]
    life = []
    for i in range(9):
        x = x0 - 19 + i * 4.6 + rng.uniform(-1, 1)
        life.append(mesh(rng.choice(ROCK_SHAPES), rng.choice(shades), (x, top, z0 + 1.4),
                         (1.4, 1.0 + rng.uniform(0, 0.6), 1.2), euler=(0, rng.uniform(0, 360), 0)))
        life.append(mesh("Coral", "#3FA86B" if i % 2 else "#E8607A", (x + 2.2, top, z0 + 1.1),
                         (0.9, 1.2 + rng.uniform(0, 0.8), 0.9)))
    life.append(mesh("Plane", "#4FB3D9A0", (x0, -3.05, LIFT_Z), (6, 1, 1.4)))
    life[-1]["components"][0]["shading"] = "Water"
    geometry["children"] += life


FISH_ANIMATOR = "Animators/Fish"


def fish_animator():
    write(FISH_ANIMATOR + ".json", {
        "$type": "sq.AnimatorController", "clips": [{"name": "FishSwim", "length": 1, "loop": True}],
        "layers": [{"name": "Base", "defaultState": "Swim", "states": [{"name": "Swim", "clip": "FishSwim"}]}]})


def dress_fish(doc):
    """Each fish: a faceted body and a tail that wags while it swims, the pair out of step."""
    k = 0
    for node in walk(doc):
        if not (node.get("name", "").startswith("Fish") and node.get("children")):
            continue
        anim = "fishAnim%d" % k
        node["components"].append({"$type": "sq.Animator", "id": anim, "controller": asset(FISH_ANIMATOR)})
        for child in node["children"]:
            for r in renderers(child):
                if r["mesh"] == "Capsule":
                    r["mesh"] = "Fish"
                    child["transform"]["localScale"] = [1.5, 1.5, 1.5]
                    child.setdefault("children", []).append(obj("Tail", (0, 0, -0.28), comps=[
                        {"$type": "sq.PartSwing", "animator": ref(anim), "axis": [0, 1, 0], "phase": 0.3 * k,
                         "poses": [{"state": "Swim", "degrees": 28, "speed": 2.2, "offset": 0}]}], children=[
                        mesh("FishTail", r["color"])]))
        k += 1


def crab_legs(doc):
    """Three legs a side that scuttle while the crab moves and tuck in when it hides."""
    crab = find(doc, "Crab")
    core = find(crab, "Core") if crab else None
    if not core:
        return
    poses = [{"state": "Move", "degrees": 25, "speed": 3, "offset": 0},
             {"state": "Idle", "degrees": 4, "speed": 0.6, "offset": 0},
             {"state": "Hide", "degrees": 0, "speed": 1, "offset": 35}]
    for side in (-1, 1):
        for i, z in enumerate((-0.2, 0.0, 0.2)):
            core["children"].append(obj("Leg", (0.38 * side, -0.05, z), comps=[
                {"$type": "sq.PartSwing", "animator": ref("crabAnim"), "axis": [0, 0, side],
                 "phase": 0.5 * ((i + (side > 0)) % 2), "poses": poses}], children=[
                mesh("Box", "#C94A2E", (0.18 * side, -0.12, 0), (0.4, 0.06, 0.06), euler=(0, 0, -35 * side))]))


def drifting_dust(doc, floors):
    """Motes drifting in the light on every floor: the water reads as water, not air."""
    life = find(doc, "Life")
    for k in range(1, floors + 1):
        life["children"].append(obj("Dust%d" % k, (0, -10 * k + 2, LIFT_Z - 0.5), [
            {"$type": "sq.ParticleSystem", "looping": True, "startLifetime": 7, "startSpeed": 0.15,
             "startSize": 0.07, "endSize": 0.1, "startColor": "#DFF4FF90", "endColor": "#DFF4FF00",
             "gravityModifier": -0.01, "emissionRate": 5, "maxParticles": 40, "shape": 0, "shapeRadius": 14}]))


# ---------------------------------------------------------------- the island

def shore_and_tower(doc, level):
    ground = find(doc, "Ground")
    gx, gy, gz = ground["transform"]["localPosition"]
    rng = random.Random(level * 31)
    shades = ROCK_SHADES[level]
    for r in renderers(doc):
        if r["mesh"] == "Plane":
            r.update({"shading": "Water", "color": r["color"][:7] + "E0"})
    water = next(n for n in walk(doc) if any(c.get("mesh") == "Plane" for c in n.get("components", [])))
    water["transform"]["localPosition"] = [gx, -0.25, gz]
    water["transform"]["localScale"] = [30, 1, 30]
    shore = []
    # Rocks at the waterline around the island's edge (its ground is 24 by 20).
    for i in range(14):
        side = i % 4
        t = rng.uniform(-0.45, 0.45)
        x, z = {0: (gx + t * 24, gz - 10.3), 1: (gx + 12.3, gz + t * 20),
                2: (gx - 12.3, gz + t * 20), 3: (gx + t * 24, gz + 10.3)}[side]
        if side == 3 and abs(x - gx) < 4:
            continue  # keep the lift's side open
        s = rng.uniform(1.0, 2.0)
        shore.append(mesh(rng.choice(ROCK_SHAPES), rng.choice(shades), (x, -0.6, z), (s, s * 0.9, s),
                          euler=(0, rng.uniform(0, 360), 0)))
    # Palms stand along the island's sides, clear of the camera's view of the lift.
    palms = [n for n in walk(doc) if n.get("name") == "PalmTreeView"]
    for i, node in enumerate(palms):
        side = -1 if i % 2 == 0 else 1
        node["transform"]["localPosition"] = [gx + side * 9.8, 0, gz - 6 + 5 * (i // 2)]
        node["transform"]["localScale"] = [1.2, 1.3, 1.2]
        node["components"].append({"$type": "sq.BlobShadow", "radius": 1.6, "opacity": 0.35})
    # The lift tower: four posts over the shaft with a beam and a sign.
    lx = gx
    posts = [mesh("Box", "#7C8A94", (dx, 2.0, dz), (0.2, 4.0, 0.2)) for dx in (-1.4, 1.4) for dz in (-1.4, 1.4)]
    tower = obj("LiftTower", (lx, 0, LIFT_Z), children=posts + [
        mesh("Box", "#5B6770", (0, 4.1, 0), (3.2, 0.3, 3.2)),
        mesh("Box", "#E8C547", (0, 4.6, -1.45), (2.2, 0.6, 0.1)),
        obj("Sign", (0, 4.6, -1.52), [{"$type": "sq.TextMesh", "text": "LIFT", "color": "#2B3A4A",
                                       "characterSize": 0.45, "fontSize": 64, "anchor": "MiddleCenter"}])])
    doc["children"] += shore + [tower]


def labels_on_screen(node):
    """Price and place labels (world texts and price tags) stay whole on screen."""
    for n in walk(node):
        comps = n.get("components", [])
        types = {c.get("$type") for c in comps}
        is_label = n.get("name") in ("Label", "Price") and "sq.TextMesh" in types
        is_tag = n.get("name") == "PriceTag" and "sq.Canvas" in types
        if (is_label or is_tag) and "sq.KeepOnScreen" not in types:
            comps.append({"$type": "sq.KeepOnScreen", "margin": 12})
        if is_label:
            text_mesh = next(c for c in comps if c.get("$type") == "sq.TextMesh")
            text_mesh.update({"outline": True, "bold": True,
                              "characterSize": max(text_mesh.get("characterSize", 0.3), 0.4)})


# ---------------------------------------------------------------- the diver

def swing(poses, phase=0.0, axis=(1, 0, 0), layer=0):
    return {"$type": "sq.PartSwing", "animator": ref("diverAnim"), "layer": layer, "axis": list(axis),
            "phase": phase, "poses": [{"state": s, "degrees": d, "speed": v, "offset": o} for s, d, v, o in poses]}


ARM_POSES = [("Idle", 4, 0.4, 0), ("Run", 35, 1.5, 0), ("SwimIdle", 12, 0.5, -20), ("SwimRun", 30, 0.9, -40),
             ("Sinking", 40, 2.5, -120)]
LEG_POSES = [("Idle", 2, 0.4, 0), ("Run", 32, 1.5, 0), ("SwimIdle", 10, 0.8, 10), ("SwimRun", 22, 2.0, 15),
             ("Sinking", 15, 2.5, 0)]
MINE_POSES = [("Swing", 55, 1.7, -50), ("Drill", 6, 6, -70)]


def diver_body():
    def arm(side):
        x = 0.42 * side
        fore = obj("Forearm", (0, -0.3, 0), comps=[swing(MINE_POSES, layer=1)] if side > 0 else None, children=[
            mesh("Capsule", SUIT, (0, -0.2, 0), (0.17, 0.2, 0.17)),
            mesh("Sphere", SKIN, (0, -0.45, 0), (0.16, 0.16, 0.16))])
        return obj("Arm" + ("R" if side > 0 else "L"), (x, 1.42, 0),
                   comps=[swing(ARM_POSES, 0.5 if side > 0 else 0.0)], children=[
                       mesh("Capsule", SUIT, (0, -0.16, 0), (0.2, 0.18, 0.2)), fore])

    def leg(side):
        return obj("Leg" + ("R" if side > 0 else "L"), (0.17 * side, 0.78, 0),
                   comps=[swing(LEG_POSES, 0.0 if side > 0 else 0.5)], children=[
                       mesh("Capsule", "#2B3A4A", (0, -0.36, 0), (0.24, 0.36, 0.24)),
                       mesh("Box", FIN, (0, -0.74, 0.22), (0.22, 0.05, 0.55))])
    return [
        mesh("Capsule", SUIT, (0, 1.12, 0), (0.62, 0.42, 0.48)),
        mesh("Box", "#2B3A4A", (0, 0.86, 0), (0.6, 0.12, 0.46)),
        mesh("Sphere", SKIN, (0, 1.72, 0.02), (0.42, 0.44, 0.42)),
        mesh("Box", GLASS, (0, 1.76, 0.2), (0.34, 0.16, 0.08)),
        mesh("Box", "#8CD4FF", (0, 1.78, 0.245), (0.26, 0.08, 0.02)),
        mesh("Cylinder", TANK, (0, 1.2, -0.34), (0.28, 0.3, 0.28)),
        mesh("Cylinder", "#9AA4AD", (0, 1.55, -0.34), (0.08, 0.06, 0.08)),
        arm(1), arm(-1), leg(1), leg(-1)]


# The island framing for a phone held upright: further back, higher and a little right, so the
# shop, the exchanger, the lift, the purchase points and the lighthouse all fit its width.
NARROW_FRAMING = {"_runAspect": 16 / 9, "_narrowRunAspect": 9 / 16,
                  "_narrowRunOffset": [1.2, 15, -28], "_narrowRunRotation": [24, 0, 0]}


def dress_map(doc):
    for o in doc["objects"]:
        for c in o.get("components", []):
            if c.get("$type") == "sq.SceneRenderSettings":
                c.update(SKY)
            if c.get("$type") == "Game.Scripts.Player.CameraFollow":
                c.update(NARROW_FRAMING)
    # The cabin's floor display: an amber number on a dark glowing panel above the door.
    lift = next(o for o in doc["objects"] if o.get("name") == "Lift")
    number = find(lift, "Number")
    number["components"][0]["color"] = "#FFC94A"
    x, y, z = number["transform"]["localPosition"]
    lift["children"] += [mesh("Box", "#3A4A58", (x, y, z + 0.12), (1.1, 0.8, 0.1)),
                         mesh("Box", "#10202E", (x, y, z + 0.06), (0.9, 0.62, 0.04))]
    lift["children"][-1]["components"][0]["shading"] = "Emissive"
    body = next(o for o in doc["objects"] if o.get("name") == "Diver")
    body["components"].append({"$type": "sq.BlobShadow", "radius": 0.7, "opacity": 0.5, "maxDistance": 14})
    model = find(body, "Model")
    # The plain capsule and ball give way to the body; named parts (equipment views) stay.
    keep = [c for c in model["children"] if c["name"] not in ("CapsuleView", "SphereView") or "id" in c]
    model["children"] = diver_body() + keep


def dress_lift_window(floor_label):
    """A floor display on top of the lift window, and the disabled direction says why."""
    doc = load("Windows/LiftWindow.json")
    doc["components"][0]["sizeDelta"] = {"x": 220, "y": 380}
    doc["components"][1].update({"_floorText": ref("liftWindowFloor"), "_floorPrefix": floor_label})
    display = obj("FloorDisplay", comps=[center_rect((0, 150), (196, 56)), image("#10202EFF", False)], children=[
        obj("Text", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                           text("", 30, "#FFC94A", oid="liftWindowFloor")])])
    doc["children"].insert(1, display)
    for name, label in (("UpBlackout", "AT THE TOP"), ("DownBlackout", "NO DEEPER FLOOR")):
        node = find(doc, name)
        node.setdefault("children", []).append(obj("Why", comps=[
            rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-12, 0)), text(label, 20, "#9FB3C2")]))
    write("Windows/LiftWindow.json", doc)


# ---------------------------------------------------------------- panels

def write_png(rel, size, rgba_at):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in rgba_at(x, y)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def rounded(x, y, size=42, radius=13):
    """A white plate with round corners and a soft edge; the slicing keeps the corners round."""
    cx = min(max(x + 0.5, radius), size - radius)
    cy = min(max(y + 0.5, radius), size - radius)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    a = max(0.0, min(1.0, radius - d + 0.5))
    return (255, 255, 255, int(a * 255))


PLATE = "Sprites/Plate"
ICON_AIR = "Sprites/IconAir"
ICON_FLOOR = "Sprites/IconFloor"


def supersampled(shape, size, n=4):
    """A pixel function from a shape(u, v) -> (r, g, b, a) or None over the unit square, with
    n x n samples a pixel for smooth edges."""
    def pixel(x, y):
        acc, hits = [0.0, 0.0, 0.0], 0
        for j in range(n):
            for i in range(n):
                c = shape((x + (i + 0.5) / n) / size, (y + (j + 0.5) / n) / size)
                if c:
                    hits += 1
                    for k in range(3):
                        acc[k] += c[k]
        if not hits:
            return (0, 0, 0, 0)
        return tuple(int(a / hits) for a in acc) + (int(255 * hits / (n * n)),)
    return pixel


def in_round_rect(u, v, x0, y0, x1, y1, r):
    cx, cy = min(max(u, x0 + r), x1 - r), min(max(v, y0 + r), y1 - r)
    return x0 <= u <= x1 and y0 <= v <= y1 and (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def air_tank(u, v):
    """An upright yellow tank with a dark outline, a shine down its left side and a valve."""
    if in_round_rect(u, v, 0.42, 0.04, 0.58, 0.2, 0.03):
        return (154, 164, 173) if in_round_rect(u, v, 0.45, 0.07, 0.55, 0.2, 0.02) else (60, 70, 80)
    if in_round_rect(u, v, 0.26, 0.16, 0.74, 0.96, 0.2):
        if not in_round_rect(u, v, 0.3, 0.2, 0.7, 0.92, 0.17):
            return (43, 58, 74)
        if 0.36 <= u <= 0.43 and 0.3 <= v <= 0.8:
            return (255, 244, 190)
        if 0.6 <= v <= 0.66:
            return (43, 58, 74)
        shade = 1.0 - 0.35 * max(0.0, u - 0.45) / 0.25
        return (int(232 * shade), int(197 * shade), int(71 * shade))
    return None


def floor_mark(u, v):
    """A lift cabin in its shaft with a floor line and an amber arrow pointing down."""
    if in_round_rect(u, v, 0.1, 0.06, 0.9, 0.94, 0.1):
        if not in_round_rect(u, v, 0.17, 0.13, 0.83, 0.87, 0.06):
            return (201, 211, 218)
        if 0.66 <= v <= 0.72:
            return (143, 163, 176)
        if 0.42 <= u <= 0.58 and 0.2 <= v <= 0.46:
            return (255, 201, 74)
        if v >= 0.44 and v <= 0.62 and abs(u - 0.5) <= (0.62 - v) * 1.1:
            return (255, 201, 74)
        return (16, 32, 46)
    return None


# Shadows cost fill on a software rasterizer: the tall depth scale is a gauge, not a panel.
NO_SHADOW = ("DepthScale",)


def plate_shadows(node):
    """Round plates and buttons cast a shadow down and to the right, drawn with the plate's own
    sprite so it shares the plate's batch, and hollow (its middle lies under the plate)."""
    for n in walk(node):
        comps = n.get("components", [])
        if n.get("name") in NO_SHADOW:
            continue
        if any(c.get("$type") == "sq.Image" and c.get("sprite") == PLATE for c in comps) and \
                not any(c.get("$type") == "sq.Shadow" for c in comps):
            comps.append({"$type": "sq.Shadow", "effectColor": "#00000070", "effectDistance": {"x": 3, "y": -5},
                          "spread": 1})


def round_plates(node):
    """Dark HUD and window plates and the buttons get round corners and a shadow."""
    for n in walk(node):
        for c in n.get("components", []):
            if c.get("$type") != "sq.Image" or c.get("sprite"):
                continue
            colour = c.get("color", "")
            plate = colour.upper().startswith(("#0B1E2D", "#10202E"))
            is_button = any(k.get("$type") == "sq.Button" for k in n.get("components", []))
            if plate or is_button:
                c.update({"sprite": PLATE, "type": 1})
    plate_shadows(node)


def clear_of_service_buttons(hud):
    """The music and sound switches and the tutorial's message (its close button) sit high enough
    to clear the settings and pause buttons of the service canvas, which scales on its own: on a
    phone held upright the HUD shrinks more."""
    for name in ("MusicToggle", "SoundToggle"):
        find(hud, name)["components"][0]["anchoredPosition"]["y"] = 140
    # The depth scale above them ends higher, so the raised switches stay clear of it in a dive.
    find(hud, "DepthScale")["components"][0]["anchorMin"]["y"] = 0.3
    # The message keeps its place near the bottom of a wide screen (clear of the windows above
    # it) and rides up over the bottom row on a tall one: part of its anchor follows the height.
    message = find(hud, "TutorialWindow")["components"][0]
    message["anchorMin"]["y"] = message["anchorMax"]["y"] = 0.175
    message["anchoredPosition"]["y"] = 24 - 0.175 * 720


def hud_icons(hud):
    """An air tank inside the air bar's left end and a lift mark beside the floor it is on."""
    bar = find(hud, "AirBar")
    bar["children"].append(obj("TankIcon", comps=[
        rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (26, 26)),
        {"$type": "sq.Image", "sprite": ICON_AIR, "color": "#FFFFFF", "raycastTarget": False}]))
    depth = find(hud, "Depth")
    back = find(depth, "Back")
    at = depth["children"].index(back) + 1
    depth["children"].insert(at, obj("FloorIcon", comps=[
        rect((1, 1), (1, 1), (0, 1), (-208, -26), (36, 36)),
        {"$type": "sq.Image", "sprite": ICON_FLOOR, "color": "#FFFFFF", "raycastTarget": False}]))


def dress(floor_label):
    """floor_label: how the game writes a floor ("Floor "), for the lift window's display."""
    dress_lift_window(floor_label)
    fish_animator()
    for level in (1, 2):
        sea = load("Levels/Level%dSea.json" % level)
        dress_mining_objects(level, sea)
        sea_floor_life(level, sea)
        dress_fish(sea)
        crab_legs(sea)
        labels_on_screen(find(sea, "BuyFloorPoints"))
        drifting_dust(sea, sum(1 for n in walk(sea) if n.get("name", "").startswith("Stop")) - 1)
        write("Levels/Level%dSea.json" % level, sea)
        island = load("Levels/Level%dIsland.json" % level)
        shore_and_tower(island, level)
        labels_on_screen(island)
        write("Levels/Level%dIsland.json" % level, island)
    write_png(PLATE + ".png", 42, rounded)
    write_png(ICON_AIR + ".png", 64, supersampled(air_tank, 64))
    write_png(ICON_FLOOR + ".png", 64, supersampled(floor_mark, 64))
    for rel in ("Windows/LiftWindow.json", "Windows/BuyLiftFloorWindow.json"):
        doc = load(rel)
        round_plates(doc)
        write(rel, doc)
    scene = load("Scenes/Map.json")
    dress_map(scene)
    for o in scene["objects"]:
        if o.get("name") == "NextIslandPoint":
            labels_on_screen(o)
    for o in scene["objects"]:
        if o.get("name") == "HUD":
            round_plates(o)
            hud_icons(o)
            clear_of_service_buttons(o)
    write("Scenes/Map.json", scene)
