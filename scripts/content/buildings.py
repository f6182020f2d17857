"""Buildings on the islands and the upgrade shop: construction places with their stages, the
shop's three pads with their floating windows, the shopkeeper and its win effect, the diver's
upgrade equipment, and the tuning of both (prices, stages)."""
from content import gameplay
from content.common import (asset, button, center_rect, image, item, mesh, obj, rect, ref, text, tpl,
                            write)

# Per island: (shop price, lighthouse price). A first session earns about 3 500 money in 15
# minutes of play, of which the first floors take about 600: the shop and two upgrade levels
# (80 to 120 each) fit well inside, the lighthouse is the next goal.
PRICES = {"Level1": (300, 900), "Level2": (1500, 4000)}

# The curves of the shared spending ramp: 1 item per 0.25 s at first, up to 12 items per
# 0.04 s after 3 s on a place.
RAMP = {"count": [(0, 1), (3, 12)], "delay": [(0, 0.25), (3, 0.04)]}

# Per upgrade kind: (file, type, value field, description, icon, [(price, new value), ...]); the
# first value is above the diver's start (30 s of air, swim speed 5, pickaxe damage 2).
UPGRADES = [
    ("PlayerAirCapacity", "Game.Scripts.Upgrades.PlayerAirCapacityUpgradeAsset", "NewCapacity", "Air tank",
     "More air for deeper dives", "Sprites/UpgradeAir", [(100, 40), (300, 55), (800, 75), (2000, 100)]),
    ("PlayerSwimSpeed", "Game.Scripts.Upgrades.PlayerSwimSpeedUpgradeAsset", "NewSpeed", "Flippers",
     "Swim faster", "Sprites/UpgradeSpeed", [(80, 5.75), (250, 6.5), (700, 7.5)]),
    ("PlayerMiningDamage", "Game.Scripts.Upgrades.PlayerMiningDamageUpgradeAsset", "NewDamage", "Pickaxe",
     "Break rocks with fewer hits", "Sprites/UpgradeDamage", [(120, 3), (400, 4), (1000, 6), (2500, 9)]),
]

# Looks the diver wears per upgrade level: (required level, colour).
FLIPPER_LOOKS = [(1, "#2FA36B"), (3, "#1E88E5")]
TANK_LOOKS = [(1, "#26C6DA", 1.15), (3, "#FFB300", 1.3)]
DRILL_LEVEL = 3  # the pickaxe gives way to the drill at this mining-damage level


def curve(points):
    keys = []
    for i, (t, v) in enumerate(points):
        # Straight segments: each key's tangents follow its neighbours.
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        slope = (b[1] - a[1]) / (b[0] - a[0]) if b[0] != a[0] else 0
        keys.append({"time": t, "value": v, "inTangent": slope, "outTangent": slope})
    return {"keys": keys}


def ramp():
    """The scene's one spending ramp, shared by every construction place."""
    return obj("SpendResourceSpeed", comps=[
        {"$type": "Game.Scripts.Economy.SpendResourceSpeedController", "id": "spendRamp",
         "ResourceCountCurve": curve(RAMP["count"]), "DelaySpendResourcesCurve": curve(RAMP["delay"])}])


def price_tag(pid, pos):
    """A world-space price tag: the kind's icon and the amount left, facing the camera."""
    return obj("PriceTag", pos, scale=(0.01, 0.01, 0.01), comps=[
        center_rect((0, 0), (220, 70)), {"$type": "sq.Canvas", "renderMode": 2},
        {"$type": "Game.Scripts.Upgrades.Billboard"}], children=[
        obj("Back", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image("#0B1E2DD0", False)]),
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (10, 0), (50, 50)),
                           {"$type": "sq.Image", "id": pid + "Icon", "color": "#FFFFFF", "raycastTarget": False}]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (0, 0.5), (70, 0), (-80, 0)),
                             text("", 40, oid=pid + "Amount", align=3)])])


def construction_place(pid, pos, label):
    """Where the diver pays: a pad that grows while stood on, its zone and its price tag."""
    return obj("ConstructionPlace", pos, oid=pid, comps=[
        {"$type": "sq.BoxCollider", "isTrigger": True, "size": [2.2, 2, 2.2], "center": [0, 1, 0]},
        {"$type": "Game.Scripts.Economy.BuildingPlace", "_scaleUpObject": ref(pid + "Pad"),
         "_buildingPanel": {"_text": ref(pid + "Amount"), "_spriteRenderer": ref(pid + "Icon")}}], children=[
        obj("Pad", (0, 0.05, 0), oid=pid + "Pad", comps=[
            {"$type": "Game.Scripts.Mining.ScaleUpObject", "_timeScaleUp": 0.4, "_toScaleUp": [1.15, 1, 1.15]}],
            children=[mesh("Cylinder", "#FFD23F", scale=(2, 0.1, 2))]),
        obj("Label", (0, 2.6, 0), [{"$type": "sq.TextMesh", "text": label, "color": "#FFFFFF",
                                    "characterSize": 0.3, "fontSize": 48, "anchor": "MiddleCenter"}]),
        price_tag(pid, (0, 1.8, 0))])


