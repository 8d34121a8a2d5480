#!/usr/bin/env python3
"""Writes the stand-in server's fixtures: the policy page, three app lists and their icons.

Run from the repository root: tools/standin/make_fixtures.py (needs ImageMagick's `convert`).
The lists name icons as "{base}/icons/<file>", which the server replaces with its own address.
"""
import json
import os
import subprocess

OUT = os.path.join("tests", "fixtures", "standin")

APPS = [
    ("Puppy Care", "puppycare", "#e57373"), ("Little Chef", "littlechef", "#f06292"),
    ("Ocean Friends", "oceanfriends", "#4fc3f7"), ("Farm Day", "farmday", "#81c784"),
    ("Star Painter", "starpainter", "#ffd54f"), ("Train Ride", "trainride", "#9575cd"),
    ("Bubble Pop", "bubblepop", "#4db6ac"), ("Dino Dig", "dinodig", "#a1887f"),
    ("Tooth Fairy", "toothfairy", "#90a4ae"), ("Garden Grow", "gardengrow", "#aed581"),
    ("Space Kitty", "spacekitty", "#7986cb"), ("Cake Shop", "cakeshop", "#ff8a65"),
    ("Fire Truck", "firetruck", "#e53935"), ("Music Band", "musicband", "#ba68c8"),
    ("Ice Cream Van", "icecreamvan", "#f48fb1"), ("Jungle Jump", "junglejump", "#66bb6a"),
    ("Snow Castle", "snowcastle", "#b3e5fc"), ("Pet Salon", "petsalon", "#ce93d8"),
    ("Rainbow Kite", "rainbowkite", "#fff176"), ("Robot Build", "robotbuild", "#78909c"),
]


def record(i):
    name, slug, _ = APPS[i]
    return {
        "app_id": 100 + i,
        "app_name": name,
        "app_link": "https://play.google.com/store/apps/details?id=com.example.kids." + slug,
        "app_image": "{base}/icons/" + slug + ".png",
        "ac_image2": "{base}/icons/" + slug + ".png",
        "ac_image1": "{base}/icons/" + slug + ".png",
        "is_recommend": 1 if i % 3 == 0 else 0,
    }


LISTS = {
    "1": [0, 1, 2, 3, 4, 5],
    "2": [6, 7, 8, 9, 10, 11, 12, 13],
    "5": [14, 15, 16, 17, 18, 19, 0, 2, 4, 6, 8, 10, 12, 1, 3, 5, 7, 9],
}

POLICY = """<p><b>Privacy policy</b></p><p>This game is made for young children and their parents.</p>
<p>We do <b>not</b> collect names, addresses, photos or any other personal information.</p>
<p>Pictures you save stay on your device&nbsp;unless you choose to share them.</p>
<p>Advertisements are shown by our partners;<br/>they may use an advertising identifier.</p>
<p><b>Sound &amp; music</b> play only inside the game.</p>
<p>Questions? Write to us at privacy@example.com.</p>"""


def main():
    os.makedirs(os.path.join(OUT, "icons"), exist_ok=True)
    with open(os.path.join(OUT, "policy.html"), "w") as f:
        f.write(POLICY)
    for kind, indices in LISTS.items():
        doc = {"code": 200, "msg": "ok", "data": {"type": int(kind), "apps": [record(i) for i in indices]}}
        with open(os.path.join(OUT, "applist-%s.json" % kind), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    for name, slug, colour in APPS:
        subprocess.run(["convert", "-size", "64x64", "xc:white", "-fill", colour,
                        "-draw", "roundrectangle 2,2 61,61 12,12", "-fill", "white",
                        "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "-pointsize", "30", "-gravity", "center", "-annotate", "+0+0", name[0],
                        "-strip", "-depth", "8", "-define", "png:exclude-chunks=date,time",
                        os.path.join(OUT, "icons", slug + ".png")], check=True)


if __name__ == "__main__":
    main()
