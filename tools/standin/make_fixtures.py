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
    write_variants()


# Variants of the three lists, chosen per run (--variant NAME, /__standin/variant?name=NAME).
# A variant folder holds only the lists it changes; the others are the defaults.
OWN_LINK = "https://play.google.com/store/apps/details?id=com.example.kids.nursery"


def lists_of(exit_, new, popular):
    return {"1": exit_, "2": new, "5": popular}


def variants():
    bad = [
        record(0),
        {"app_id": "101", "app_name": "Little Chef", "app_link": record(1)["app_link"],
         "app_image": record(1)["app_image"], "ac_image2": "", "ac_image1": ""},
        {"app_id": 102, "app_link": record(2)["app_link"], "app_image": record(2)["app_image"],
         "ac_image2": "", "ac_image1": ""},
        dict(record(3), app_name=7),
        42,
        dict(record(4), is_recommend="yes"),
        dict(record(5), is_recommend=True),
    ]
    more = dict(record(0), app_link=record(0)["app_link"] + "&hl=en&referrer=x")
    frag = dict(record(1), app_link="market://details?id=com.example.kids.littlechef#top")
    dup_name = dict(record(3), app_name=APPS[2][0])
    return {
        "empty-apps": lists_of([], [], []),
        "bad-fields": lists_of(bad, bad, bad),
        "no-equals": lists_of([dict(record(0), app_link="https://play.google.com/store/apps"),
                               record(1)], None, None),
        "more-params": lists_of([more, frag, record(2)], [more, frag], None),
        "duplicates": lists_of([record(0), record(0), record(2), dup_name], None, None),
        # Two apps of one name (different links) in the new and in the popular list.
        "same-names": lists_of(None, [record(6), dict(record(7), app_name=APPS[6][0])],
                               [record(14), dict(record(15), app_name=APPS[14][0])]),
        "self": lists_of([record(0), dict(record(1), app_link=OWN_LINK, is_recommend=0)],
                         None, [dict(record(2), app_link=OWN_LINK, is_recommend=0), record(3)]),
        "popular-14": lists_of(None, None, [record(i) for i in range(14)]),
        "popular-15": lists_of(None, None, [record(i) for i in range(15)]),
        "bad-icons": lists_of([record(0), dict(record(1), app_image="{base}/port/api/appDown?app_id=1"),
                               dict(record(2), app_image="{base}/icons/missing.png"), record(3)],
                              None, None),
        "unsafe-links": lists_of([record(0), dict(record(1), app_link="http://evil.example/x.apk?id=com.a.b"),
                                  dict(record(2), app_link="https://play.google.com/store/apps/details?id=../../x"),
                                  dict(record(3), app_link="intent://details?id=com.example.kids.farmday")],
                                 None, None),
    }


def write_variants():
    for name, lists in variants().items():
        folder = os.path.join(OUT, "variants", name)
        os.makedirs(folder, exist_ok=True)
        for kind, apps in lists.items():
            if apps is None:
                continue
            doc = {"code": 200, "msg": "ok", "data": {"type": int(kind), "apps": apps}}
            with open(os.path.join(folder, "applist-%s.json" % kind), "w") as f:
                json.dump(doc, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["--variants"]:
        write_variants()
    else:
        main()
