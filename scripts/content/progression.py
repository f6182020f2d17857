"""Progression content: the map database and its map, the fade canvas, the next-island window,
and what the map scene gains: the next island's purchase point, the boat that carries the diver
there, and the map screens (reload with its confirmation, lose, win)."""
import json
import os

from content.common import (ROOT, asset, button, center_rect, image, mesh, obj, rect, ref, text, tpl,
                            write, zone)

MAP_SCENE = "Map"
LOADING_SCENE = "LoadingScene"

# The next island's purchase point stands on the shore between the lift and the lighthouse (the
# shop is left of the lift); the boat waits in the water in front of it and sails straight out
# to sea (10 units a second for the 2 s ride).
POINT_POS = (5, 0, 1.5)
BOAT_POS = (5, 0, 8)
BOAT_DESTINATION = (5, 0, 60)
BOAT_SPEED = 10


def level_unlock_condition():
    """Shows the next island's purchase point once every floor of the current island is open."""
    return {"$type": "Game.Scripts.Conditions.AllFloorBoughtConditionData"}


def map_assets():
    write("Maps/%s.json" % MAP_SCENE, {"$type": "MapManagerPackage.MapAsset", "SceneName": MAP_SCENE,
                                       "WinConditions": [], "LoseConditions": []})
    write("MapAssetDB.json", {"$type": "MapManagerPackage.MapAssetDB", "LoadingSceneName": LOADING_SCENE,
                              "DefaultSceneName": MAP_SCENE,
                              "StartAssetForNewCycle": asset("Maps/%s" % MAP_SCENE),
                              "MapAssets": [asset("Maps/%s" % MAP_SCENE)]})


def fade_canvas():
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    write("FadeCanvas.json", obj("FadeCanvas", comps=[
        rect((0, 0), (0, 0), (0, 0), (0, 0), (0, 0)),
        {"$type": "sq.Canvas", "renderMode": 0, "sortingOrder": 100},
        {"$type": "sq.CanvasScaler", "uiScaleMode": 1, "referenceResolution": {"x": 1280, "y": 720},
         "matchWidthOrHeight": 0.5},
        {"$type": "sq.GraphicRaycaster"},
        {"$type": "MapManagerPackage.UIFade", "_image": ref("fadeImage"), "_fadeTime": 1}], children=[
        obj("Black", comps=[full, {"$type": "sq.Image", "id": "fadeImage", "color": "#000000", "enabled": False}])]))


def next_level_window():
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
    write("Windows/BuyNextLevelWindow.json", obj("BuyNextLevelWindow", comps=[
        center_rect((0, -120), (460, 300)),
        {"$type": "Game.Scripts.Progression.BuyNextLevelWindow", "_buyButton": ref("buy"),
         "_moveToNextLevelButton": ref("move"), "_okButton": ref("ok"), "_costCell": ref("costCell"), "_notEnoughItemsToBuy": ref("tip"),
         "_buyNextLevelView": ref("buyView"), "_moveToNextLevelView": ref("moveView"),
         "_noLevelsToBuyView": ref("lockView"), "_unlockNextBuyConditionData": None, "_text": ref("lockLabel"),
         "_lockText": "Open every floor first", "_noLevelsToBuyText": "No island beyond this one yet",
         "_priceText": ref("price"), "_defaultPriceColor": "#FFD23F", "_notEnoughPriceColor": "#FF5050"}],
        children=[
            obj("Back", comps=[full, image("#0B1E2DD0", False)]),
            obj("Title", comps=[center_rect((0, 110), (420, 50)), text("NEXT ISLAND", 34)]),
            obj("BuyView", oid="buyView", comps=[full], children=[
                obj("Price", comps=[center_rect((0, 40), (240, 56)),
                                    {"$type": "Game.Scripts.Progression.RewardItemCell", "id": "costCell",
                                     "_iconItem": ref("costIcon"), "_numberItem": ref("price")}], children=[
                    obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (48, 48)),
                                       {"$type": "sq.Image", "id": "costIcon", "raycastTarget": False}]),
                    obj("Amount", comps=[rect((0, 0), (1, 1), (0, 0.5), (60, 0), (-60, 0)),
                                         text("", 36, "#FFD23F", oid="price", align=3)])]),
                button("Buy", (0, -60), (240, 80), "BUY", "#2FA36B", "buy")]),
            obj("MoveView", oid="moveView", active=False, comps=[full], children=[
                obj("Label", comps=[center_rect((0, 40), (420, 50)), text("Your boat is ready", 30)]),
                button("Move", (0, -60), (240, 80), "SAIL", "#2F7DA3", "move")]),
            obj("LockView", oid="lockView", active=False, comps=[full], children=[
                obj("Label", comps=[center_rect((0, 40), (420, 50)), text("", 28, oid="lockLabel")]),
                button("Ok", (0, -60), (200, 70), "OK", "#5B6770", "ok")]),
            obj("Tip", oid="tip", comps=[center_rect((0, 180), (420, 50)), {"$type": "Game.Scripts.Upgrades.ToolTip"}],
                children=[obj("TipText", comps=[full, text("Not enough money", 26, "#FF6060")])])]))


