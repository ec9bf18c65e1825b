"""The scenes' music and sounds: tunes for the synthesiser, written into the scenes' audio clips.

Every tune is public domain. Notes: see AudioClip in engine/core/Assets.h.
"""


def up(notes, octaves):
    """The notes moved up by whole octaves."""
    out = []
    for token in notes.split():
        if token[0] in "ABCDEFG":
            chord, _, beats = token.partition(":")
            chord = "+".join(n[:-1] + str(int(n[-1]) + octaves) for n in chord.split("+"))
            token = chord + (":" + beats if beats else "")
        out.append(token)
    return " ".join(out)


def bars(pattern, chords):
    """A bass line: the pattern's degrees (1 root, 5 fifth) played on each chord's notes."""
    return " ".join(pattern.format(*c.split("/")) for c in chords)


# Jingle Bells, the chorus (64 beats), with its chords bar by bar.
JINGLE = ("B4 B4 B4:2 B4 B4 B4:2 B4 D5 G4:1.5 A4:0.5 B4:4 "
          "C5 C5 C5:1.5 C5:0.5 C5 B4 B4 B4:0.5 B4:0.5 B4 A4 A4 B4 A4:2 D5:2 "
          "B4 B4 B4:2 B4 B4 B4:2 B4 D5 G4:1.5 A4:0.5 B4:4 "
          "C5 C5 C5:1.5 C5:0.5 C5 B4 B4 B4:0.5 B4:0.5 D5 D5 C5 A4 G4:4")
JINGLE_CHORDS = ["G2/D3", "G2/D3", "G2/D3", "G2/D3", "C3/G2", "G2/D3", "D3/A2", "D3/A2"] * 2
JINGLE_BASS = bars("{0}:2 {1}:2", JINGLE_CHORDS)

# We Wish You a Merry Christmas, in three time, with its pickup beat.
WE_WISH = ("D4 G4 G4:0.5 A4:0.5 G4:0.5 F#4:0.5 E4 C4 E4 A4 A4:0.5 B4:0.5 A4:0.5 G4:0.5 "
           "F#4 D4 D4 B4 B4:0.5 C5:0.5 B4:0.5 A4:0.5 G4 E4 D4:0.5 D4:0.5 E4 A4 F#4 G4:2 "
           "D4 G4 G4 G4 F#4:2 F#4 G4 F#4 E4 D4:2 A4 B4 A4:0.5 A4:0.5 G4:0.5 G4:0.5 "
           "D5 D4 D4:0.5 D4:0.5 E4 A4 F#4 G4:3")
WE_WISH_BASS = "R " + bars("{0}:2 {1}", ["G2/D3", "C3/G2", "A2/E3", "D3/A2", "B2/F#3",
                                         "E3/B2", "C3/D3", "G2/D3", "G2/D3", "D3/A2", "G2/D3",
                                         "D3/A2", "E3/B2", "B2/F#3", "C3/D3"]) + " G2:3"

# Silent Night, in six-eight time counted in eighths.
SILENT = ("G4:1.5 A4:0.5 G4 E4:3 G4:1.5 A4:0.5 G4 E4:3 D5:2 D5 B4:3 C5:2 C5 G4:3 "
          "A4:2 A4 C5:1.5 B4:0.5 A4 G4:1.5 A4:0.5 G4 E4:3 A4:2 A4 C5:1.5 B4:0.5 A4 "
          "G4:1.5 A4:0.5 G4 E4:3 D5:2 D5 F5:1.5 D5:0.5 B4 C5:3 E5:3 "
          "C5:1.5 G4:0.5 E4 G4:1.5 F4:0.5 D4 C4:6")
SILENT_BASS = bars("{0}:3 {1}:3", ["C3/G2", "C3/G2", "G2/D3", "C3/G2", "F2/C3", "C3/G2",
                                   "F2/C3", "C3/G2", "G2/D3", "C3/E3", "C3/G2", "C3/C3"])

TUNES = {
    # The menu: bells over a plucked bass.
    "JingleBells": {"notes": up(JINGLE, 1) + " | @pluck " + JINGLE_BASS, "tempo": 180},
    # The Santa ride: a flute with sleigh bells on every beat, faster.
    "SleighBells": {"notes": "@flute " + up(JINGLE, 1) + " | @pluck " + JINGLE_BASS +
                             " | @jingle " + " ".join(["E7:0.5 R:0.5"] * 64), "tempo": 200},
    # The park: bells.
    "ParkMusic": {"notes": up(WE_WISH, 1) + " | @pluck " + WE_WISH_BASS, "tempo": 150},
    # The balloon ride: a flute over the wind.
    "Wind": {"notes": "@flute " + up(SILENT, 1) + " | @pluck " + SILENT_BASS +
                      " | @wind " + " ".join(["C6:9", "G5:9", "E6:9", "A5:9"] * 2), "tempo": 110},
    "Roar": {"notes": "@growl A1:1.2 | @growl E2:1.2", "tempo": 60},
    # A purchase goes through; coins arrive.
    "Chime": {"notes": "C6:0.5 E6:0.5 G6:0.5 C7:3", "tempo": 240, "length": 2.5},
    "Coins": {"notes": "B5:0.5 E6:4", "tempo": 300, "length": 1.5},
}

# Where the wallet chimes: the object, its scene, the clips its audio source plays.
CHIMES = {"park": "Shop", "menu": "Menu", "rewards": "RewardHost"}

# The rides' sources, heard while the ride switches them on.
RIDES = {"park": ["SantaRide", "BallonRide"]}
