"""The first-session tutorial: the sequences of the map scene (level 1's first dive, sale,
floor, shop and upgrade; level 2's arrival), the guide arrow, the hands over the lift window's
buttons, the message window, and the places and way-point markers the steps send the diver to.

Every sequence writes its force-end condition: null (it must play) or a real condition (it is
past once that holds: on the next island the first session is over); the code default would
complete it without playing. A step whose goal is already reached (a floor bought, the shop
built) ends at its start, so a sequence never waits for what a save already holds."""
from content.common import asset, center_rect, image, item, mesh, obj, rect, ref, text, zone
from content.localization import TEXTS as LOCALIZED_TEXTS

ARROW_COLOR = "#FF40FF"  # magenta: no other object of the game has it


def cond(kind, **fields):
    c = {"$type": "Game.Scripts.Conditions.%sConditionData" % kind}
    c.update(fields)
    return c


def level_is(index):
    return cond("ChangeLevel", _level=index)


def step(kind, name, arrow=0, arrow_range=0, **fields):
    """arrow: 0 none, 1 on the island, 2 in the water, 3 both; arrow_range: 1 default, 2 long."""
    s = {"$type": "Game.Scripts.Tutorial.%s" % kind, "_name": name, "_tutorialArrowType": arrow,
         "_tutorialArrowRange": arrow_range}
    s.update(fields)
    return s


def message(name, key, text_en, sprite):
    return step("ShowUITutorialStep", name, _text=text_en, _textKey=key, _sprite=sprite)


ON_GROUND, IN_WATER = 1, 2
DEFAULT, LONG = 1, 2
DOWN_HAND, UP_HAND = 1, 2

def say(name, key, sprite):
    """A message by its key; the English text of the key is the window's default."""
    english = next(en for k, en, _ in LOCALIZED_TEXTS if k == key)
    return message(name, key, english, sprite)


def sequences():
    """(name, start condition, force-end condition, steps) in priority order."""
    l1 = level_is(0)
    after_level1 = level_is(1)  # on the next island the first session is over
    shop = "Level1UpgradeShop"
    return [
        ("Level1_WalkToLift", l1, None, [
            step("EnterToLiftStep", "Walk into the lift", ON_GROUND, LONG)]),
        ("Level1_LiftDown", l1, after_level1, [
            say("Welcome", "tutorial_lift_down", "Sprites/TutorialLift"),
            step("EnterToLiftAndShowHandStep", "Press Down", ON_GROUND, DEFAULT, _tutorialHandType=DOWN_HAND,
                 _conditionData=cond("ChangeFloor", _floor=1))]),
        ("Level1_MineFirst", l1, after_level1, [
            step("EndMiningStep", "Mine the marked rock", IN_WATER, LONG, _type=1)]),
        ("Level1_RideUp", l1, after_level1, [
            step("EnterToLiftAndShowHandStep", "Press Up", IN_WATER, DEFAULT, _tutorialHandType=UP_HAND,
                 _conditionData=cond("ChangeFloor", _floor=0))]),
        ("Level1_Exchange", l1, after_level1, [
            step("ExchangeTutorialStep", "Step on the exchanger", ON_GROUND, LONG),
            say("Money", "tutorial_exchange", "Sprites/Coin")]),
        ("Level1_BuyFloor", l1, after_level1, [
            step("HasResourcesStep", "Earn the floor's price", _items=[item("ItemAssets/Money", 40)]),
            say("A deeper floor", "tutorial_buy_floor", "Sprites/TutorialLift"),
            step("GoToTargetTutorialStep", "Buy floor 2", ON_GROUND, LONG, _goToTargetId="Level1BuyFloor2",
                 _completeConditionData=cond("BuyFloor", _floor=2))]),
        ("Level1_BuildShop", l1, after_level1, [
            say("The shop", "tutorial_build_shop", "Sprites/TutorialShop"),
            step("GoToTargetTutorialStep", "Pay for the shop", ON_GROUND, LONG, _goToTargetId="Level1Shop",
                 _completeConditionData=cond("BuildBuilding", _id=shop))]),
        ("Level1_BuyUpgrade", l1, after_level1, [
            say("Upgrades", "tutorial_buy_upgrade", "Sprites/UpgradeSpeed"),
            step("GoToTargetTutorialStep", "Buy the flippers", ON_GROUND, LONG, _goToTargetId="Level1Shop",
                 _completeConditionData=cond("HasUpgrade", _upgradeAsset=asset("Upgrades/PlayerSwimSpeed"),
                                             _level=1))]),
        ("Level2_Arrival", level_is(1), None, [
            say("New island", "tutorial_level2", "Sprites/TutorialIsland"),
            step("EnterToLiftStep", "Walk into the lift", ON_GROUND, LONG)]),
    ]


