#!/usr/bin/env python3
"""Writes the game content under content/resources/ from the tuning tables below.

Run from anywhere: python3 scripts/make_content.py. content/ is this script's output: CI fails
when the committed files differ from what it writes, so change a price, a rate or a layout in
the tables at the top and run the script again.
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content.common import *  # noqa: E402,F401,F403
from content.common import ROOT  # noqa: E402
from content import audio  # noqa: E402
from content import gameplay  # noqa: E402
from content import buildings  # noqa: E402
from content import loading  # noqa: E402
from content import progression  # noqa: E402
from content.localization import localization  # noqa: E402


# ================================================================ tuning
# Everything a designer balances is here; the functions below only lay it out.

# Mined resource -> money: what the exchanger pays for one item.
EXCHANGE_MONEY_PER_ITEM = 3

# Air: a 30 s tank, drained per floor of depth; below 30 % it drains at half speed (the
# beginner's grace) until the first refills, and refills on the island in 3 s.
AIR = {"StartMaxCapacity": 30, "TimeFillingToMax": 3, "FactorAirConsumptionFromFloor": 1,
       "StartSlowAirConsumption": 0.3, "SlowAirConsumptionMultiplier": 0.5}

# The diver: walk and swim speeds, and per tool its animation and damage per hit.
DIVER = {"walk_speed": 6, "swim_speed": 5, "delay_after_attack": 0.3}
TOOLS = {"Pickaxe": ("Swing", 2), "Drill": ("Drill", 5)}

# The camera: its framings on the island and in the sea, and the share of the way to the framing
# it covers each frame (0..1: 1 snaps), slower for a while after the framing changes.
CAMERA = {"follow": 0.2, "change": 0.05, "change_time": 0.8,
          "island_offset": [0, 9, -11], "island_rotation": [38, 0, 0],
          "sea_offset": [0, 1.5, -13], "sea_rotation": [4, 0, 0]}

# The one floor label of the game: the HUD, the floor window and the purchase points.
FLOOR_LABEL = "Floor "

# The lift's speed in metres per second.
LIFT_SPEED = 8

# Mining objects per kind: hit points, items per damage point, colour, mesh, respawn seconds.
KINDS = {
    "Rock": (6, 2, "#8C7B6B", "Rock", 45),
    "Crystal": (10, 3, "#7FE0E8", "Sphere", 75),
    "Crab": (8, 2, "#E05A3A", "Sphere", 60),
}

# Kinds whose broken-off pieces fly to the diver and pay this many items each.
PIECES_WITH_ITEMS = {"Crystal": 2}
# Every hit pulses the object: up to this scale and back within this many seconds.
HIT_PULSE = {"time": 0.25, "scale": 1.18}
# Groups of objects sharing one pool of hit points: (total hit points, [(kind, x, y), ...]).
LEVEL1_GROUPS = [(36, [("Crystal", 3.5, -19.5), ("Crystal", 4.6, -18.3), ("Crystal", 5.8, -19.6)])]
LEVEL2_GROUPS = [(48, [("Crystal", 3.5, -20), ("Crystal", 4.6, -18.8), ("Crystal", 5.8, -20.1)])]
# The crab wanders floor 1 between two points and can be mined: (kind, speed, longest idle).
CRAB = ("Crab", 1.2, 2)

# Per level: lift floors 1..n as (open at start, price in money); floor 0 is the island stop.
LEVEL1_FLOORS = [(True, 0), (False, 40), (False, 150), (False, 400), (False, 900)]
LEVEL2_FLOORS = [(True, 0), (False, 300), (False, 800), (False, 2000), (False, 4500), (False, 9000)]
# The next island's price in money.
LEVEL2_COST = 3000

# Layouts: (kind, x, y) of each mining object in the sea, y in metres (floors are 10 m apart).
LEVEL1_OBJECTS = [
    ("Rock", -14, -10.5), ("Rock", -8, -8.5), ("Rock", 6, -11), ("Rock", 12, -9), ("Crystal", 17, -11.5),
    ("Rock", -12, -20), ("Rock", 9, -21.5), ("Crystal", -6, -18.5), ("Crystal", 15, -20),
    ("Rock", -10, -31), ("Rock", 11, -29), ("Crystal", 5, -32),
    ("Crystal", -8, -40), ("Crystal", 8, -41.5),
    ("Crystal", -5, -50), ("Crystal", 6, -51),
]
LEVEL2_OBJECTS = [
    ("Crystal", -15, -10), ("Rock", -9, -11.5), ("Crystal", 7, -9), ("Rock", 14, -10.5),
    ("Crystal", -13, -21), ("Crystal", 10, -19), ("Rock", 16, -21.5),
    ("Crystal", -9, -30), ("Crystal", 9, -31.5), ("Rock", -16, -29),
    ("Crystal", 0.0 - 7, -41), ("Crystal", 12, -40),
]
LEVEL1_COLORS = {"sand": "#D9C48A", "rock": "#6B5E52", "back": "#1C4F6B", "obstacle": "#4A3F36",
                 "fish": "#F5A623", "coral": "#E8607A", "water": "#2C8FB8"}
LEVEL2_COLORS = {"sand": "#9C9A94", "rock": "#3E4A57", "back": "#2B2450", "obstacle": "#2E2A3A",
                 "fish": "#9BE15D", "coral": "#B48CF2", "water": "#3C5C9E"}

# Upgrade levels, the shop's and the buildings' prices: scripts/content/buildings.py.


# ---------------------------------------------------------------- items, flights, settings

def items():
    write("ItemAssets/MiningItem.json", {"$type": "Game.Scripts.Economy.ItemAsset", "Id": "MiningItem",
                                         "Sprite": {"name": "Sprites/Ore"},
                                         "FlightPrefab": tpl("Flights/MiningItemFlight")})
    write("ItemAssets/Money.json", {"$type": "Game.Scripts.Economy.ItemAsset", "Id": "Money",
                                    "Sprite": {"name": "Sprites/Coin"},
                                    "FlightPrefab": tpl("Flights/MoneyFlight")})
    write("Flights/MiningItemFlight.json",
          obj("MiningItemFlight", comps=[{"$type": "Game.Scripts.Economy.FlightItem"}],
              children=[mesh("Rock", "#F2B84B", scale=(0.3, 0.3, 0.3))]))
    write("Flights/MoneyFlight.json",
          obj("MoneyFlight", comps=[{"$type": "Game.Scripts.Economy.FlightItem"}],
              children=[mesh("Cylinder", "#FFD23F", scale=(0.35, 0.06, 0.35))]))
    write("Flights/UIIcon.json", obj("UIIcon", comps=[
        {"$type": "sq.RectTransform", "sizeDelta": {"x": 40, "y": 40}},
        {"$type": "sq.Image", "color": "#FFD23F", "raycastTarget": False}]))
    write("GeneralSettings.json", {"$type": "Game.Scripts.Settings.GeneralSettings",
                                   "DivingAirTankData": {k: AIR[k] for k in ("StartMaxCapacity", "TimeFillingToMax",
                                                                             "FactorAirConsumptionFromFloor")},
                                   "StartSlowAirConsumption": AIR["StartSlowAirConsumption"],
                                   "SlowAirConsumptionMultiplier": AIR["SlowAirConsumptionMultiplier"]})


def animators():
    write("Animators/Diver.json", {
        "$type": "sq.AnimatorController",
        "parameters": [{"name": n} for n in ("Idle", "Run", "SwimIdle", "SwimRun", "Sinking")],
        "clips": [{"name": "Swing", "length": 0.6, "events": [{"time": 0.2, "name": "StartAttack"},
                                                               {"time": 0.5, "name": "EndAttack"}]},
                  {"name": "DrillLoop", "length": 0.5, "events": [{"time": 0.1, "name": "StartAttack"},
                                                                   {"time": 0.4, "name": "EndAttack"}]}],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "transitions": [{"to": "Run", "conditions": [{"parameter": "Run", "value": True}]},
                                                 {"to": "SwimIdle", "conditions": [{"parameter": "SwimIdle", "value": True}]},
                                                 {"to": "SwimRun", "conditions": [{"parameter": "SwimRun", "value": True}]},
                                                 {"to": "Sinking", "conditions": [{"parameter": "Sinking", "value": True}]}]},
                {"name": "Run", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Run", "value": False}]}]},
                {"name": "SwimIdle", "transitions": [{"to": "Idle", "conditions": [{"parameter": "SwimIdle", "value": False}]}]},
                {"name": "SwimRun", "transitions": [{"to": "Idle", "conditions": [{"parameter": "SwimRun", "value": False}]}]},
                {"name": "Sinking", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Sinking", "value": False}]}]}]},
            {"name": "Tools", "defaultState": "Empty", "states": [
                {"name": "Empty"},
                {"name": "Swing", "clip": "Swing", "transitions": [{"to": "Empty", "hasExitTime": True, "exitTime": 1}]},
                {"name": "Drill", "clip": "DrillLoop", "transitions": [{"to": "Empty", "hasExitTime": True, "exitTime": 1}]}]}]})
    write("Animators/LiftDoor.json", {
        "$type": "sq.AnimatorController", "parameters": [{"name": "IsOpen", "type": "Bool"}],
        "clips": [{"name": "Shut", "length": 1, "loop": True}, {"name": "Wide", "length": 1, "loop": True}],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "clip": "Shut", "transitions": [{"to": "Open", "conditions": [{"parameter": "IsOpen", "value": True}]}]},
            {"name": "Open", "clip": "Wide", "transitions": [{"to": "Closed", "conditions": [{"parameter": "IsOpen", "value": False}]}]}]}]})


# ---------------------------------------------------------------- UI helpers

def windows():
    write("Windows/LiftWindow.json", obj("LiftWindow", comps=[
        rect((1, 0.5), (1, 0.5), (1, 0.5), (-40, 0), (220, 300)),
        {"$type": "Game.Scripts.Level.LiftWindow", "_moveUpButton": ref("up"), "_moveDownButton": ref("down"),
         "_blackoutMoveUpButton": ref("upBlackout"), "_blackoutMoveDownButton": ref("downBlackout")}], children=[
        obj("Back", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image("#0B1E2DC0", False)]),
        button("Up", (0, 70), (180, 110), "UP", "#2FA36B", "up"),
        obj("UpBlackout", oid="upBlackout", comps=[center_rect((0, 70), (180, 110)), image("#00000090", False)]),
        button("Down", (0, -70), (180, 110), "DOWN", "#2F7DA3", "down"),
        obj("DownBlackout", oid="downBlackout", comps=[center_rect((0, -70), (180, 110)), image("#00000090", False)])]))
    write("Windows/BuyLiftFloorWindow.json", obj("BuyLiftFloorWindow", comps=[
        center_rect((0, -120), (420, 260)),
        {"$type": "Game.Scripts.Level.BuyLiftFloorWindow", "_floorLevelText": ref("label"), "_buyButton": ref("buy"),
         "_buyView": ref("buyView"), "_noFloorsToBuyView": ref("noFloors"), "_colorText": ref("price"),
         "_prefixFloorLevelText": FLOOR_LABEL, "_costCell": ref("costCell"),
         "_defaultColor": "#FFFFFF", "_notEnoughItemsColor": "#FF5050", "_notEnoughItemsToBuy": ref("tip")}],
        children=[
            obj("Back", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), image("#0B1E2DD0", False)]),
            obj("BuyView", oid="buyView", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))], children=[
                obj("Label", comps=[center_rect((0, 80), (380, 50)), text("", 34, oid="label")]),
                obj("Cost", comps=[center_rect((0, 20), (380, 50)),
                                   {"$type": "Game.Scripts.Progression.RewardItemCell", "id": "costCell",
                                    "_iconItem": ref("costIcon"), "_numberItem": ref("price")}], children=[
                    obj("Icon", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-70, 0), (40, 40)),
                                       {"$type": "sq.Image", "id": "costIcon", "raycastTarget": False}]),
                    obj("Price", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-60, 0)),
                                        text("", 32, "#FFD23F", oid="price")])]),
                button("Buy", (0, -60), (220, 80), "BUY", "#2FA36B", "buy")]),
            obj("NoFloors", oid="noFloors", active=False,
                comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text("All floors open", 30)]),
            obj("Tip", oid="tip", comps=[center_rect((0, 150), (380, 50)), {"$type": "Game.Scripts.Upgrades.ToolTip"}],
                children=[obj("TipText", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                text("Not enough money", 26, "#FF6060")])])]))


# ---------------------------------------------------------------- mining objects

def guid(level, n):
    return "5ea0%04x-0000-4000-8000-%012x" % (level, n)


def mining_object(level, n, kind, pos, extra_comps=(), extra_children=(), core_children=(), shared_hp=False):
    """extra_comps/extra_children: more on the object (a wandering one moves); core_children:
    more of its look, gone with it when mined; shared_hp: the object's hit points come from its
    group's MiningHpSetter."""
    hp, factor, color, mesh_name, respawn = KINDS[kind]
    with_items = kind in PIECES_WITH_ITEMS
    oid = "mine%d" % n
    parts = []
    part_objs = []
    for i, off in enumerate([(0.35, 0, 0), (-0.35, 0, 0), (0, 0.35, 0)]):
        pid = "%s_part%d" % (oid, i)
        part_type = "WithItemsPartDestructableObject" if with_items else "PartDestructableObject"
        part_objs.append(obj("Piece%d" % i, off, [
            {"$type": "sq.Rigidbody", "useGravity": False},
            {"$type": "sq.SphereCollider", "radius": 0.2},
            {"$type": "Game.Scripts.Mining." + part_type, "id": pid,
             "_scaleUpView": ref(pid + "_whole"), "_moveView": ref(pid + "_fly")}], children=[
            mesh(mesh_name, color, scale=(0.45, 0.45, 0.45), oid=pid + "_whole"),
            mesh(mesh_name, color, scale=(0.3, 0.3, 0.3), oid=pid + "_fly", active=False)]))
        parts.append(ref(pid))
    destruction = {"DummyExplosion": ref(oid + "_core"), "Parts": parts}
    if with_items:
        destruction.update({"ItemInPart": item("ItemAssets/MiningItem", PIECES_WITH_ITEMS[kind]),
                            "TimeMoveToCollector": 0.6, "HeightMoveToCollector": 1.5})
    return obj("%s%02d" % (kind, n), pos, [
        {"$type": "Game.Scripts.Utils.Guid", "Id": guid(level, n)},
        {"$type": "sq.SphereCollider", "radius": 0.6},
        {"$type": "Game.Scripts.Mining.TestMiningObject", "id": oid, "_hp": hp, "_factorItemToDamage": factor,
         "_isSetHpExternally": shared_hp,
         "_itemAsset": asset("ItemAssets/MiningItem"), "_flightPrefab": tpl("Flights/MiningItemFlight"),
         "_dummySpawnItem": ref(oid + "_spout"), "_isRespawn": True, "_respawnTime": respawn,
         "_destructionData": destruction, "_scaleUpObject": ref(oid + "_pulse"),
         "_hitEffectData": {"Holder": ref(oid + "_sparks"), "Effect": ref(oid + "_fx"),
                            "Sound": audio.HIT_SOUNDS[kind]}}] + list(extra_comps),
        children=[obj("Core", oid=oid + "_core", comps=[
                      {"$type": "Game.Scripts.Mining.ScaleUpObject", "id": oid + "_pulse",
                       "_timeScaleUp": HIT_PULSE["time"], "_toScaleUp": [HIT_PULSE["scale"]] * 3}],
                      children=[mesh(mesh_name, color, scale=(0.9, 0.9, 0.9))] + list(core_children)),
                  obj("Spout", (0, 0.8, 0), oid=oid + "_spout")] + part_objs + list(extra_children) + [
            obj("Sparks", oid=oid + "_sparks", comps=[
                {"$type": "sq.ParticleSystem", "id": oid + "_fx", "playOnAwake": False, "looping": False,
                 "startLifetime": 0.5, "startSpeed": 2, "startSize": 0.15, "emissionRate": 0}])])


