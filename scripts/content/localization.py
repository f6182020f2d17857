"""Languages, texts and the service screens.

Every player-visible text of the game is shown through a key: the text files
(LanguageText/Text<language>.xml) hold one entry per key for each shipped language, and
`localize()` gives every authored UI or world text whose English wording is in the table a
LanguageTextKey, so other areas keep authoring plain English texts and get the key here. A
text with letters that has no key stops the script. It also writes the service UI of the map
scene (settings and pause panels, their buttons, the quit dialog's template, warning and
notice templates) and the flag sprites of the language toggles.
"""
import glob
import json
import os
import re
import struct
import zlib

from content.common import ROOT, center_rect, image, obj, rect, ref, text, write

LANGUAGES = [("English", 10), ("Russian", 30)]

# key, English, Russian. Keys read by code: hud_floor_prefix, hud_depth_postfix,
# lift_floor_prefix, upgrade_max and upgrade_<Id>_name / _description (game displays),
# quit_dialogue (the quit dialog), play_btn (LanguageText).
TEXTS = [
    ("hud_air", "AIR", "ВОЗДУХ"),
    ("hud_floor_prefix", "Floor: ", "Этаж: "),
    ("hud_depth_postfix", " m", " м"),
    ("lift_up", "UP", "ВВЕРХ"),
    ("lift_down", "DOWN", "ВНИЗ"),
    ("lift_floor_prefix", "Floor ", "Этаж "),
    ("buy", "BUY", "КУПИТЬ"),
    ("lift_all_floors_open", "All floors open", "Все этажи открыты"),
    ("not_enough_money", "Not enough money", "Недостаточно денег"),
    ("exchange", "EXCHANGE", "ОБМЕН"),
    ("lose_title", "Out of air!", "Воздух кончился!"),
    ("lose_hint", "The ore you carry will be lost", "Руда, которую вы несёте, пропадёт"),
    ("lose_continue", "CONTINUE (AD)", "ПРОДОЛЖИТЬ (РЕКЛАМА)"),
    ("lose_give_up", "GIVE UP", "СДАТЬСЯ"),
    ("settings_button", "Settings", "Настройки"),
    ("settings_title", "SETTINGS", "НАСТРОЙКИ"),
    ("settings_music", "Mute music", "Без музыки"),
    ("settings_effects", "Mute effects", "Без эффектов"),
    ("settings_vibration", "No vibration", "Без вибрации"),
    ("close", "CLOSE", "ЗАКРЫТЬ"),
    ("pause_title", "PAUSED", "ПАУЗА"),
    ("pause_resume", "RESUME", "ПРОДОЛЖИТЬ"),
    ("pause_settings", "SETTINGS", "НАСТРОЙКИ"),
    ("pause_quit", "QUIT", "ВЫЙТИ"),
    ("quit_dialogue", "Do you want to quit ?", "Вы хотите выйти из игры?"),
    ("ok", "OK", "ДА"),
    ("cancel", "CANCEL", "ОТМЕНА"),
    ("play_btn", "PLAY", "ИГРАТЬ"),
    ("hud_music", "MUSIC", "МУЗЫКА"),
    ("hud_sound", "SOUND", "ЗВУК"),
    ("well_done_title", "Well done!", "Отлично!"),
    ("well_done_hint", "Sell your ore at the exchanger", "Сдайте руду в обменник"),
    ("loading_text", "Loading the island...", "Загружаем остров..."),
    ("loading_label", "Loading...", "Загрузка..."),
    ("consent_title", "Your privacy", "Ваша конфиденциальность"),
    ("consent_text", "We and our partners use your data to show ads and to measure and improve the game. Please "
     "read our privacy policy and terms of use, and confirm to play.",
     "Мы и наши партнёры используем ваши данные для рекламы и улучшения игры. Прочтите политику "
     "конфиденциальности и условия и подтвердите, чтобы играть."),
    ("consent_accept", "ACCEPT AND PLAY", "ПРИНЯТЬ И ИГРАТЬ"),
    ("consent_policy", "PRIVACY POLICY", "ПОЛИТИКА"),
    ("consent_terms", "TERMS OF USE", "УСЛОВИЯ"),
    ("restart", "RESTART", "ЗАНОВО"),
    ("restart_question", "Restart the island?", "Начать остров заново?"),
    ("restart_hint", "Your money and floors are kept", "Деньги и этажи сохранятся"),
    ("yes", "YES", "ДА"),
    ("no", "NO", "НЕТ"),
    ("map_lost", "The map is lost", "Карта не найдена"),
    ("try_again", "TRY AGAIN", "ЕЩЁ РАЗ"),
    ("map_complete", "Map complete!", "Карта пройдена!"),
    ("next_map", "NEXT MAP", "СЛЕДУЮЩАЯ КАРТА"),
    ("next_island", "NEXT ISLAND", "СЛЕДУЮЩИЙ ОСТРОВ"),
    ("boat_ready", "Your boat is ready", "Ваша лодка готова"),
    ("sail", "SAIL", "ОТПЛЫТЬ"),
    ("upgrades_sign", "UPGRADES", "УЛУЧШЕНИЯ"),
    ("upgrade_shop", "UPGRADE SHOP", "МАГАЗИН УЛУЧШЕНИЙ"),
    ("lighthouse", "LIGHTHOUSE", "МАЯК"),
    ("pad_swim", "SWIM", "ПЛАВАНИЕ"),
    ("pad_pick", "PICK", "КИРКА"),
    ("upgrade_max", " MAX", " МАКС."),
    # Upgrade assets (names and descriptions, for the upgrade shop).
    ("upgrade_PlayerAirCapacity_name", "Air tank", "Баллон"),
    ("upgrade_PlayerAirCapacity_description", "More air for deeper dives", "Больше воздуха для глубоких погружений"),
    ("upgrade_PlayerSwimSpeed_name", "Flippers", "Ласты"),
    ("upgrade_PlayerSwimSpeed_description", "Swim faster", "Плавайте быстрее"),
    ("upgrade_PlayerMiningDamage_name", "Pickaxe", "Кирка"),
    ("upgrade_PlayerMiningDamage_description", "Break rocks with fewer hits", "Разбивайте камни меньшим числом ударов"),
]