def stages(prefix, parts):
    """Stages in order of appearance; each is one object of meshes."""
    return [obj("Stage%d" % (i + 1), oid="%sStage%d" % (prefix, i + 1), children=meshes)
            for i, meshes in enumerate(parts)]


def seller(sid):
    return obj("Seller", (0, 0, 1.2), comps=[
        {"$type": "sq.Animator", "id": sid + "Anim", "controller": asset("Animators/Seller")},
        {"$type": "Game.Scripts.Upgrades.Seller", "id": sid, "_animator": ref(sid + "Anim"),
         "_okAnimName": "Ok", "_errorAnimName": "Error"}], children=[
        mesh("Capsule", "#8E5DB0", (0, 0.8, 0), (0.7, 0.8, 0.7)),
        mesh("Sphere", "#FFD9B3", (0, 1.5, 0), (0.42, 0.42, 0.42)),
        mesh("Box", "#FFFFFF", (0, 1.1, -0.34), (0.5, 0.4, 0.05))])


def win_effect(eid):
    return obj("WinEffect", (0, 2.2, 0), euler=(-90, 0, 0), comps=[
        {"$type": "sq.ParticleSystem", "id": eid, "duration": 1, "looping": False, "playOnAwake": False,
         "startLifetime": 1.2, "startSpeed": 4, "startSize": 0.25, "startColor": "#FFD23F",
         "endColor": "#FFFFFF00", "endSize": 0.3, "emissionRate": 0, "bursts": [{"time": 0, "count": 30}],
         "gravityModifier": 0.6, "shapeAngle": 35}])


UPGRADE_PADS = [("Air", 2, "#4FC3F7", "AIR"), ("Swim", 1, "#2FA36B", "SWIM"), ("Damage", 3, "#9AA4AD", "PICK")]


def upgrade_pad(prefix, name, kind, color, label, x):
    pid = prefix + name
    return obj(name + "Pad", (x, 0, 0), comps=[
        {"$type": "Game.Scripts.Upgrades.BuyUpgradePlace", "id": pid, "_playerChecker": ref(pid + "Zone"),
         "_upgradeAssetType": kind, "_windowPoint": ref(pid + "Point"), "_scaleUpObject": ref(pid + "Scale")}],
        children=[
            obj("Zone", (0, 1, 0), [{"$type": "Game.Scripts.Player.PlayerChecker", "id": pid + "Zone"},
                                    {"$type": "sq.BoxCollider", "isTrigger": True, "size": [1.8, 2, 1.8]}]),
            obj("Pad", (0, 0.06, 0), comps=[
                {"$type": "Game.Scripts.Upgrades.ScaleUpObjectWithCurve", "id": pid + "Scale", "_timeScaleUp": 0.5,
                 "_toScaleUp": [1.2, 1, 1.2]}], children=[mesh("Cylinder", color, scale=(1.6, 0.12, 1.6))]),
            obj("Sign", (0, 0.3, -0.9), [{"$type": "sq.TextMesh", "text": label, "color": "#FFFFFF",
                                         "characterSize": 0.22, "fontSize": 48, "anchor": "MiddleCenter"}]),
            obj("WindowPoint", (0, 2.4, 0), oid=pid + "Point")])


def upgrade_shop(level, pos):
    """The shop: paid at its place in front, four stages rising, three pads in a row. It faces
    the camera, which looks along +z: the pads are on the near side."""
    price = PRICES[level][0]
    p = level + "Shop"
    parts = [
        [mesh("Box", "#A0683A", (0, 0.1, 1.4), (5.4, 0.2, 2))],
        [mesh("Box", "#C9A26B", (-2.5, 1.2, 1.4), (0.3, 2.2, 2)), mesh("Box", "#C9A26B", (2.5, 1.2, 1.4), (0.3, 2.2, 2)),
         mesh("Box", "#C9A26B", (0, 1.2, 2.3), (5.2, 2.2, 0.2))],
        [mesh("Box", "#D9534F", (0, 2.45, 1.2), (5.8, 0.3, 2.6))],
        [obj("Counter", children=[mesh("Box", "#6D4C41", (0, 0.5, 0.5), (4.6, 1, 0.5))]),
         obj("Sign", (0, 3.0, 0.2), [{"$type": "sq.TextMesh", "text": "UPGRADES", "color": "#FFD23F",
                                       "characterSize": 0.4, "fontSize": 48, "anchor": "MiddleCenter"}]),
         seller(p + "Seller")],
    ]
    # The win effect lives outside the stages so it can play whatever is shown.
    pads = [upgrade_pad(p, n, kind, c, lab, -2 + 2 * i) for i, (n, kind, c, lab) in enumerate(UPGRADE_PADS)]
    return obj("UpgradeShop", pos, comps=[
        {"$type": "Game.Scripts.Upgrades.BuyUpgradesBuilding", "_id": level + "UpgradeShop",
         "_cost": item("ItemAssets/Money", price), "_buildingPlace": ref(p + "Place"),
         "_parts": [ref("%sStage%d" % (p, i + 1)) for i in range(len(parts))],
         "_buyUpgradePlaces": [ref(p + n) for n, _, _, _ in UPGRADE_PADS], "_seller": ref(p + "Seller"),
         "_winEffect": ref(p + "Win")}], children=[
        obj("Stages", children=stages(p, parts)),
        obj("Pads", (0, 0, -1.6), children=pads),
        construction_place(p + "Place", (0, 0, -1.6), "UPGRADE SHOP"),
        win_effect(p + "Win")])