# ---------------------------------------------------------------- a level: sea and island

def sea(level, name, floors, objects, colors, lift_x=0.0, groups=()):
    """floors: list of (open, price) for floors 1..n; floor 0 is the island stop."""
    n = len(floors)
    bottom = -FLOOR_STEP * n - 6
    w = SEA_HALF_WIDTH
    floor_datas = [{"Dummy": ref("stop0")}]
    stops = [obj("Stop0", (lift_x, 0, LIFT_Z), oid="stop0")]
    markers, marker_refs, obstacles, buy_points = [], [], [], []
    for k, (is_open, price) in enumerate(floors, start=1):
        y = -FLOOR_STEP * k
        stops.append(obj("Stop%d" % k, (lift_x, y, LIFT_Z), oid="stop%d" % k))
        # The marker sits above the stop: a diver at a stop is on that floor.
        my = -3 if k == 1 else y + FLOOR_STEP / 2
        markers.append(obj("Marker%d" % k, (lift_x, my, LIFT_Z), oid="marker%d" % k, children=[
            obj("Label", (-3, 0, -0.6), [{"$type": "sq.TextMesh", "text": "-%d m" % (k * FLOOR_STEP),
                                          "color": "#FFFFFF", "characterSize": 0.5, "fontSize": 48,
                                          "anchor": "MiddleCenter"}])]))
        marker_refs.append(ref("marker%d" % k))
        fd = {"Dummy": ref("stop%d" % k), "IsOpenInStart": is_open}
        if not is_open:
            fd["Cost"] = item("ItemAssets/Money", price)
            fd["Obstacle"] = ref("obstacle%d" % k)
            fd["HidingBuyLiftFloor"] = ref("buy%d" % k)
            obstacles.append(obj("Obstacle%d" % k, (0, y + FLOOR_STEP / 2, LIFT_Z), oid="obstacle%d" % k,
                                 comps=[{"$type": "sq.BoxCollider", "size": [2 * w, 1, 3]}],
                                 children=[mesh("Box", colors["obstacle"], scale=(2 * w, 1, 3))]))
            # Purchase points stand in a row on the island, one per locked floor.
            bx = lift_x + 4 + 2.5 * len(buy_points)
            buy_points.append(obj("BuyFloor%d" % k, (bx, 0, -4), oid="buy%d" % k, comps=[
                {"$type": "Game.Scripts.Level.HidingBuyLiftFloor", "_playerChecker": ref("buyzone%d" % k)}],
                children=[zone("Zone", (0, 1, 0), (2, 2, 2), "buyzone%d" % k),
                          mesh("Cylinder", "#FFD23F", (0, 0.05, 0), (1.8, 0.1, 1.8)),
                          obj("Price", (0, 1.6, 0), [{"$type": "sq.TextMesh", "text": "%s%d: %s" % (FLOOR_LABEL, k, gameplay.amount(price)),
                                                      "color": "#FFFFFF", "characterSize": 0.3, "fontSize": 48,
                                                      "anchor": "MiddleCenter"}])]))
        floor_datas.append(fd)
    geometry = [
        solid("Ceiling", (lift_x, -3.5 - 0.0, LIFT_Z), (2 * w, 1, 6), colors["rock"], visible=False),
        solid("SeaFloor", (lift_x, bottom - 0.5, LIFT_Z), (2 * w + 2, 1, 8), colors["sand"]),
        solid("WallLeft", (lift_x - w - 0.5, bottom / 2, LIFT_Z), (1, -bottom, 8), colors["rock"]),
        solid("WallRight", (lift_x + w + 0.5, bottom / 2, LIFT_Z), (1, -bottom, 8), colors["rock"]),
        solid("WallBack", (lift_x, bottom / 2 - 2, LIFT_Z + 1.5), (2 * w, -bottom, 1), colors["back"]),
        obj("WallFront", (lift_x, bottom / 2 - 2, LIFT_Z - 1.5), [
            {"$type": "sq.BoxCollider", "size": [2 * w, -bottom, 1]}]),
        # The lift shaft, so the cabin reads as a lift.
        mesh("Box", "#5B6770", (lift_x, bottom / 2, LIFT_Z + 1.2), (2.2, -bottom, 0.2)),
    ]
    mines = [mining_object(level, i + 1, kind, (lift_x + x, y, LIFT_Z)) for i, (kind, x, y) in enumerate(objects)]
    for g, (total_hp, members) in enumerate(groups):
        n0 = 100 + 10 * g
        mines.append(obj("Cluster%d" % (g + 1), comps=[
            {"$type": "Game.Scripts.Mining.MiningHpSetter", "MaxHp": total_hp,
             "_miningObjects": [ref("mine%d" % (n0 + i)) for i in range(len(members))]}], children=[
            mining_object(level, n0 + i, kind, (lift_x + x, y, LIFT_Z), shared_hp=True)
            for i, (kind, x, y) in enumerate(members)]))
    fish = []
    for i, k in enumerate(range(1, min(n, 3) + 1)):
        y = -FLOOR_STEP * k + 3
        fid = "fish%d" % k
        fish.append(obj("Fish%d" % k, (lift_x - 10, y, LIFT_Z + 0.8), [
            {"$type": "Game.Scripts.Mining.Fish", "BeginPoint": ref(fid + "_a"), "EndPoint": ref(fid + "_b"),
             "_startMoveRight": i % 2 == 0, "_duration": 12 + 4 * i, "_timeRotation": 1}],
            children=[mesh("Capsule", colors["fish"], scale=(0.3, 0.3, 0.7), euler=(0, 90, 0))]))
        fish.append(obj("Fish%dFrom" % k, (lift_x - 18, y, LIFT_Z + 0.8), oid=fid + "_a"))
        fish.append(obj("Fish%dTo" % k, (lift_x + 18, y, LIFT_Z + 0.8), oid=fid + "_b"))
    # A wandering crab on floor 1 between two patrol points, turning where it goes; it can be mined.
    crab_kind, crab_speed, crab_idle = CRAB
    crab = mining_object(level, 200, crab_kind, (lift_x - 6, -FLOOR_STEP - 3.4, LIFT_Z + 0.5), extra_comps=[
        {"$type": "Game.Scripts.Mining.PatrolPath", "id": "crabPath", "_data": {"PatrolPoints": [ref("crabA"), ref("crabB")]}},
        {"$type": "Game.Scripts.Mining.TransformRotator", "id": "crabRotator", "_speed": 4},
        {"$type": "sq.Animator", "id": "crabAnim", "controller": asset("Animators/Crab")},
        {"$type": "Game.Scripts.Mining.MiningObjectMovement", "_patrolPath": ref("crabPath"), "_speed": crab_speed,
         "_maxIdleTime": crab_idle, "_playerChecker": ref("crabZone"), "_transformRotator": ref("crabRotator"),
         "_animator": ref("crabAnim"), "_idleAnimName": "Idle", "_moveAnimName": "Move", "_hideAnimName": "Hide"}],
        core_children=[mesh("Sphere", "#F07A5A", (0.55, 0.1, 0.35), (0.3, 0.2, 0.2)),
                       mesh("Sphere", "#F07A5A", (-0.55, 0.1, 0.35), (0.3, 0.2, 0.2))],
        extra_children=[zone("Shy", (0, 0, 0), (3, 3, 3), "crabZone")])
    crab["name"] = "Crab"
    wander = [
        crab,
        obj("CrabA", (lift_x - 12, -FLOOR_STEP - 3.4, LIFT_Z + 0.5), oid="crabA"),
        obj("CrabB", (lift_x - 3, -FLOOR_STEP - 3.4, LIFT_Z + 0.5), oid="crabB"),
    ]
    decor = [mesh("Coral", colors["coral"], (lift_x + 12 - 7 * (k % 3), -FLOOR_STEP * k - 4.2, LIFT_Z + 1.0),
                  (1.2, 1.2, 1.2)) for k in range(1, n + 1)]
    write("Levels/%s.json" % name, obj(name, comps=[
        {"$type": "Game.Scripts.Level.LevelContainer", "_divingDepthGauge": ref("gauge"), "_spawnPoint": ref("spawn"),
         "_liftData": {"Speed": LIFT_SPEED, "FloorDatas": floor_datas}},
        {"$type": "Game.Scripts.Player.DivingDepthGauge", "id": "gauge", "_floorDummy": marker_refs}], children=[
        obj("Spawn", (lift_x, 0, -6), oid="spawn"),
        obj("LiftStops", children=stops),
        obj("DepthMarkers", children=markers),
        obj("Geometry", children=geometry + decor),
        obj("Obstacles", children=obstacles),
        obj("BuyFloorPoints", children=buy_points),
        obj("MiningObjects", children=mines),
        obj("Life", children=fish + wander)]))