def next_island_objects():
    """The purchase point (hidden until the next level unlocks) and the boat with its deck."""
    point = obj("NextIslandPoint", POINT_POS, [
        {"$type": "Game.Scripts.Progression.BuyNextLevel", "id": "buyNextLevel", "_dummyForPlayer": ref("boatDeck"),
         "_playerChecker": ref("nextIslandZone"), "_nextLevelObject": ref("nextIslandShown")}], children=[
        obj("Shown", oid="nextIslandShown", active=False, children=[
            zone("Zone", (0, 1, 0), (2.4, 2, 2.4), "nextIslandZone"),
            mesh("Cylinder", "#4FC3F7", (0, 0.05, 0), (2.2, 0.1, 2.2)),
            obj("Label", (0, 1.8, 0), [{"$type": "sq.TextMesh", "text": "NEXT ISLAND", "color": "#FFFFFF",
                                        "characterSize": 0.3, "fontSize": 48, "anchor": "MiddleCenter"}])])])
    boat = obj("Boat", BOAT_POS, [
        {"$type": "Game.Scripts.Progression.ObjectMovement", "id": "boat", "_movePoint": ref("boatDestination"),
         "_speed": BOAT_SPEED}], oid="boatBody", children=[
        mesh("Box", "#A0683A", (0, 0.1, 0), (2.4, 0.7, 4.2)),
        mesh("Box", "#F2F2F2", (0, 0.75, -0.6), (1.6, 0.6, 1.4)),
        mesh("Cylinder", "#D0D0D0", (0, 1.6, 0.6), (0.12, 1.2, 0.12)),
        obj("Deck", (0, 0.45, 0.9), oid="boatDeck")])
    destination = obj("BoatDestination", BOAT_DESTINATION, oid="boatDestination")
    return [point, boat, destination]


def map_screens():
    """HUD children: the reload button and its confirmation, the lose and the win screens."""
    full = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))

    def screen(name, kind, title, label, color, oid):
        return obj(name, comps=[full, {"$type": "MapManagerPackage." + kind, "_view": ref(oid + "View"),
                                       "_button": ref(oid + "Button")}], children=[
            obj("View", oid=oid + "View", active=False, comps=[full, image("#0B1E2DE0")], children=[
                obj("Title", comps=[center_rect((0, 60), (600, 70)), text(title, 48, color)]),
                button("Button", (0, -50), (320, 90), label, "#2FA36B", oid + "Button")])])
    reload_button = obj("ReloadMap", comps=[
        full, {"$type": "MapManagerPackage.ReloadMapButtonUI", "_view": ref("reloadView"),
               "_button": ref("reloadButton"), "_reloadAreSureWindowUI": ref("reloadSure")}], children=[
        obj("View", oid="reloadView", comps=[rect((0, 1), (0, 1), (0, 1), (16, -144), (0, 0))], children=[
            obj("Button", comps=[rect((0, 1), (0, 1), (0, 1), (0, 0), (150, 48)), image("#0B1E2DB0"),
                                 {"$type": "sq.Button", "id": "reloadButton"},
                                 {"$type": "ZUV.Audio.ButtonClickSound"}],
                children=[obj("Label", comps=[full, text("RESTART", 24)])])])])
    sure = obj("ReloadAreSure", comps=[
        full, {"$type": "MapManagerPackage.ReloadAreSureWindowUI", "id": "reloadSure", "_view": ref("sureView"),
               "_yesButton": ref("sureYes"), "_noButton": ref("sureNo")}], children=[
        obj("View", oid="sureView", comps=[center_rect((0, 0), (520, 260)), image("#0B1E2DE8")], children=[
            obj("Question", comps=[center_rect((0, 70), (480, 50)), text("Restart the island?", 36)]),
            obj("Hint", comps=[center_rect((0, 25), (480, 40)), text("Your money and floors are kept", 24)]),
            button("Yes", (-110, -70), (180, 80), "YES", "#2FA36B", "sureYes"),
            button("No", (110, -70), (180, 80), "NO", "#A33A2F", "sureNo")])])
    return [reload_button, sure,
            screen("LoseMap", "LoseMapUI", "The map is lost", "TRY AGAIN", "#FF6060", "loseMap"),
            screen("WinMap", "WinMapUI", "Map complete!", "NEXT MAP", "#7FE0E8", "winMap")]


def _component(o, type_name):
    return next(c for c in o.get("components", []) if c["$type"] == type_name)


def _object(objects, name):
    return next(o for o in objects if o["name"] == name)


def extend_map_scene(name=MAP_SCENE):
    """Adds the next island, the boat and the map screens to the written map scene and wires the
    controller, the window factory and the camera to them."""
    path = os.path.join(ROOT, "Scenes", name + ".json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene["objects"]
    controller = _object(objects, "GameController")
    _component(controller, "Game.Scripts.Controllers.GameController").update(
        {"_buyNextLevel": ref("buyNextLevel"), "_boatMovement": ref("boat")})
    _component(controller, "Game.Scripts.Upgrades.GameFactoryUIData")["BuyNextLevelWindowPrefab"] = \
        tpl("Windows/BuyNextLevelWindow")
    _component(_object(objects, "Main Camera"), "Game.Scripts.Player.CameraFollow").update(
        {"_moveToNextLevelTarget": ref("boatBody"), "_moveToNextLevelSpeed": 0.08})
    hud = _object(objects, "HUD")
    # Above the HUD's panels, below its windows and the lose panel.
    windows_at = next(i for i, c in enumerate(hud["children"]) if c["name"] == "Windows")
    hud["children"][windows_at:windows_at] = map_screens()
    objects[-1:-1] = next_island_objects()  # before the event system
    write("Scenes/%s.json" % name, scene)


def main():
    map_assets()
    fade_canvas()
    next_level_window()
    extend_map_scene()