def lighthouse(level, pos):
    """A plain building the progression can ask for: three stages of a tower."""
    price = PRICES[level][1]
    p = level + "Lighthouse"
    parts = [
        [mesh("Cylinder", "#ECEFF1", (0, 1, 0), (1.4, 1, 1.4))],
        [mesh("Cylinder", "#D9534F", (0, 2.6, 0), (1.1, 0.6, 1.1)), mesh("Cylinder", "#ECEFF1", (0, 3.6, 0), (1, 0.4, 1))],
        [mesh("Sphere", "#FFF59D", (0, 4.5, 0), (0.9, 0.9, 0.9)), mesh("Cylinder", "#D9534F", (0, 5.1, 0), (1.2, 0.2, 1.2))],
    ]
    return obj("Lighthouse", pos, comps=[
        {"$type": "Game.Scripts.Economy.Building", "_id": level + "Lighthouse",
         "_cost": item("ItemAssets/Money", price), "_buildingPlace": ref(p + "Place"),
         "_parts": [ref("%sStage%d" % (p, i + 1)) for i in range(len(parts))]}], children=[
        obj("Stages", (0, 0, 1.5), children=stages(p, parts)),
        construction_place(p + "Place", (0, 0, -0.8), "LIGHTHOUSE")])


def island_buildings(level, lift_x=0.0):
    """The buildings of one island: the shop left of the lift, the lighthouse right of it, both
    at the far edge so the camera behind the diver sees their fronts."""
    return [upgrade_shop(level, (lift_x - 7.5, 0, 0.8)), lighthouse(level, (lift_x + 10, 0, 1.0))]


def seller_animator():
    write("Animators/Seller.json", {
        "$type": "sq.AnimatorController",
        "clips": [{"name": "Wait", "length": 2, "loop": True}, {"name": "Nod", "length": 0.8},
                  {"name": "Shake", "length": 0.8}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Wait"},
            {"name": "Ok", "clip": "Nod", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Error", "clip": "Shake", "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1}]}]}]})


def upgrade_place_window():
    """One upgrade cell floating over its pad (the window's pivot sits under its bottom edge)."""
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    write("Windows/UpgradePlaceWindow.json", obj("UpgradePlaceWindow", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (300, 190)),
        {"$type": "Game.Scripts.Upgrades.UpgradePlaceWindow", "_scaleUpObject": ref("panel"),
         "_upgradeCell": ref("cell")}], children=[
        obj("Panel", oid="panel", comps=[full, image("#0B1E2DE0", False),
                                         {"$type": "Game.Scripts.Upgrades.UpgradeCell", "id": "cell",
                                          "_buyBtn": ref("buy"), "_costInfo": ref("cost"), "_mainIcon": ref("icon"),
                                          "_nameText": ref("name"), "_desctiptionText": ref("description"),
                                          "_infoText": ref("info"), "_colorText": ref("buyLabel"),
                                          "_defaultBackgroundColor": "#FFFFFF",
                                          "_notEnoughBackgroundColor": "#FF6060"}], children=[
            obj("Icon", comps=[rect((0, 1), (0, 1), (0, 1), (10, -10), (56, 56)),
                               {"$type": "sq.Image", "id": "icon", "color": "#FFFFFF", "raycastTarget": False}]),
            obj("Name", comps=[rect((0, 1), (1, 1), (0, 1), (76, -8), (-84, 34)), text("", 28, oid="name", align=3)]),
            obj("Description", comps=[rect((0, 1), (1, 1), (0, 1), (76, -42), (-84, 26)),
                                      text("", 20, "#B0C4D0", oid="description", align=3)]),
            obj("Info", comps=[rect((0, 1), (1, 1), (0, 1), (10, -72), (-20, 20)), text("", 18, oid="info", align=3)]),
            obj("Cost", oid="costCell", comps=[rect((0, 0), (0, 0), (0, 0), (12, 14), (120, 60)),
                                               {"$type": "Game.Scripts.Progression.RewardItemCell", "id": "cost",
                                                "_iconItem": ref("costIcon"), "_numberItem": ref("costText")}],
                children=[obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (40, 40)),
                                             {"$type": "sq.Image", "id": "costIcon", "color": "#FFFFFF",
                                              "raycastTarget": False}]),
                          obj("Amount", comps=[rect((0, 0), (1, 1), (0, 0.5), (46, 0), (-46, 0)),
                                               text("", 28, "#FFD23F", oid="costText", align=3)])]),
            obj("Buy", comps=[rect((1, 0), (1, 0), (1, 0), (-12, 14), (140, 60)), image("#2FA36B"),
                              {"$type": "sq.Button", "id": "buy"}, {"$type": "ZUV.Audio.ButtonClickSound"}],
                children=[obj("Label", comps=[full, text("BUY", 30, oid="buyLabel")])])])]))