# Generated texts: a pattern of the English wording, the key and the Russian wording made
# from its numbers.
PATTERNS = [
    (re.compile(r"^Floor (\d+): (\d+)$"), "floor_price_{0}_{1}", "Floor {0}: {1}", "Этаж {0}: {1}"),
    (re.compile(r"^-(\d+) m$"), "depth_marker_{0}", "-{0} m", "-{0} м"),
    (re.compile(r"^(\d+) m$"), "depth_{0}", "{0} m", "{0} м"),
]

# Texts with letters that are no words of a language.
NOT_WORDS = {
    "II",                 # the pause sign
    "Language: English",  # the language button's caption, written in each language by the button
    "SEA QUARRY",         # the game's name
}

# Documents whose texts the player sees in the game (sample scenes are not the game).
LOCALIZED_DOCUMENTS = ["Scenes/Map.json", "Scenes/LoadingScene.json", "Windows/*.json", "Levels/*.json",
                       "UI/*.json", "WarningPanel.json", "ServiceMessage.json", "FadeScreen.json"]
TEXT_TYPES = ("sq.Text", "sq.TextMesh")
KEY_TYPE = "ZUV.Localization.LanguageTextKey"

FLAGS = ["Sprites/Flags/English", "Sprites/Flags/Russian"]


# ---------------------------------------------------------------- keys for authored texts

def key_for(english, generated):
    for key, en, _ in TEXTS:
        if en == english:
            return key
    for pattern, key_fmt, en_fmt, ru_fmt in PATTERNS:
        m = pattern.match(english)
        if m:
            key = key_fmt.format(*m.groups())
            generated[key] = (en_fmt.format(*m.groups()), ru_fmt.format(*m.groups()))
            return key
    return None


def needs_key(s):
    if s in NOT_WORDS:
        return False
    return bool(re.search(r"[A-Za-z]", re.sub(r"<[^>]*>", "", s or "")))


