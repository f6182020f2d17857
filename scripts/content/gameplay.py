"""The gameplay pieces the map scene shows around the diver: the carried stack, the "+N"
counter, the depth scale, the bubbles and sinking effect, the well-done panel, and the
play-time statistics template."""
from content.common import asset, center_rect, image, mesh, obj, rect, ref, text, tpl, write, button

FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))

# The carried stack: models shown for the ore held, all of them from this count on.
STACK = {"models": 10, "spacing": 0.17, "full_at": 50, "grow_time": 0.4, "lag": 0.3, "speed_delta": 0.5, "turn_speed": 6}
# The counter over the diver: seconds a row stays, rows at most, slide-in distance in pixels.
COUNTER = {"show_time": 2, "rows": 3, "slide": -50}
# The depth scale: lines, scroll in pixels per metre, fading zones relative to the strip.
DEPTH_SCALE = {"lines": 12, "pixels_per_metre": 12, "border": (0.2, 0.05), "centre": (0.12, 0.04)}


def write_templates():
    write("StatisticController.json",
          obj("StatisticController", comps=[{"$type": "Game.Scripts.Player.StatisticController"}]))
    write("UI/DepthLine.json", obj("DepthLine", comps=[
        rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 4)),
        {"$type": "sq.Image", "id": "lineImage", "color": "#BFEFFF", "raycastTarget": False},
        {"$type": "Game.Scripts.Player.DepthMoverItemUI", "_image": ref("lineImage")}]))
    write("Animators/Crab.json", {
        "$type": "sq.AnimatorController",
        "clips": [{"name": "CrabIdle", "length": 1, "loop": True}, {"name": "CrabWalk", "length": 0.5, "loop": True},
                  {"name": "CrabHide", "length": 0.4}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "CrabIdle"}, {"name": "Move", "clip": "CrabWalk"},
            {"name": "Hide", "clip": "CrabHide"}]}]})


def carried_stack(target_id):
    """Ore models that follow the diver's back with a lag, one model per few ore held."""
    views = [obj("Ore%d" % i, (0, STACK["spacing"] * i, 0), oid="stackOre%d" % i, children=[
        mesh("Rock", "#F2B84B", scale=(0.3, 0.2, 0.3), euler=(0, 37 * i, 0))]) for i in range(STACK["models"])]
    return obj("CarriedStack", (0, 1.4, -6.7), [
        {"$type": "Game.Scripts.Mining.TransformRotator", "id": "stackRotator", "_speed": STACK["turn_speed"]},
        {"$type": "Game.Scripts.Economy.StackItemsMovement", "_target": ref(target_id),
         "_maxMoveTime": STACK["lag"], "_playerSpeedDelta": STACK["speed_delta"],
         "_transformRotator": ref("stackRotator"),
         "_speedBySqrDistanceMultiplier": {"keys": [{"time": 0, "value": 1}, {"time": 4, "value": 1.5},
                                                     {"time": 25, "value": 3}]}},
        {"$type": "Game.Scripts.Economy.MovingStackItems", "_itemAsset": asset("ItemAssets/MiningItem"),
         "_maxValueForStack": STACK["full_at"], "_scaleItemViewTime": STACK["grow_time"],
         "_itemViews": [ref("stackOre%d" % i) for i in range(STACK["models"])]}], children=views)


def counter(point_id):
    """The "+N" rows over the diver's head: the holder is placed at the head's screen point."""
    def row(i):
        rid = "counterRow%d" % i
        return obj("Row%d" % i, active=False, comps=[
            center_rect((0, 44 * i), (200, 40)),
            {"$type": "Game.Scripts.Progression.RewardItemCell", "id": rid, "_iconItem": ref(rid + "Icon"),
             "_numberItem": ref(rid + "Text")}], children=[
            obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (30, 0), (36, 36)),
                               {"$type": "sq.Image", "id": rid + "Icon", "raycastTarget": False}]),
            obj("Text", comps=[rect((0, 0), (1, 1), (0, 0.5), (72, 0), (-72, 0)),
                               text("", 32, "#FFF3B0", oid=rid + "Text", align=3)])])
    return obj("CounterHolder", oid="counterHolder", comps=[rect((0, 0), (0, 0), (0.5, 0), (0, 0), (0, 0))], children=[
        obj("Counter", comps=[
            center_rect((0, 0), (200, 40)),
            {"$type": "sq.CanvasGroup", "id": "diverCounterGroup", "alpha": 0, "interactable": False,
             "blocksRaycasts": False},
            {"$type": "Game.Scripts.Economy.ResourceCounter", "id": "diverCounter",
             "_canvasGroup": ref("diverCounterGroup"), "_itemCells": [ref("counterRow%d" % i)
                                                                       for i in range(COUNTER["rows"])],
             "_startYPos": COUNTER["slide"], "_timeShowCounter": COUNTER["show_time"],
             "_maxNumberCounters": COUNTER["rows"], "_point": ref(point_id), "_parent": ref("counterHolder")}],
            children=[row(i) for i in range(COUNTER["rows"])])])