def hud_objects():
    """Under the HUD canvas: the holder the place windows are made under."""
    return [obj("UpgradePlaceWindows", comps=[
        rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
        {"$type": "Game.Scripts.Upgrades.UpgradePlaceWindowsHolder",
         "UpgradePlaceWindowPrefab": tpl("Windows/UpgradePlaceWindow")}])]


def diver_equipment():
    """Children of the diver's model (flippers, tank models, instruments on the back) and the
    diver's `_upgradeViewDatas` that names them."""
    children = [
        mesh("Box", "#333333", (-0.2, 0.05, -0.2), (0.2, 0.06, 0.45), oid="flipperL"),
        mesh("Box", "#333333", (0.2, 0.05, -0.2), (0.2, 0.06, 0.45), oid="flipperR"),
        gameplay.pulsing_tank("TankDefault", "tankDefault", "#D0D0D0", 1),
        mesh("Box", "#9AA4AD", (0.25, 1.1, -0.5), (0.08, 0.7, 0.08), euler=(0, 0, 25), oid="pickaxeOnBack"),
        mesh("Box", "#E0C050", (0.25, 1.1, -0.5), (0.14, 0.6, 0.14), euler=(0, 0, 25), oid="drillOnBack",
             active=False),
    ]
    flippers = []
    for i, (lvl, color) in enumerate(FLIPPER_LOOKS):
        children += [mesh("Box", color, (-0.2, 0.05, -0.25), (0.24, 0.07, 0.6), oid="flipperL%d" % i, active=False),
                     mesh("Box", color, (0.2, 0.05, -0.25), (0.24, 0.07, 0.6), oid="flipperR%d" % i, active=False)]
        flippers.append({"RequiredLevel": lvl, "LeftFlipperView": ref("flipperL%d" % i),
                         "RightFlipperView": ref("flipperR%d" % i)})
    tanks = []
    for i, (lvl, color, size) in enumerate(TANK_LOOKS):
        children.append(gameplay.pulsing_tank("Tank%d" % (i + 1), "tank%d" % i, color, size, active=False))
        tanks.append({"RequiredLevel": lvl, "View": ref("tank%d" % i)})
    views = {
        "SwimSpeedUpgradeViewData": {"LeftFlipperView": ref("flipperL"), "RightFlipperView": ref("flipperR"),
                                     "LevelDatas": flippers},
        "AirCapacityUpgradeViewData": {"DefaultView": ref("tankDefault"), "LevelDatas": tanks},
        "MiningDamageUpgradeViewData": {
            "DefaultData": {"View": ref("pickaxeOnBack"), "InstrumentToolHandler": {"_tool": ref("toolPickaxe")}},
            "LevelDatas": [{"RequiredLevel": DRILL_LEVEL, "View": ref("drillOnBack"),
                            "InstrumentToolHandler": {"_tool": ref("toolDrill")}}]},
    }
    return children, views


def write_all():
    upgrades()
    seller_animator()
    upgrade_place_window()


def upgrades():
    """The upgrade assets and the database that gathers them."""
    db = {"$type": "Game.Scripts.Upgrades.UpgradeAssetDB"}
    for uid, type_name, field, title, description, icon, levels in UPGRADES:
        write("Upgrades/%s.json" % uid, {
            "$type": type_name, "Id": uid, "Name": title, "Icon": {"name": icon}, "Description": description,
            "AddPointsViewMultiplier": 1,
            "Datas": [{"Cost": item("ItemAssets/Money", price), field: value} for price, value in levels]})
        db[uid + "UpgradeAsset"] = asset("Upgrades/" + uid)
    write("UpgradeAssetDB.json", db)
