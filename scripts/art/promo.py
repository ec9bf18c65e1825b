#!/usr/bin/env python3
"""Scenes that show one of the park's models each, for the menu's cross-promotion pictures.

promo.sh renders them in the window and keeps the frames as scenes/promo_*.png.
"""
import json
import pathlib
import sys

SCENES = pathlib.Path(__file__).resolve().parents[2] / "scenes"
GOLD = [1, 0.8, 0.15, 1]


def template(name):
    park = json.loads((SCENES / "park.json").read_text())
    return next(t for t in park["templates"] if t["name"] == name)


def star():
    """A five-pointed star of cones round a ball, glowing."""
    points = [{"name": f"Point{i}", "rotation": [0, 0, i * 72], "components": [],
               "children": [{"name": "Cone", "position": [0, 0.75, 0], "scale": [0.55, 1.0, 0.3],
                             "components": [{"type": "Mesh", "fields": {
                                 "shape": "Cone", "color": GOLD, "glow": 1}}]}]}
              for i in range(5)]
    ball = {"name": "Middle", "scale": [0.8, 0.8, 0.4],
            "components": [{"type": "Mesh", "fields": {"shape": "Sphere", "color": GOLD, "glow": 1}}]}
    return {"name": "Star", "children": [ball] + points}


def scene(model, distance, height, sky):
    return {
        "assets": {},
        "templates": [model],
        "objects": [
            {"name": "Camera", "position": [0, height, -distance],
             "components": [{"type": "Camera", "fields": {"background": sky}}]},
            {"name": "Ground", "position": [0, -1.6, 0], "scale": [40, 1, 40],
             "components": [{"type": "Mesh", "fields": {"shape": "Plane", "color": [0.93, 0.95, 1, 1],
                                                         "pattern": "Snow"}}]},
            {"name": "Model", "rotation": [0, 200, 0],
             "components": [{"type": "Mesh", "fields": {"shape": "Box",
                                                         "model": "templates/" + model["name"]}}]},
        ],
    }


PICTURES = {
    "snowman": lambda: scene(template("ElfSnowman"), 5.5, 0.5, [0.3, 0.5, 0.85, 1]),
    "reindeer": lambda: scene(template("ParkReindeer"), 3.6, 0.3, [0.25, 0.45, 0.8, 1]),
    "star": lambda: scene(star(), 3.4, 0, [0.08, 0.12, 0.35, 1]),
}

if __name__ == "__main__":
    out = pathlib.Path(sys.argv[1])
    for name, make in PICTURES.items():
        folder = out / name
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "build.json").write_text(json.dumps([{"index": 0, "name": name, "file": "promo.json"}]))
        (folder / "promo.json").write_text(json.dumps(make(), indent=1))