def island(name, colors, lift_x=0.0, palms=3):
    write("Levels/%s.json" % name, obj(name, children=[
        # Ground from the back of the island to the lift platform in front.
        solid("Ground", (lift_x, -0.5, -7), (24, 1, 20), colors["sand"]),
        mesh("Plane", colors["water"], (lift_x, -0.2, 20), (120, 1, 30)),
        obj("Exchanger", (lift_x - 6, 0, -5), [
            {"$type": "sq.BoxCollider", "isTrigger": True, "size": [2.4, 2, 2.4], "center": [0, 1, 0]},
            {"$type": "Game.Scripts.Player.PlayerChecker", "id": "exchangeZone"},
            {"$type": "Game.Scripts.Economy.ExchangerResources", "_id": name[:-len("Island")] + "Exchanger",
             "_receivedItem": asset("ItemAssets/MiningItem"),
             "_givenItem": asset("ItemAssets/Money"), "_costReceivedItem": EXCHANGE_MONEY_PER_ITEM, "_playerChecker": ref("exchangeZone"),
             "_dummySpawnItem": ref("exchangeSpout"), "_tutorialArrowTarget": ref("exchangeArrow")}], children=[
            mesh("Crate", "#3FA34D", (0, 0.05, 0), (2.2, 0.1, 2.2)),
            mesh("Crate", "#A0683A", (-1.6, 0.6, 0.6), (1, 1.2, 1)),
            obj("Spout", (0, 1.5, 0), oid="exchangeSpout"),
            obj("Arrow", (0, 2.5, 0), oid="exchangeArrow"),
            obj("Label", (0, 2.2, 0), [{"$type": "sq.TextMesh", "text": "EXCHANGE", "color": "#FFFFFF",
                                        "characterSize": 0.3, "fontSize": 48, "anchor": "MiddleCenter"}])]),
    ] + [mesh("PalmTree", "#3E8E41", (lift_x - 10 + 10 * i, 0, -15 + 3 * (i % 2)), (1, 1, 1)) for i in range(palms)]
      + [mesh("Rock", colors["rock"], (lift_x + 10, 0.2, -3), (1.5, 1, 1.2))]
      + buildings.island_buildings(name[:-len("Island")], lift_x)))