def localize_node(node, generated, missing, where):
    if isinstance(node, list):
        for n in node:
            localize_node(n, generated, missing, where)
        return
    if not isinstance(node, dict):
        return
    comps = node.get("components")
    if isinstance(comps, list):
        texts = [c for c in comps if isinstance(c, dict) and c.get("$type") in TEXT_TYPES]
        has_key = any(isinstance(c, dict) and c.get("$type") == KEY_TYPE for c in comps)
        for t in texts:
            s = t.get("text", "")
            if not needs_key(s) or has_key:
                continue
            key = key_for(s, generated)
            if key:
                comps.append({"$type": KEY_TYPE, "text_key": key})
                has_key = True
            else:
                missing.append("%s: %s %r" % (where, node.get("name"), s))
    for v in node.values():
        if isinstance(v, (list, dict)):
            localize_node(v, generated, missing, where)


def localize():
    """Adds the keys to the shipped documents and answers the generated entries."""
    generated, missing = {}, []
    for pattern in LOCALIZED_DOCUMENTS:
        for path in sorted(glob.glob(os.path.join(ROOT, pattern))):
            rel = os.path.relpath(path, ROOT)
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            localize_node(doc, generated, missing, rel)
            write(rel, doc)
    if missing:
        raise SystemExit("localization: texts without a key (add them to TEXTS in scripts/content/"
                         "localization.py):\n  " + "\n  ".join(missing))
    # The lift window's floor label is composed by code from this prefix.
    patch_component("Windows/BuyLiftFloorWindow.json", "Game.Scripts.Level.BuyLiftFloorWindow",
                    {"_prefixFloorLevelText": "Floor "})
    return generated


def patch_component(rel, type_name, fields):
    path = os.path.join(ROOT, rel)
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for c in doc.get("components", []):
        if c.get("$type") == type_name:
            c.update(fields)
    write(rel, doc)


# ---------------------------------------------------------------- text files

def xml_attr(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
            .replace("\n", "&#10;"))


def text_files(generated):
    entries = [(k, en, ru) for k, en, ru in TEXTS] + [(k, en, ru) for k, (en, ru) in sorted(generated.items())]
    for index, (language, _) in enumerate(LANGUAGES):
        lines = ['<?xml version="1.0" encoding="utf-8"?>', "<LocalizationText>", "  <data>"]
        for key, *words in entries:
            lines.append('    <String key="%s" text="%s" />' % (xml_attr(key), xml_attr(words[index])))
        lines += ["  </data>", "</LocalizationText>", ""]
        path = os.path.join(ROOT, "LanguageText", "Text%s.xml" % language.lower())
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))