def depth_scale():
    """Lines on the right edge that scroll with the diver's depth; shown with the depth read-out."""
    border, centre = DEPTH_SCALE["border"], DEPTH_SCALE["centre"]
    return obj("DepthScale", comps=[
        rect((1, 0.2), (1, 0.8), (1, 0.5), (-24, 0), (60, 0)), image("#0B1E2D60", False),
        {"$type": "Game.Scripts.Player.DepthMoverUI", "_itemsCount": DEPTH_SCALE["lines"],
         "_itemPrefab": tpl("UI/DepthLine"), "_parent": ref("depthScaleLines"),
         "_moveSpeed": DEPTH_SCALE["pixels_per_metre"],
         "_borderChangeAlphaData": {"StartChangeAlphaSize": border[0], "ZeroAlphaSize": border[1]},
         "_centerChangeAlphaData": {"StartChangeAlphaSize": centre[0], "ZeroAlphaSize": centre[1]}}], children=[
        obj("Lines", oid="depthScaleLines", comps=[rect(*FULL)]),
        obj("Mark", comps=[rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (0, 6)), image("#FFD23F", False)])])


def bubbles(oid):
    """Bubbles rising around the diver while under water."""
    return obj("Bubbles", (0, 1.6, 0.2), [
        {"$type": "sq.ParticleSystem", "id": oid, "playOnAwake": False, "looping": True, "startLifetime": 1.6,
         "startSpeed": 0.6, "startSize": 0.14, "endSize": 0.22, "startColor": "#E6F8FFC0", "endColor": "#E6F8FF00",
         "gravityModifier": -0.25, "emissionRate": 6, "maxParticles": 40, "shapeRadius": 0.3}])


def sinking_effect(oid):
    """The burst of air the diver lets out when the tank runs dry."""
    return obj("SinkingBubbles", (0, 1.7, 0.2), [
        {"$type": "sq.ParticleSystem", "id": oid, "playOnAwake": False, "looping": True, "startLifetime": 1.2,
         "startSpeed": 1.5, "startSize": 0.2, "endSize": 0.35, "startColor": "#FFFFFFE0", "endColor": "#FFFFFF00",
         "gravityModifier": -0.5, "emissionRate": 25, "maxParticles": 60, "shapeRadius": 0.4}])


def well_done_panel():
    """Shown when the lift brings the diver back up; its button asks for an interstitial ad."""
    return obj("WellDone", comps=[
        rect(*FULL), {"$type": "Game.Scripts.Level.WellDonePanel", "id": "wellDone", "_panel": ref("wellPanel"),
                      "_fadeImage": ref("wellFade"), "_joystick": ref("joystick"), "_button": ref("wellDoneOk")}],
        children=[
            obj("Fade", comps=[rect(*FULL), {"$type": "sq.Image", "id": "wellFade", "color": "#00000000",
                                             "enabled": False}]),
            obj("Panel", oid="wellPanel", scale=(0, 0, 0), comps=[center_rect((0, 0), (480, 300)),
                                                                   image("#0B1E2DE8", False)], children=[
                obj("Title", comps=[center_rect((0, 80), (440, 70)), text("Well done!", 48, "#FFD23F")]),
                obj("Hint", comps=[center_rect((0, 15), (440, 50)), text("Sell your ore at the exchanger", 26)]),
                button("Ok", (0, -85), (240, 80), "OK", "#2FA36B", "wellDoneOk")])])


def amount(value):
    """An amount as the game writes it: plain below 10 000, else one truncated decimal and K/M/B/T."""
    if value < 10000:
        return "%d" % value if value == int(value) else repr(value)
    for symbol, size in (("T", 1e12), ("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if value >= size:
            tenths = int(value / size * 10)
            return ("%d" % (tenths // 10) if tenths % 10 == 0 else "%.1f" % (tenths / 10)) + symbol


def pulsing_tank(name, oid, color, size, active=None):
    """An air tank on the diver's back that swells in danger colours when the air runs low."""
    return obj(name, (0, 1.0, -0.45), oid=oid, active=active, comps=[
        {"$type": "Game.Scripts.Upgrades.ScaleAndColorComponent", "id": oid + "Pulse", "_defaultColor": color,
         "_dangerColor": "#FF4040", "_startChangeColor": 0.3, "_scaleTime": 0.6, "_defaultScale": [1, 1, 1],
         "_maxScale": [1.25, 1.15, 1.25],
         "_scaleAnimationCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1},
                                           {"time": 1, "value": 0}]}},
        {"$type": "Game.Scripts.Player.Aqualung", "_scaleAndColorComponent": ref(oid + "Pulse"),
         "_renderer": ref(oid + "Mesh")}], children=[
        obj("Model", scale=(0.3 * size, 0.45 * size, 0.3 * size),
            comps=[{"$type": "sq.MeshRenderer", "id": oid + "Mesh", "mesh": "Cylinder", "color": color}])])