# ---------------------------------------------------------------- the map scene

def diver():
    equipment, upgrade_views = buildings.diver_equipment()

    def tool(name, tid, color):
        anim, damage = TOOLS[name]
        return obj(name, comps=[{"$type": "Game.Scripts.Mining.Tools.InstrumentForMining", "id": tid,
                                 "_mainView": ref(tid + "View"), "_animName": anim, "_damage": damage,
                                 "_collider": ref(tid + "Blade"), "_trail": ref(tid + "Trail"),
                                 "_hitPoint": ref(tid + "Hit")}], children=[
            mesh("Box", color, (0.35, 0.9, 0.4), (0.12, 0.12, 0.7), oid=tid + "View", active=False),
            obj("Blade", (0, 0.9, 0.9), [{"$type": "sq.SphereCollider", "id": tid + "Blade", "isTrigger": True,
                                          "radius": 1.1}]),
            obj("Trail", oid=tid + "Trail", active=False),
            obj("HitPoint", (0, 0.9, 0.8), oid=tid + "Hit")])
    return obj("Diver", (0, 0, -6), oid="diverBody", comps=[
        {"$type": "Game.Scripts.Player.Player", "id": "diver", "_rotationDummy": ref("diverModel"),
         "_pickUpItemDummy": ref("diverStack"), "_characterController": ref("diverMover"), "_animator": ref("diverAnim"),
         "_resourceCounter": ref("diverCounter"),
         "_upgradeViewDatas": upgrade_views,
         "_moveOnGroundLogic": {"_startSpeed": DIVER["walk_speed"]},
         "_swimLogic": {"_startSpeed": DIVER["swim_speed"], "_radiusCharacterController": 0.5},
         "_sinkingLogic": {"_effect": ref("diverSinkFx")},
         "_playerToolControllerData": {"DelayAfterAttack": DIVER["delay_after_attack"],
                                       "DefaultToolHandler": {"_tool": ref("toolHand")},
                                       "PickaxeMiningToolHandler": {"_tool": ref("toolPickaxe")},
                                       "DrillMiningToolHandler": {"_tool": ref("toolDrill")},
                                       "CheckerMiningObject": ref("diverReach")}},
        {"$type": "sq.CharacterController", "id": "diverMover", "radius": 0.4, "height": 1.8,
         "center": [0, 0.9, 0]},
        {"$type": "sq.Animator", "id": "diverAnim", "controller": asset("Animators/Diver")},
        {"$type": "Game.Scripts.Player.UnderWaterEffect", "_underWaterEffect": ref("diverBubbles")}], children=[
        obj("Model", oid="diverModel", children=[
            mesh("Capsule", "#F28C28", (0, 0.9, 0), (0.8, 0.9, 0.8)),
            mesh("Sphere", "#FFD9B3", (0, 1.65, 0.15), (0.45, 0.45, 0.45)),
            obj("Stack", (0, 1.4, -0.7), oid="diverStack"),
            obj("Hand", comps=[{"$type": "Game.Scripts.Mining.Tools.DefaultTool", "id": "toolHand",
                                "_mainView": ref("toolHandView")}],
                children=[obj("View", oid="toolHandView", active=False)]),
            tool("Pickaxe", "toolPickaxe", "#9AA4AD"),
            tool("Drill", "toolDrill", "#E0C050")] + equipment),
        obj("Reach", (0, 0.9, 0), [{"$type": "sq.SphereCollider", "isTrigger": True, "radius": 1.6},
                                   {"$type": "Game.Scripts.Mining.MiningObjectChecker", "id": "diverReach"}]),
        obj("Head", (0, 2.4, 0), oid="diverHead"),
        gameplay.bubbles("diverBubbles"),
        gameplay.sinking_effect("diverSinkFx")])