def project_settings():
    """The project reads XML texts; the rest of the settings stays as authored."""
    path = os.path.join(ROOT, "ProjectSettings.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    doc["available_languages"] = [v for _, v in LANGUAGES]
    doc["locale_text_format"] = 2  # XmlSingleRoot
    doc["localized_text_path"] = {"prefix": "LanguageText/Text", "postfix": ""}
    write("ProjectSettings.json", doc)


# ---------------------------------------------------------------- sprites

def png(rel, w, h, rgba_at):
    rows = b"".join(b"\x00" + b"".join(bytes(rgba_at(x, y)) for x in range(w)) for y in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    path = os.path.join(ROOT, rel + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def flag_english(x, y):
    # Blue field, white and red crosses, white and red diagonals.
    w, h = 48, 32
    cx, cy = x - w / 2 + 0.5, y - h / 2 + 0.5
    if abs(cx) < 3 or abs(cy) < 3:
        return (200, 16, 46, 255)
    if abs(cx) < 6 or abs(cy) < 6:
        return (255, 255, 255, 255)
    d1, d2 = abs(cx * h / w - cy), abs(cx * h / w + cy)
    if d1 < 1.5 or d2 < 1.5:
        return (200, 16, 46, 255)
    if d1 < 3.5 or d2 < 3.5:
        return (255, 255, 255, 255)
    return (1, 33, 105, 255)


def flag_russian(x, y):
    return [(255, 255, 255, 255), (0, 57, 166, 255), (213, 43, 30, 255)][min(2, y * 3 // 32)]


def no_internet(x, y):
    # A grey disc with a red slash.
    d = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
    if d > 30:
        return (0, 0, 0, 0)
    if abs(x - y) < 4 and d < 28:
        return (220, 50, 50, 255)
    return (90, 100, 110, 255) if d > 24 else (200, 210, 220, 255)


def sprites():
    png(FLAGS[0], 48, 32, flag_english)
    png(FLAGS[1], 48, 32, flag_russian)
    png("Nointernet", 64, 64, no_internet)


# ---------------------------------------------------------------- widgets

FULL = ((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def label(s, size=28, color="#FFFFFF", oid=None):
    return obj("Label", comps=[rect(*FULL), text(s, size, color, oid=oid)])


CLICK = {"$type": "ZUV.Audio.ButtonClickSound"}  # every button clicks


def button(name, pos, size, caption, color, oid, extra=None, active=None, anchor=None):
    r = rect(anchor, anchor, anchor, pos, size) if anchor else center_rect(pos, size)
    return obj(name, active=active, comps=[r, image(color), {"$type": "sq.Button", "id": oid}, CLICK] + (extra or []),
               children=[label(caption, 26)])


# The sound switches of the audio framework (on means silenced).
AUDIO_TOGGLE_TYPES = {"Music": 4, "Effects": 3, "Vibration": 2}


def toggle(name, pos, caption, oid):
    """A labelled on/off switch: the box on the left, the check mark inside it."""
    comps = [center_rect(pos, (380, 52)),
             {"$type": "sq.Toggle", "id": oid, "graphic": ref(oid + "Check"), "targetGraphic": ref(oid + "Box"),
              "isOn": False}]
    if name in AUDIO_TOGGLE_TYPES:
        comps.append({"$type": "ZUV.Audio.AudioToggle", "ToggleType": AUDIO_TOGGLE_TYPES[name]})
    return obj(name, comps=comps, children=[
        obj("Box", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (44, 44)), image("#E8EEF2", oid=oid + "Box")],
            children=[obj("Check", comps=[center_rect((0, 0), (28, 28)), image("#2FA36B", False, oid=oid + "Check")])]),
        obj("Text", comps=[rect((0, 0), (1, 1), (0, 0.5), (60, 0), (-60, 0)), text(caption, 28, align=3)])])


def dialog(name, component, box_size, box_children, fields):
    """A DialoguePanel-like component over a dimming blocker and a box."""
    pid = name[0].lower() + name[1:]
    comp = {"$type": component, "id": pid, "pannel": ref(pid + "Box"), "blocker": ref(pid + "Blocker")}
    comp.update(fields)
    return obj(name, comps=[rect(*FULL), comp], children=[
        obj("Blocker", oid=pid + "Blocker", comps=[rect(*FULL), image("#00000099"),
                                                   {"$type": "ZUV.UI.PointerClickHandler"}]),
        obj("Box", oid=pid + "BoxObject", comps=[dict(center_rect((0, 0), box_size), id=pid + "Box"),
                                                  image("#0B1E2DFF")], children=box_children)])


def lang_toggle(language, x):
    tid = "lang" + language
    return obj(language, comps=[
        rect((0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (120, 72)),
        {"$type": "sq.Toggle", "id": tid, "graphic": ref(tid + "Check"), "targetGraphic": ref(tid + "Flag"),
         "group": ref("langGroup"), "isOn": False},
        {"$type": "ZUV.Localization.LangToggle", "lang": dict(LANGUAGES)[language]}], children=[
        obj("Check", comps=[center_rect((0, 0), (112, 64)), image("#FFD23F", False, oid=tid + "Check")]),
        obj("Flag", comps=[center_rect((0, 0), (96, 56)),
                           dict(image("#FFFFFF", oid=tid + "Flag"), sprite="Sprites/Flags/" + language)])])


def settings_panel():
    """Language (flag button over a sliding list of flags), music, effects, vibration."""
    language_row = obj("Language", oid="languageRow", comps=[center_rect((0, -40), (460, 64))], children=[
        obj("Flag", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (96, 60)),
                           dict(image("#FFFFFF", oid="langFlag"), sprite=FLAGS[0]),
                           {"$type": "sq.Button", "id": "langButton"}, CLICK,
                           {"$type": "ZUV.Localization.LangButton", "lang_array": FLAGS,
                            "parentSettings": ref("languageRow"), "language_text": ref("langCaption")}]),
        obj("Caption", comps=[rect((0, 0), (1, 1), (0, 0.5), (112, 0), (-112, 0)),
                              text("Language: English", 28, oid="langCaption", align=3)])])
    # The list rests above its mask (hidden) and slides down into it by its own height.
    lang_list = obj("LanguageList", comps=[center_rect((0, -122), (300, 84)), image("#FFFFFF", False),
                                           {"$type": "sq.Mask", "showMaskGraphic": False}], children=[
        obj("Top", comps=[rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, 0), (0, 0))], children=[
            obj("Slider", comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (300, 84)),
                                 {"$type": "ZUV.Localization.SlidingPanel", "slide_direction": {"x": 0, "y": -1},
                                  "sliderDeuration": 0.25, "button": ref("langButton"),
                                  "scroller": ref("langScroll")}], children=[
                obj("Scroll", comps=[rect(*FULL), {"$type": "sq.ScrollRect", "id": "langScroll",
                                                   "content": ref("langContent"), "vertical": False,
                                                   "movementType": 2}], children=[
                    obj("Content", comps=[dict(rect((0, 0), (1, 1), (0, 0.5), (0, 0), (0, 0)), id="langContent"),
                                          {"$type": "sq.ToggleGroup", "id": "langGroup", "allowSwitchOff": True}],
                        children=[lang_toggle("English", 24), lang_toggle("Russian", 156)])])])])])
    box = [
        obj("Title", comps=[center_rect((0, 215), (480, 56)), text("SETTINGS", 40, "#FFD23F")]),
        toggle("Music", (0, 140), "Mute music", "musicToggle"),
        toggle("Effects", (0, 80), "Mute effects", "effectsToggle"),
        toggle("Vibration", (0, 20), "No vibration", "vibrationToggle"),
        language_row,
        lang_list,
        button("Close", (0, -215), (240, 64), "CLOSE", "#2F7DA3", "settingsClose"),
    ]
    return dialog("SettingsPanel", "ZUV.UI.SettingsPanel", (560, 520), box, {
        "toggle_buttons": [ref("settingsButton"), ref("settingsClose"), ref("pauseSettings")]})


