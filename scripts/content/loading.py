"""The scene flow's content: the loading scene (progress bar, consent window), the fade
screen with its loading widgets, the scene list with the loading scene first, and the
scene-flow settings of ProjectSettings (addresses empty by default)."""
import json
import os

from content.common import ROOT, button, center_rect, image, obj, rect, ref, text, write

FULL = rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))
CANVAS = [
    {"$type": "sq.Canvas", "renderMode": 0, "sortingOrder": 0},
    {"$type": "sq.CanvasScaler", "uiScaleMode": 1, "referenceResolution": {"x": 1280, "y": 720},
     "matchWidthOrHeight": 0.5},
    {"$type": "sq.GraphicRaycaster"}]
PROGRESS = "ZUV.SceneManagement.LoadingProgressView"

# Settings this module owns; other keys of ProjectSettings are left as they are.
SETTINGS = {
    "first_scene_name": "Map",
    "device_platform": "Android",
    "country_lookup_url": "",
}


def progress_bar(prefix, pos, width, color):
    """A bar filled from the left and a percentage, both following the loading progress."""
    return obj(prefix + "Progress", comps=[
        center_rect(pos, (width, 26)), image("#0B1E2D", False),
        {"$type": PROGRESS, "bar": ref(prefix + "Fill"), "percent": ref(prefix + "Percent")}], children=[
        obj("Fill", comps=[FULL, {"$type": "sq.Image", "id": prefix + "Fill", "color": color, "type": 3,
                                  "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}]),
        obj("Percent", comps=[center_rect((0, -34), (200, 32)), text("0%", 24, oid=prefix + "Percent")])])


def fade_screen():
    write("FadeScreen.json", obj("FadeScreen", comps=[
        FULL, {"$type": "sq.CanvasGroup", "alpha": 0}, image("#02101C"),
        {"$type": "ZUV.SceneManagement.ServiceFade"}], children=[
        obj("LoadingLabel", active=False, comps=[center_rect((0, 40), (600, 50)), text("Loading...", 34)]),
        obj("LoadingBar", active=False, children=[progress_bar("fade", (0, -20), 520, "#F2B84B")],
            comps=[FULL])]))


def consent_window():
    body = ("We and our partners use your data to show ads and to measure and improve the game. "
            "Please read our privacy policy and terms of use, and confirm to play.")
    return obj("ConsentWindow", oid="consent", active=False, comps=[
        FULL, image("#000000A0"),
        {"$type": "ZUV.Utility.GDPRWindowUI", "id": "gdpr", "okButton": ref("consentOk"),
         "privacyPolicyButton": ref("consentPolicy"), "termsOfUseButton": ref("consentTerms"),
         "urlPrivacyPolicy": "", "urlTermsOfUse": ""}], children=[
        obj("Panel", comps=[center_rect((0, 0), (720, 460)), image("#12324A")], children=[
            obj("Title", comps=[center_rect((0, 170), (640, 60)), text("Your privacy", 40)]),
            obj("Body", comps=[center_rect((0, 70), (640, 130)), text(body, 24)]),
            button("PrivacyPolicy", (-165, -40), (300, 64), "PRIVACY POLICY", "#2F7DA3", "consentPolicy"),
            button("TermsOfUse", (165, -40), (300, 64), "TERMS OF USE", "#2F7DA3", "consentTerms"),
            button("Confirm", (0, -150), (400, 80), "ACCEPT AND PLAY", "#2FA36B", "consentOk")])])


def loading_scene():
    write("Scenes/LoadingScene.json", {"objects": [
        obj("Main Camera", (0, 0, -10), [{"$type": "sq.Camera", "backgroundColor": "#0E3B57"}]),
        obj("Loading", comps=[{"$type": "Game.Scripts.Loading.LoadingScript", "GdprWindowUi": ref("gdpr")}]),
        obj("LoadingCanvas", comps=[rect((0, 0), (0, 0), (0, 0), (0, 0), (0, 0))] + CANVAS, children=[
            obj("Background", comps=[FULL, image("#0E3B57", False)]),
            obj("Title", comps=[center_rect((0, 120), (800, 90)), text("SEA QUARRY", 72, "#F2B84B")]),
            obj("Subtitle", comps=[center_rect((0, 50), (800, 40)), text("Loading the island...", 28)]),
            progress_bar("loading", (0, -80), 600, "#2FA36B"),
            consent_window()]),
        obj("EventSystem", comps=[{"$type": "sq.EventSystem"}])]})


def scene_list():
    """The loading scene becomes the first scene of the list the main script wrote."""
    path = os.path.join(ROOT, "BuildSettings.json")
    with open(path, encoding="utf-8") as f:
        scenes = [s for s in json.load(f)["scenes"] if s != "LoadingScene"]
    write("BuildSettings.json", {"scenes": ["LoadingScene"] + scenes})


def project_settings():
    """Sets this module's keys line by line, so the file keeps its layout and other keys."""
    path = os.path.join(ROOT, "ProjectSettings.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    for key, value in SETTINGS.items():
        prefix = '  "%s": ' % key
        at = next((i for i, line in enumerate(lines) if line.startswith(prefix)), None)
        if at is not None:
            comma = "," if lines[at].rstrip().endswith(",") else ""
            lines[at] = prefix + json.dumps(value) + comma
        else:
            close = max(i for i, line in enumerate(lines) if line.strip() == "}")
            lines[close - 1] = lines[close - 1].rstrip(",") + ","
            lines.insert(close, prefix + json.dumps(value))
    text = "\n".join(lines) + "\n"
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    fade_screen()
    loading_scene()
    scene_list()
    project_settings()