FIRST_SESSION = [name for name, *_ in sequences() if name.startswith("Level1_")]


def arrow_data(default, long_, roll, far, near):
    return {"DefaultChangeOffsetDistance": default, "LongChangeOffsetDistance": long_, "ZRotation": roll,
            "DefaultStartOffset": list(far), "NearStartOffset": list(near)}


def arrow():
    """The guide arrow: a magenta chevron on a shaft, pointing along its forward axis."""
    parts = [
        mesh("Box", ARROW_COLOR, (0, 0, -0.45), (0.22, 0.22, 0.9)),
        mesh("Box", ARROW_COLOR, (0.2, 0, 0.05), (0.22, 0.22, 0.7), euler=(0, -40, 0)),
        mesh("Box", ARROW_COLOR, (-0.2, 0, 0.05), (0.22, 0.22, 0.7), euler=(0, 40, 0)),
    ]
    return obj("TutorialArrow", comps=[
        {"$type": "Game.Scripts.Tutorial.TutorialArrow", "id": "tutorialArrow", "_view": ref("tutorialArrowView"),
         "_moveSpeed": 12, "_rotationSpeed": 8, "_offsetFromPlayer": [0, 3, 0], "_offsetFromTarget": [0, -0.4, 0],
         "_onGroundData": arrow_data(4, 20, 0, (0, 0, 1.2), (0, 0, -0.6)),
         "_inWaterData": arrow_data(4, 10, 0, (0, 0, 1.5), (0, 0, -0.6))}],
        children=[obj("View", oid="tutorialArrowView", active=False, children=parts)])


def controller():
    """The map scene's tutorial: the controller and its sequences."""
    seqs, refs = [], []
    for i, (name, start, force_end, steps) in enumerate(sequences()):
        sid = "tutorialSequence%d" % i
        refs.append(ref(sid))
        seqs.append(obj(name, comps=[{"$type": "Game.Scripts.Tutorial.TutorialSequence", "id": sid, "_name": name,
                                      "_startConditionData": start, "_forceEndConditionData": force_end,
                                      "_steps": steps}]))
    return obj("Tutorial", comps=[{"$type": "Game.Scripts.Tutorial.TutorialController", "id": "tutorial",
                                   "_tutorialArrow": ref("tutorialArrow"), "_sequences": refs}], children=seqs)


def scene_objects():
    return [controller(), arrow()]


def hud_objects():
    """Under the HUD canvas: the message window (hidden until a message comes) and its holder."""
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    window = obj("TutorialWindow", oid="tutorialWindow", active=False, comps=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 24), (640, 190)), image("#0B1E2DF0"),
        {"$type": "Game.Scripts.Tutorial.UITutorialWindow", "id": "tutorialWindowLogic",
         "_closeBtn": ref("tutorialClose"), "_text": ref("tutorialText"), "_image": ref("tutorialPicture")}],
        children=[
            obj("Picture", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (20, 0), (140, 140)),
                                  {"$type": "sq.Image", "id": "tutorialPicture", "color": "#FFFFFF",
                                   "raycastTarget": False}]),
            obj("Text", comps=[rect((0, 0), (1, 1), (0, 0.5), (180, 20), (-200, -60)),
                               text("", 26, oid="tutorialText", align=3)]),
            obj("Close", comps=[rect((1, 0), (1, 0), (1, 0), (-16, 14), (120, 56)), image("#2FA36B"),
                                {"$type": "sq.Button", "id": "tutorialClose"}, {"$type": "ZUV.Audio.ButtonClickSound"}],
                children=[obj("Label", comps=[full, text("OK", 30)])])])
    return [obj("TutorialMessages", comps=[full, {"$type": "Game.Scripts.Tutorial.UITutorialControler",
                                                   "_uiTutorialWindow": ref("tutorialWindowLogic")}],
                children=[window])]