def pause_panel():
    box = [
        obj("Title", comps=[center_rect((0, 120), (400, 60)), text("PAUSED", 44, "#FFD23F")]),
        button("Resume", (0, 40), (300, 70), "RESUME", "#2FA36B", "pauseResume",
               [{"$type": "ZUV.PauseButton", "pause": False}]),
        button("Settings", (0, -45), (300, 70), "SETTINGS", "#2F7DA3", "pauseSettings"),
        button("Quit", (0, -130), (300, 70), "QUIT", "#A33A2F", "pauseQuit",
               [{"$type": "ZUV.QuitMenu", "enabled": False, "button": ref("pauseQuit")}]),
    ]
    return dialog("PausePanel", "ZUV.PausePanel", (420, 360), box, {"show_on_esc": True})


def service_ui():
    """The map's service canvas: the pause and settings buttons and their panels."""
    corner = (1, 0)
    return obj("ServiceUI", comps=[
        rect((0, 0), (0, 0), (0, 0), (0, 0), (0, 0)),
        {"$type": "sq.Canvas", "renderMode": 0, "sortingOrder": 10},
        {"$type": "sq.CanvasScaler", "uiScaleMode": 1, "referenceResolution": {"x": 1280, "y": 720},
         "matchWidthOrHeight": 0.5},
        {"$type": "sq.GraphicRaycaster"}], children=[
        button("PauseButton", (-16, 16), (72, 72), "II", "#0B1E2DC0", "pauseButton",
               [{"$type": "ZUV.PauseButton", "pause": True, "center_pivot": False}], anchor=corner),
        obj("SettingsButton", comps=[rect(corner, corner, corner, (-100, 16), (180, 72)), image("#0B1E2DC0"),
                                     {"$type": "sq.Button", "id": "settingsButton"}, CLICK],
            children=[label("Settings", 26)]),
        pause_panel(),
        settings_panel()])


