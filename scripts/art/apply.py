#!/usr/bin/env python3
"""Writes the park's art into the scene files: the music, and the wallet's chimes.

Run it again after changing anything under scripts/art/; it only sets what it owns, so the
scenes' objects, names, texts, rectangles and timings stay as they are.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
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


def main():
    for name in ("launch", "menu", "park", "rewards"):
        path = SCENES / (name + ".json")
        scene = json.loads(path.read_text())
        scene.setdefault("assets", {})
        music(scene)
        if name in sound.CHIMES:
            chimes(scene, sound.CHIMES[name])
        for holder in sound.RIDES.get(name, []):
            # Switched off until the ride runs: playing from the start, it is heard while on.
            component(find(scene["objects"], holder), "AudioSource", {"playOnCreate": True})
        path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
