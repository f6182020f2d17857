"""The game's sound content: which clip each material's hit plays, the music sources and the
audio controller of a map scene, and the music and effects switches of the HUD. The clips
themselves are made by scripts/make_sounds.py."""
import os
import sys

from content.common import image, obj, rect, ref, text

# The hit sound of each mining material (clip names under Sounds/NonLanguage/).
HIT_SOUNDS = {"Rock": "hit_rock", "Crystal": "hit_crystal", "Crab": "hit_rock"}  # the crab's shell rings like stone

# The effect clips the game's audio controller plays, by what happens.
GAME_SOUNDS = {"PickUp": "pickup", "Exchange": "exchange", "Purchase": "purchase", "LiftDoor": "lift_door",
               "LiftMotor": "lift_motor", "LowAir": "low_air", "Bubbles": "bubbles", "BubblesPause": 2.5,
               "LowAirFirst": 0.3, "LowAirSecond": 0.1}

MUSIC_TYPE = 2  # AudioSourceType.Music


def music_source(oid, clip):
    return {"$type": "sq.AudioSource", "id": oid, "clip": {"name": "Sounds/NonLanguage/" + clip}, "volume": 1.0,
            "loop": True, "playOnAwake": False}


def map_audio():
    """The map scene's audio object: the island and sea tracks and the controller that plays
    them and the effects through the framework's groups."""
    return obj("Audio", comps=[
        music_source("islandMusic", "music_island"),
        music_source("seaMusic", "music_sea"),
        # The island track starts once the level is up, if the music switch is on.
        {"$type": "Game.Scripts.Controllers.AudioController",
         "_ambientAudio": {"AudioSource": ref("islandMusic"), "AudioSourceType": MUSIC_TYPE},
         "_seaAudio": {"AudioSource": ref("seaMusic"), "AudioSourceType": MUSIC_TYPE},
         "_sounds": GAME_SOUNDS}])


def settings_toggle(name, kind, label, y):
    """A HUD switch in the lower right corner: bright while on."""
    oid = "toggle" + name
    return obj(name + "Toggle", comps=[
        rect((1, 0), (1, 0), (1, 0), (-16, y), (120, 52)), image("#0B1E2DB0"),
        {"$type": "sq.Toggle", "id": oid, "graphic": ref(oid + "On")},
        {"$type": "Game.Scripts.Audio.AudioSettingsToggle", "_kind": kind, "_toggle": ref(oid)}], children=[
        obj("On", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-8, -8)),
                         image("#2FA36B", False, oid=oid + "On")]),
        obj("Label", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text(label, 26)])])


def hud_toggles():
    return [settings_toggle("Music", 0, "MUSIC", 84), settings_toggle("Sound", 1, "SOUND", 20)]


def write_sounds():
    """Runs the sound synthesiser, so one content run leaves every generated file current."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    import make_sounds
    make_sounds.main()