def add_service_ui(scene):
    path = os.path.join(ROOT, "Scenes", scene + ".json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    doc["objects"] = [o for o in doc["objects"] if o.get("name") != "ServiceUI"]
    # Before the event system, after the HUD: drawn above the game's UI.
    at = next((i for i, o in enumerate(doc["objects"]) if o.get("name") == "EventSystem"), len(doc["objects"]))
    doc["objects"].insert(at, service_ui())
    write("Scenes/%s.json" % scene, doc)


# ---------------------------------------------------------------- service templates

def warning_panel():
    """The warning panel (quit dialog, no connection, please wait): every element starts
    hidden and is shown by the setters that use it."""
    return obj("WarningPanel", comps=[rect(*FULL), {
        "$type": "ZUV.UI.WarningPanel", "panel": ref("wpPanel"), "tigle_text": ref("wpTitle"),
        "warning_text": ref("wpMessage"), "toggle": ref("wpToggle"), "toggle_text": ref("wpToggleText"),
        "image": ref("wpImage"), "process_indicator": ref("wpProgress"), "accept_button": ref("wpAccept"),
        "cancel_button": ref("wpCancel"), "background": ref("wpBackground")}], children=[
        obj("Panel", oid="wpPanel", comps=[rect(*FULL)], children=[
            obj("Background", comps=[rect(*FULL), image("#000000A0"),
                                     {"$type": "ZUV.UI.PointerClickHandler", "id": "wpBackground"}]),
            obj("Box", comps=[center_rect((0, 0), (600, 340)), image("#0B1E2DFF")], children=[
                obj("Title", active=False, comps=[center_rect((0, 120), (560, 56)),
                                                  text("", 36, "#FFD23F", oid="wpTitle")]),
                obj("Message", active=False, comps=[center_rect((0, 40), (560, 110)),
                                                    text("", 30, oid="wpMessage")]),
                obj("Image", active=False, comps=[center_rect((0, 40), (96, 96)),
                                                  dict(image("#FFFFFF", oid="wpImage"), sprite="Nointernet")]),
                obj("Progress", active=False, comps=[center_rect((0, -40), (64, 64)), {
                    "$type": "sq.Image", "id": "wpProgress", "color": "#4FC3F7", "type": 3, "fillMethod": 4,
                    "fillAmount": 0, "raycastTarget": False}]),
                obj("Toggle", active=False, comps=[center_rect((0, -30), (420, 48)),
                                                   {"$type": "sq.Toggle", "id": "wpToggle",
                                                    "graphic": ref("wpToggleCheck")}], children=[
                    obj("Box", comps=[rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (40, 40)), image("#E8EEF2")],
                        children=[obj("Check", comps=[center_rect((0, 0), (26, 26)),
                                                      image("#2FA36B", False, oid="wpToggleCheck")])]),
                    obj("Text", comps=[rect((0, 0), (1, 1), (0, 0.5), (56, 0), (-56, 0)),
                                       text("", 26, oid="wpToggleText", align=3)])]),
                button("Accept", (-140, -115), (220, 70), "OK", "#2FA36B", "wpAccept", active=False),
                button("Cancel", (140, -115), (220, 70), "CANCEL", "#A33A2F", "wpCancel", active=False)])])])


def service_message():
    return obj("ServiceMessage", comps=[rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -24), (640, 56)),
                                        image("#0B1E2DD0", False),
                                        {"$type": "ZUV.UI.ServiceMessage", "message": ref("smText")}],
               children=[obj("Text", comps=[rect(*FULL), text("", 26, oid="smText")])])


# ---------------------------------------------------------------- entry point

def localization():
    """Runs after the other areas wrote their documents."""
    sprites()
    write("WarningPanel.json", warning_panel())
    write("ServiceMessage.json", service_message())
    add_service_ui("Map")
    generated = localize()
    text_files(generated)
    project_settings()
