#!/usr/bin/env python3
"""Writes the park's art into the scene files: the models, the music, and the wallet's chimes.

Run it again after changing anything under scripts/art/; it only sets what it owns, so the
scenes' objects, names, texts, rectangles and timings stay as they are.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import models  # noqa: E402
import sound  # noqa: E402

SCENES = pathlib.Path(__file__).resolve().parents[2] / "scenes"


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o["name"] == name:
            return find(o.get("children", []), rest) if rest else o
    raise KeyError(path)


def component(obj, kind, fields):
    """Sets the fields of the object's first component of that kind, adding it when missing."""
    for c in obj.setdefault("components", []):
        if c["type"] == kind:
            c.setdefault("fields", {}).update(fields)
            return
    obj["components"].append({"type": kind, "fields": fields})


def music(scene):
    for clip in scene["assets"].get("audioClips", []):
        tune = sound.TUNES.get(clip["name"])
        if tune:
            clip.update({k: v for k, v in tune.items() if k != "length"})


def chimes(scene, holder):
    clips = scene["assets"].setdefault("audioClips", [])
    for name in ("Chime", "Coins"):
        entry = {"name": name, "length": sound.TUNES[name]["length"]}
        entry.update({k: v for k, v in sound.TUNES[name].items() if k != "length"})
        clips[:] = [c for c in clips if c["name"] != name] + [entry]
    obj = find(scene["objects"], holder)
    component(obj, "AudioSource", {"volume": 0.7})
    component(obj, "CoinChime", {"source": {"object": holder, "type": "AudioSource"},
                                 "coins": "Coins", "purchase": "Chime"})


def mesh(scene, path, **fields):
    if path.startswith("templates/"):
        obj = find(scene["templates"], path[len("templates/"):])
    else:
        obj = find(scene["objects"], path)
    component(obj, "Mesh", {k: ("templates/" + v if k == "model" else v) for k, v in fields.items()})


def color_of(scene, path):
    for c in find(scene["objects"], path)["components"]:
        if c["type"] == "Mesh":
            return c["fields"]["color"]
    raise KeyError(path)


def put_models(scene, made):
    names = {m.name for m in made}
    kept = [t for t in scene.get("templates", []) if t["name"] not in names]
    scene["templates"] = kept + [m.template() for m in made]


SNOWY_GROUND = {"pattern": "Snow", "color2": [0.78, 0.85, 0.97, 1]}


def park_models(scene):
    made = []
    models.park(made)
    models.gifts(made, {name: color_of(scene, name) for name in models.GIFTS})
    children = range(1, 5)
    models.children(made, {n: color_of(scene, f"Player/Child{n}") for n in children},
                    {n: color_of(scene, f"Player/Child{n}/Head") for n in children})
    put_models(scene, made)
    mesh(scene, "Ground", **SNOWY_GROUND)
    mesh(scene, "Shop", model="ParkDecor")
    for n in children:
        mesh(scene, f"Player/Child{n}", model=f"Child{n}Body", shadow=0.6)
        mesh(scene, f"Player/Child{n}/Head", model=f"Child{n}Head")
    for attraction, model in (("Ride with Santa", "SantaRideSign"), ("Gas Ballon Visit", "BalloonSign"),
                              ("Circus Show", "CircusTent"), ("Grand Show", "GrandStage")):
        mesh(scene, attraction + "/Sign", model=model)
    for name in models.GIFTS:
        mesh(scene, name, model="Gift" + name.replace(" ", ""), shadow=0.7)
    mesh(scene, "Santa Statue", model="SmallSanta", shadow=0.6)
    mesh(scene, "SantaRide", model="SantaSleigh", shadow=2.2)
    mesh(scene, "BallonRide", model="GasBalloon", shadow=1.6)
    mesh(scene, "Reindeer", model="ParkReindeer", shadow=1.0)
    mesh(scene, "Elf Dancer", model="ElfSnowman", shadow=1.0)
    mesh(scene, "Snowman Dancer", model="TopHatSnowman", shadow=1.0)
    mesh(scene, "templates/Gorilla", model="GorillaBody", shadow=1.3)
    mesh(scene, "templates/Gorilla/Head", model="GorillaHead")


def menu_models(scene):
    made = []
    children = range(1, 5)
    models.children(made, {n: color_of(scene, f"Children/Child{n}") for n in children},
                    {n: color_of(scene, f"Children/Child{n}/Head") for n in children})
    put_models(scene, made)
    mesh(scene, "Ground", **SNOWY_GROUND)
    for n in children:
        mesh(scene, f"Children/Child{n}", model=f"Child{n}BodyFacing", shadow=0.6)
        mesh(scene, f"Children/Child{n}/Head", model=f"Child{n}HeadFacing")


COIN = {"name": "Coin", "color": [1, 0.78, 0.15, 1], "text": "$", "round": True}
# Labels that show the wallet, and the menu's wallet style (the GUI draws its total).
WALLETS = {"park": ["ShopCanvas/TotalLabel", "ShopCanvas/AddDialog/ValueLabel"],
           "menu": ["AddPanel/ValueLabel"], "rewards": ["RewardHost/ValueLabel"]}


def screens(scene, name):
    """Opaque panels and backdrops, a coin by the wallet, a title on the pause menu's title."""
    textures = scene["assets"].setdefault("textures", [])
    for t in textures:
        if t["name"] == "Panel":
            t["color"][3] = 1
        if t["name"] == "PauseTitle":
            t["text"] = "Paused"

    def opaque(objects):
        for o in objects:
            for c in o.get("components", []):
                if o["name"] == "Backdrop" and c["type"] == "UiImage" and "color" in c["fields"]:
                    c["fields"]["color"][3] = 1
            opaque(o.get("children", []))

    opaque(scene["objects"])
    if name not in WALLETS:
        return
    textures[:] = [t for t in textures if t["name"] != "Coin"] + [COIN]
    for path in WALLETS[name]:
        component(find(scene["objects"], path), "UiText", {"icon": "Coin"})
    for skin in scene["assets"].get("skins", []):
        for style in skin["styles"]:
            if style.get("name") == "wallet":
                style["icon"] = "Coin"


def main():
    for name in ("launch", "menu", "park", "rewards"):
        path = SCENES / (name + ".json")
        scene = json.loads(path.read_text())
        scene.setdefault("assets", {})
        music(scene)
        screens(scene, name)
        {"park": park_models, "menu": menu_models}.get(name, lambda s: None)(scene)
        if name in sound.CHIMES:
            chimes(scene, sound.CHIMES[name])
        for holder in sound.RIDES.get(name, []):
            # Switched off until the ride runs: playing from the start, it is heard while on.
            component(find(scene["objects"], holder), "AudioSource", {"playOnCreate": True})
        path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