def lift():
    return obj("Lift", (0, 0, LIFT_Z), [
        {"$type": "sq.Animator", "id": "liftAnim", "controller": asset("Animators/LiftDoor")},
        {"$type": "Game.Scripts.Level.Lift", "id": "lift", "_animator": ref("liftAnim"), "_playerChecker": ref("cabin"),
         "_floorNumberText": ref("liftNumber"), "_liftPoint": ref("liftPoint"), "_tutorialArrowTarget": ref("liftArrow"),
         "_wellDonePanel": ref("wellDone")}], children=[
        obj("Cabin", (0, 1.2, 0), [{"$type": "Game.Scripts.Player.PlayerChecker", "id": "cabin"},
                                   {"$type": "sq.BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 2.4]}]),
        mesh("Box", "#C9D3DA", (0, -0.05, 0), (2.4, 0.1, 2.4)),
        mesh("Box", "#C9D3DA", (0, 2.55, 0), (2.4, 0.1, 2.4)),
        mesh("Box", "#8FA3B0", (-1.15, 1.25, 0), (0.1, 2.5, 2.4)),
        mesh("Box", "#8FA3B0", (1.15, 1.25, 0), (0.1, 2.5, 2.4)),
        obj("Number", (0, 3.0, -1.3), [{"$type": "sq.TextMesh", "id": "liftNumber", "text": "0",
                                        "color": "#FFFFFF", "characterSize": 0.5, "fontSize": 48,
                                        "anchor": "MiddleCenter"}]),
        obj("Point", (0, 0, 0), oid="liftPoint"),
        obj("Arrow", (0, 3.5, 0), oid="liftArrow")])


def hud():
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))

    def panel(name, y, asset_name, prefix, color, pid, sprite):
        return obj(name, comps=[rect((0, 1), (0, 1), (0, 1), (16, y), (240, 56)), image("#0B1E2DB0", False),
                                {"$type": "Game.Scripts.Economy.InventoryPanelUI", "id": pid, "_text": ref(pid + "Text"),
                                 "_textPrefix": prefix, "_itemAsset": asset(asset_name), "_icon": ref(pid + "Icon")}],
                   children=[obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (40, 40)),
                                                {"$type": "sq.Image", "id": pid + "Icon", "color": color,
                                                 "sprite": sprite, "raycastTarget": False}]),
                             obj("Text", comps=[rect((0, 0), (1, 1), (0, 0.5), (56, 0), (-64, 0)),
                                                text("0", 32, oid=pid + "Text", align=3)])])
    return obj("HUD", comps=[
        rect((0, 0), (0, 0), (0, 0), (0, 0), (0, 0)),
        {"$type": "sq.Canvas", "renderMode": 0, "sortingOrder": 0},
        {"$type": "sq.CanvasScaler", "uiScaleMode": 1, "referenceResolution": {"x": 1280, "y": 720},
         "matchWidthOrHeight": 0.5},
        {"$type": "sq.GraphicRaycaster"}], children=[
        obj("JoystickArea", comps=[full, image("#FFFFFF00"),
                                   {"$type": "FloatingJoystick", "id": "joystick", "background": ref("stickBg"),
                                    "handle": ref("stickKnob"), "handleRange": 1, "deadZone": 0.05}], children=[
            obj("Background", oid="stickBg", comps=[center_rect((0, 0), (200, 200)), image("#FFFFFF40", False)],
                children=[obj("Knob", oid="stickKnob", comps=[center_rect((0, 0), (90, 90)),
                                                                image("#FFFFFFA0", False)])])]),
        obj("Inventory", comps=[full, {"$type": "Game.Scripts.Economy.InventoryHud",
                                       "_panels": [ref("moneyPanel"), ref("orePanel")]}], children=[
            panel("Money", -16, "ItemAssets/Money", "", "#FFD23F", "moneyPanel", "Sprites/Coin"),
            panel("Ore", -80, "ItemAssets/MiningItem", "", "#F2B84B", "orePanel", "Sprites/Ore")]),
        dive_displays(),
        *audio.hud_toggles(),
        gameplay.counter("diverHead"),
        obj("FlightHolder", oid="flightHolder", comps=[full]),
        obj("Windows", oid="windows", comps=[full]),
        gameplay.well_done_panel(),
    ] + buildings.hud_objects() + [
        lose_panel()])


