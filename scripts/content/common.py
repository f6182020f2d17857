"""Shared building blocks of the content scripts: object nodes, meshes, colliders, UI widgets
and the writer that puts documents under content/resources/."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "resources")

LIFT_Z = 1.5      # the sea is the vertical plane the lift runs in
FLOOR_STEP = 10   # metres between lift stops
SEA_HALF_WIDTH = 22


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def ref(i):
    return {"$ref": i}


def asset(n):
    return {"$asset": n}


def tpl(n):
    return {"$template": n}


def obj(name, pos=None, comps=None, children=None, oid=None, scale=None, euler=None, active=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["localPosition"] = list(pos)
    if euler is not None:
        t["localEulerAngles"] = list(euler)
    if scale is not None:
        t["localScale"] = list(scale)
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, color, pos=(0, 0, 0), scale=(1, 1, 1), euler=None, oid=None, active=None):
    return obj(name + "View", pos, [{"$type": "sq.MeshRenderer", "mesh": name, "color": color}],
               scale=scale, euler=euler, oid=oid, active=active)


def solid(name, center, size, color, visible=True, oid=None):
    """A static box collider with a matching box mesh."""
    comps = [{"$type": "sq.BoxCollider", "size": list(size)}]
    children = [mesh("Box", color, scale=size)] if visible else None
    return obj(name, center, comps, children, oid=oid)


def zone(name, pos, size, oid):
    return obj(name, pos, [{"$type": "Game.Scripts.Player.PlayerChecker", "id": oid},
                           {"$type": "sq.BoxCollider", "isTrigger": True, "size": list(size)}])


def item(asset_name, count):
    return {"ItemAsset": asset(asset_name), "Count": count}



# ---------------------------------------------------------------- UI helpers

def rect(amin, amax, pivot, pos, size):
    return {"$type": "sq.RectTransform", "anchorMin": {"x": amin[0], "y": amin[1]},
            "anchorMax": {"x": amax[0], "y": amax[1]}, "pivot": {"x": pivot[0], "y": pivot[1]},
            "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}


def center_rect(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size)


def image(color, raycast=True, oid=None):
    c = {"$type": "sq.Image", "color": color}
    if not raycast:
        c["raycastTarget"] = False
    if oid:
        c["id"] = oid
    return c


def text(s, size=28, color="#FFFFFF", oid=None, align=4):
    c = {"$type": "sq.Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if oid:
        c["id"] = oid
    return c


def button(name, pos, size, label, color, oid):
    return obj(name, comps=[center_rect(pos, size), image(color), {"$type": "sq.Button", "id": oid},
                            {"$type": "ZUV.Audio.ButtonClickSound"}],
               children=[obj("Label", comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), text(label, 30)])])