def with_hand(button_node, hand_type):
    """A pointing hand left of a lift window button, hidden until a step shows it."""
    hand = obj("TutorialHand", comps=[
        rect((0, 0.5), (0, 0.5), (1, 0.5), (-6, 0), (96, 96)),
        {"$type": "sq.Image", "sprite": "Sprites/TutorialHand", "color": "#FFFFFF", "raycastTarget": False},
        {"$type": "Game.Scripts.Tutorial.TutorialHandUI", "_tutorialHandType": hand_type}])
    button_node.setdefault("children", []).append(hand)
    return button_node


def place(pid, pos, size):
    """A place the steps send the diver to: its zone, the point the arrow shows and a way-point
    ring on the ground around it."""
    return obj("Target" + pid, pos, comps=[
        {"$type": "Game.Scripts.Tutorial.GoToTarget", "_id": pid, "_playerChecker": ref(pid + "Zone"),
         "_tutorialArrowTarget": ref(pid + "Arrow"), "_waypointArrow": ref(pid + "Marker")}], children=[
        zone("Zone", (0, 1, 0), (size, 2, size), pid + "Zone"),
        obj("ArrowPoint", (0, 2.4, 0), oid=pid + "Arrow", euler=(90, 0, 0)),
        obj("Waypoint", oid=pid + "Marker", comps=[{"$type": "Game.Scripts.Tutorial.TutorialWaypointArrow"}],
            children=[mesh("Cylinder", ARROW_COLOR, (0, 0.02, 0), (size + 0.6, 0.02, size + 0.6))])])


def level_places(level, lift_x=0.0):
    """The places of a level's island, in its sea template (the floor purchase points live there)."""
    if level != 1:
        return []
    return [place("Level1BuyFloor2", (lift_x + 4, 0, -4), 2),
            place("Level1Shop", (lift_x - 7.5, 0, -0.8), 2.4)]


def level_tutorial_data(level):
    """The level container's tutorial mining objects: the one nearest the lift on floor 1."""
    return {"FirstMiningObject": ref("mine3"), "SecondMiningObject": ref("mine2")}


def sprites(png):
    png("Sprites/TutorialHand.png", 48, hand_pixel)
    png("Sprites/TutorialLift.png", 32, lift_pixel)
    png("Sprites/TutorialShop.png", 32, shop_pixel)
    png("Sprites/TutorialIsland.png", 32, island_pixel)


def hand_pixel(x, y):
    # A hand pointing right: a fist with the index finger out, outlined in dark blue.
    def inside(px, py):
        fist = 6 <= px <= 26 and 16 <= py <= 38
        finger = 26 <= px <= 44 and 18 <= py <= 25
        thumb = 14 <= px <= 24 and 11 <= py <= 16
        return fist or finger or thumb
    if inside(x, y):
        edge = not all(inside(x + dx, y + dy) for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)))
        return (11, 30, 45, 255) if edge else (255, 224, 189, 255)
    return (0, 0, 0, 0)


def lift_pixel(x, y):
    # A cabin with a down arrow on a blue sea.
    if 8 <= x <= 23 and 4 <= y <= 27:
        if 10 <= x <= 21 and 6 <= y <= 25:
            arrow_ = (abs(x - 15.5) < 2 and 9 <= y <= 18) or (y >= 16 and abs(x - 15.5) <= 22 - y)
            return (47, 125, 163, 255) if arrow_ else (201, 211, 218, 255)
        return (91, 103, 112, 255)
    return (44, 143, 184, 255) if y > 16 else (0, 0, 0, 0)


def shop_pixel(x, y):
    # A stall: a red roof over a brown counter.
    if 4 <= y <= 10 and abs(x - 15.5) <= 4 + (y - 4) * 2:
        return (217, 83, 79, 255)
    if 11 <= y <= 27 and 5 <= x <= 26:
        return (109, 76, 65, 255) if y >= 20 else (201, 162, 107, 255)
    return (0, 0, 0, 0)


def island_pixel(x, y):
    # Sand under a palm, in the sea.
    if y >= 22:
        return (44, 143, 184, 255) if y >= 26 or abs(x - 15.5) > 11 else (217, 196, 138, 255)
    if 14 <= x <= 16 and 8 <= y < 22:
        return (160, 104, 58, 255)
    if y <= 9 and abs(x - 15.5) <= 9 - abs(y - 5) * 1.5:
        return (63, 163, 77, 255)
    return (0, 0, 0, 0)