def pulse_curve():
    # Out to the full size and back within one loop, so looping it pulses.
    return {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}


def dive_displays():
    """The air bar, the floor and depth read-outs (faded in while diving) and the low-air icon."""
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    top = ((0.5, 1), (0.5, 1), (0.5, 1))
    air_bar = obj("AirBar", comps=[
        rect(*top, (0, -20), (420, 36)), image("#0B1E2DC0", False),
        {"$type": "Game.Scripts.Upgrades.ProgressBar", "id": "airBar", "_fillImage": ref("airFill")},
        {"$type": "Game.Scripts.Upgrades.ScaleAndColorComponent", "id": "airPulse", "_defaultColor": "#4FC3F7",
         "_dangerColor": "#FF4040", "_startChangeColor": 0.3, "_scaleTime": 0.6, "_defaultScale": [1, 1, 1],
         "_maxScale": [1.12, 1.25, 1], "_scaleAnimationCurve": pulse_curve()},
        {"$type": "Game.Scripts.Player.DivingAirTankUI", "_progressBar": ref("airBar"),
         "_scaleAndColorComponent": ref("airPulse")}], children=[
        obj("Fill", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -8)),
                           {"$type": "sq.Image", "id": "airFill", "color": "#4FC3F7", "type": 3,
                            "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1, "raycastTarget": False}]),
        obj("Label", comps=[full, text("AIR", 24)])])
    depth = obj("Depth", comps=[
        full, {"$type": "sq.CanvasGroup", "id": "depthGroup", "alpha": 0, "interactable": False,
               "blocksRaycasts": False},
        {"$type": "Game.Scripts.Player.DepthIndicatorUI", "_visibilityTime": 0.5, "_canvasGroup": ref("depthGroup")}],
        children=[
            obj("Back", comps=[rect((1, 1), (1, 1), (1, 1), (-16, -16), (200, 110)), image("#0B1E2DB0", False)]),
            obj("Floor", comps=[rect((1, 1), (1, 1), (1, 1), (-16, -20), (200, 48)),
                                text("", 30, oid="floorText"),
                                {"$type": "Game.Scripts.Player.DivingDepthGaugeUI", "_prefix": FLOOR_LABEL,
                                 "_text": ref("floorText")}]),
            obj("Distance", comps=[rect((1, 1), (1, 1), (1, 1), (-16, -70), (200, 48)),
                                   text("0 m", 30, "#7FE0E8", oid="depthText"),
                                   {"$type": "Game.Scripts.Player.DepthDistanceUI", "_startY": 0,
                                    "_text": ref("depthText"), "_postfix": " m"}]),
            gameplay.depth_scale()])
    low_air = obj("LowAir", comps=[
        rect(*top, (0, -70), (64, 64)),
        {"$type": "Game.Scripts.Player.LittleAirIndicatorUI", "_scaleTime": 0.5, "_firstShowProgress": 0.3,
         "_firstShowTime": 3, "_secondShowProgress": 0.1, "_iconGO": ref("lowAirIcon"), "_showDieCount": 3,
         "_defaultSize": [1, 1, 1], "_maxSize": [1.4, 1.4, 1], "_scaleCurve": pulse_curve()}], children=[
        obj("Icon", oid="lowAirIcon", active=False, comps=[full, image("#FF4040", False)], children=[
            obj("Label", comps=[full, text("!", 44)])])])
    return obj("DiveDisplays", comps=[full], children=[air_bar, depth, low_air])


