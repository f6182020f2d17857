"""The hidden debug menu's content: its settings asset (the access code, kept only as its
SHA-256) and the version label in the HUD that carries the six-tap gesture."""
from content.common import image, obj, rect, text, write

# SHA-256 of the testers' access code. The code itself is handed to testers, never stored here.
ACCESS_CODE_SHA256 = "cd91c5876cd288087223b6e1b844a78dfeb0d2298d56814e3388934274fb9277"
VERSION_LABEL = "1.0.0"  # digits only: no text key


def write_settings():
    write("HiddenMenuSettings.json", {"$type": "ZUV.Debug.HiddenMenuSettings",
                                      "access_code_sha256": ACCESS_CODE_SHA256})


def hud_objects():
    """The version label, bottom-left: six taps within 8 seconds open the code gate."""
    return [obj("VersionLabel", comps=[
        rect((0, 0), (0, 0), (0, 0), (12, 8), (140, 36)), image("#00000030"),
        {"$type": "ZUV.Debug.HiddenInformation", "active": True}], children=[
        obj("Text", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text(VERSION_LABEL, 22, "#FFFFFFA0")])])]


def main():
    write_settings()