def lose_panel():
    """Out of air: give up or continue after a rewarded ad. Hidden by scale 0, never inactive:
    it listens for the empty tank while enabled."""
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    return obj("LosePanel", comps=[
        full, {"$type": "Game.Scripts.Player.LosePanel", "_panel": ref("loseBox"), "_fadeImage": ref("loseFade"),
               "_joystick": ref("joystick"), "_closeBtn": ref("loseGiveUp"), "_rewardBtn": ref("loseContinue")}],
        children=[
            obj("Fade", comps=[full, {"$type": "sq.Image", "id": "loseFade", "color": "#00000000",
                                      "enabled": False}]),
            obj("Panel", oid="loseBox", scale=(0, 0, 0), comps=[center_rect((0, 0), (520, 360)),
                                                                 image("#0B1E2DE8", False)], children=[
                obj("Title", comps=[center_rect((0, 110), (480, 60)), text("Out of air!", 44, "#FF6060")]),
                obj("Hint", comps=[center_rect((0, 50), (480, 50)), text("The ore you carry will be lost", 26)]),
                button("Continue", (0, -30), (360, 80), "CONTINUE (AD)", "#2FA36B", "loseContinue"),
                button("GiveUp", (0, -125), (360, 70), "GIVE UP", "#A33A2F", "loseGiveUp")])])


def map_scene(name):
    write("Scenes/%s.json" % name, {"objects": [
        obj("GameController", comps=[
            {"$type": "Game.Scripts.Controllers.GameController", "_joystick": ref("joystick"), "_player": ref("diver"),
             "_lift": ref("lift"), "_gameFactoryUIData": ref("uiFactory"),
             "_spendResourceSpeedController": ref("spendRamp")},
            {"$type": "Game.Scripts.Upgrades.GameFactoryUIData", "id": "uiFactory", "HolderPopupWindows": ref("windows"),
             "LiftWindowPrefab": tpl("Windows/LiftWindow"),
             "BuyLiftFloorWindowPrefab": tpl("Windows/BuyLiftFloorWindow")}]),
        obj("FlightItems", comps=[{"$type": "Game.Scripts.Economy.FlightItemsController",
                                   "UIFlightItemData": {"SpriteDummyPrefab": tpl("Flights/UIIcon"),
                                                        "HolderInUI": ref("flightHolder")}}]),
        obj("Main Camera", (0, 8, -16), [
            {"$type": "sq.Camera", "id": "camera", "fieldOfView": 55, "nearClipPlane": 0.3,
             "farClipPlane": 200, "backgroundColor": "#1E6A8E"},
            {"$type": "Game.Scripts.Player.CameraFollow", "id": "follow", "_target": ref("diverBody"),
             "_followSpeed": CAMERA["follow"], "_changeOffsetSpeed": CAMERA["change"],
             "_timeChangeOffset": CAMERA["change_time"],
             "_runOffset": CAMERA["island_offset"], "_runRotation": CAMERA["island_rotation"],
             "_swimOffset": CAMERA["sea_offset"], "_swimRotation": CAMERA["sea_rotation"]},
            {"$type": "Game.Scripts.Controllers.CameraController", "_camera": ref("camera"),
             "_cameraFollow": ref("follow")},
            {"$type": "sq.AudioListener"}], euler=(38, 0, 0)),
        audio.map_audio(),
        obj("Sun", (0, 20, 0), [{"$type": "sq.Light", "color": "#FFF4E0", "intensity": 1.0}],
            euler=(50, -30, 0)),
        obj("Render Settings", comps=[{"$type": "sq.SceneRenderSettings", "ambientLight": "#5A6678",
                                       "fog": True, "fogColor": "#1E6A8E", "fogDensity": 0.02, "depthTint": True,
                                       "seaLevel": -2, "depthRange": 40, "depthColor": "#06203A",
                                       "depthTintStrength": 0.6, "depthDarkening": 0.5}]),
        buildings.ramp(),
        lift(),
        diver(),
        gameplay.carried_stack("diverStack"),
        hud(),
        obj("EventSystem", comps=[{"$type": "sq.EventSystem"}])]})


# ---------------------------------------------------------------- sprites

def png(path, size, rgba_at):
    rows = b"".join(b"\x00" + b"".join(bytes(rgba_at(x, y)) for x in range(size)) for y in range(size))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def ore(x, y):
    # A faceted nugget: a diamond with a lighter upper half.
    d = abs(x - 15.5) + abs(y - 15.5)
    if d > 14:
        return (0, 0, 0, 0)
    return (255, 214, 120, 255) if y < 15 else (210, 150, 60, 255)


# ---------------------------------------------------------------- upgrade icons

def disc(color, inner=None):
    """A round icon, optionally with a lighter inner shape drawn by `inner(x, y)`."""
    def at(x, y):
        if (x - 15.5) ** 2 + (y - 15.5) ** 2 > 15 ** 2:
            return (0, 0, 0, 0)
        return (255, 255, 255, 255) if inner and inner(x, y) else color
    return at


def air_mark(x, y):  # a bubble
    return 6 ** 2 < (x - 15.5) ** 2 + (y - 15.5) ** 2 < 9 ** 2


def speed_mark(x, y):  # a chevron pointing right
    return abs(abs(y - 15.5) - (x - 8)) < 2.5 and 8 <= x <= 20


def damage_mark(x, y):  # a pick head over a handle
    return (7 <= y <= 10 and 7 <= x <= 24) or (14 <= x <= 17 and 10 <= y <= 25)


def main():
    audio.write_sounds()
    items()
    animators()
    windows()
    sea(1, "Level1Sea", LEVEL1_FLOORS, LEVEL1_OBJECTS, LEVEL1_COLORS, groups=LEVEL1_GROUPS)
    island("Level1Island", LEVEL1_COLORS)
    sea(2, "Level2Sea", LEVEL2_FLOORS, LEVEL2_OBJECTS, LEVEL2_COLORS, groups=LEVEL2_GROUPS)
    island("Level2Island", LEVEL2_COLORS, palms=1)
    write("LevelDB.json", {"$type": "Game.Scripts.Level.LevelDB", "Levels": [
        {"Id": "Level1", "PrefabLevel": tpl("Levels/Level1Sea"), "IslandPrefab": tpl("Levels/Level1Island")},
        {"Id": "Level2", "Cost": item("ItemAssets/Money", LEVEL2_COST), "PrefabLevel": tpl("Levels/Level2Sea"),
         "IslandPrefab": tpl("Levels/Level2Island"), "UnlockConditionData": progression.level_unlock_condition()}]})
    gameplay.write_templates()
    map_scene("Map")
    progression.main()
    write("BuildSettings.json", {"scenes": ["Map", "EngineSample", "RenderSample"]})
    png("Sprites/Ore.png", 32, ore)
    buildings.write_all()
    png("Sprites/UpgradeAir.png", 32, disc((47, 125, 163, 255), air_mark))
    png("Sprites/UpgradeSpeed.png", 32, disc((47, 163, 107, 255), speed_mark))
    png("Sprites/UpgradeDamage.png", 32, disc((140, 123, 107, 255), damage_mark))
    loading.main()
    localization()  # last: it keys the texts the other areas wrote


if __name__ == "__main__":
    main()
