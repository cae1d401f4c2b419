"""Pixel art for the screenshots: shared pieces and those of one screen."""


# --------------------------------------------------------------------------
# Pixel art shared by several screens
# --------------------------------------------------------------------------

PERSON = [
    "..hh..",
    "..ss..",
    "s.bb.s",
    ".bbbb.",
    "..bb..",
    "..bb..",
    "..ll..",
    ".l..l.",
    ".l..l.",
    "ll..ll",
]

PLANE = [
    "...........aa...",
    "..........aaa...",
    ".aaaaaaaaaaaaaa.",
    "aawwaaaaaaaaaaab",
    ".bbbbbbbbbbbbbb.",
    "......aaa.......",
    ".....aa.........",
]

HELICOPTER = [
    "kkkkkkkkkkkkkkkkkkkkkk......",
    "..........k.................",
    "......rrrrrrrr..............",
    "....rrccccrrrrr.............",
    "...rrcccccrrrrrrrrrrrrrrr.k.",
    "...rrrrrrrrrrrrrrrrrrrrrrkkk",
    "....rrrrrrrrrrr.......rr.k..",
    "......rrrrrrr...............",
    ".......k....k...............",
    "....kkkkkkkkkkkk............",
]

CAR = [
    "..kk....kk..",
    ".rrrrrrrrrr.",
    "rrrwwrrrrwrr",
    "rrrwwrrrrwrr",
    ".rrrrrrrrrr.",
    "..kk....kk..",
]

CHICK = [
    "...yyy....",
    "..yyyyy...",
    "..ykyyyoo.",
    "..yyyyy...",
    ".yyyyyyy..",
    "yyyyyyyyy.",
    "yyyyyyyyy.",
    ".yyyyyyy..",
    "..o...o...",
    ".oo..oo...",
]

FISH = [
    "....ooo...",
    "t.ooooooo.",
    "ttoooooowo",
    "ttooooooko",
    "t.ooooooo.",
    "....ooo...",
]

DIVER = [
    "....gggggggggg..........",
    "....gggggggggg....yyyy..",
    "..kkkkkkkkkkkkkkkyyccyy.",
    "fkkkkkkkkkkkkkkkkyyccyy.",
    "ffkkk....kkkkkkkkkyyyy..",
    "ff..........kkkk.kkss...",
    "f...............kk......",
]

FROG = [
    "gg......gg",
    ".g.gggg.g.",
    "..gwggwg..",
    "..gkggkg..",
    ".gggggggg.",
    "..gyyyyg..",
    ".g.gggg.g.",
    "gg......gg",
]

TANK = [
    ".....cc.....",
    ".....cc.....",
    "tt...cc...tt",
    "tt.bbccbb.tt",
    "ttbbbccbbbtt",
    "ttbbbbbbbbtt",
    "ttbbbbbbbbtt",
    "ttbbbbbbbbtt",
    "tt.bbbbbb.tt",
    "tt........tt",
]

DEFENDER = [
    "cc..............",
    "ccccc...........",
    ".cccccccc.......",
    ".cwwwccccccccc..",
    ".cccccccccccccww",
    ".ccccccccc......",
    "ccccc...........",
    "cc..............",
]

SAUCER = [
    "....wwwwww....",
    "...wmmmmmmw...",
    ".mmmmmmmmmmmm.",
    "mmymmymmymmymm",
    ".mmmmmmmmmmmm.",
    "...mm....mm...",
]

ALIEN_A = [
    "...xxxx...",
    ".xxxxxxxx.",
    "xx.xxxx.xx",
    "xxxxxxxxxx",
    ".x.x..x.x.",
    "x..x..x..x",
]

ALIEN_B = [
    "x........x",
    ".x.xxxx.x.",
    "..xxxxxx..",
    ".xx.xx.xx.",
    "xxxxxxxxxx",
    "..x....x..",
    ".x......x.",
]

ALIEN_C = [
    "....xx....",
    "...xxxx...",
    "..x.xx.x..",
    ".xxxxxxxx.",
    "..x.xx.x..",
    ".x......x.",
]

CANNON = [
    "......cc......",
    ".....cccc.....",
    ".....cccc.....",
    ".cccccccccccc.",
    "cccccccccccccc",
    "cccccccccccccc",
]

CAVEMAN = [
    "...hhhh.......",
    "..hhhhhh......",
    "..hskssk......",
    "..hssssss.....",
    "...ssss....cc.",
    "..oooooo..cccc",
    ".soooooossccc.",
    ".s.oooo...c...",
    "...oooo..c....",
    "...o..o.......",
    "...s..s.......",
    "..ss..ss......",
]

DINO = [
    "..............gggg......",
    ".............gggkgg.....",
    ".............gggggggg...",
    ".............ggggg......",
    "...g........gggggg......",
    "..gg.......ggggggg......",
    ".ggg......ggggggggg.....",
    "gggggggggggggggggg......",
    ".ggggggggggggggggg......",
    "...gggggggggggggg.......",
    ".....ggggggggggg........",
    "......gg....gg..........",
    "......gg....gg..........",
    ".....ggg...ggg..........",
]

PLAYER = [
    "..hh....",
    "..ss....",
    ".wwww.r.",
    "swwwwsr.",
    "..ww..r.",
    "..ww....",
    "..bb....",
    "..bb....",
    ".s..s...",
    ".s..s...",
    "kk..kk..",
]

MOUSE = [
    "......gg....",
    ".....gppg...",
    "..ggggggg...",
    ".gggggggkg..",
    "ggggggggggp.",
    ".gggggggg...",
    "..g....g....",
]

CLEF = [
    "....kk..",
    "...k..k.",
    "...k..k.",
    "...k.k..",
    "....kk..",
    "...kk...",
    "..k.k...",
    ".k..k...",
    "k..kkkk.",
    "k.k.k..k",
    "k.k.k..k",
    ".k..k.k.",
    "..kkkk..",
    "....k...",
    "..k.k...",
    "...k....",
]

MOONIE = [
    "...mmmm...",
    ".mmmmmmmm.",
    "mmwwmmwwmm",
    "mmwkmmwkmm",
    "mmmmmmmmmm",
    "mmmmmmmmmm",
    "mmm.mm.mmm",
    "mm..mm..mm",
]


# --- pixel art used by one screen each --------------------------------------

SHIP = [
    "..........k.............",
    "..........k.............",
    ".........kkk............",
    "......ggggggggg.........",
    "..ggggggggggggggggggg...",
    "hhhhhhhhhhhhhhhhhhhhhhhh",
    ".hhhhhhhhhhhhhhhhhhhhhh.",
    "..hhhhhhhhhhhhhhhhhhhh..",
]

SHARK = [
    "..........g.............",
    ".........gg.............",
    "g......ggggggggggg......",
    "gg..gggggggggggggggg....",
    ".ggggggggggggggggggkgg..",
    "gg..ggwwwwwwwwwwwwwwwwg.",
    "g.......wwwwwwwwwww.....",
]

CAT = [
    "k...k.......",
    "kk.kk.......",
    "kkkkk......k",
    "kwkwk.....k.",
    "kkkkkkkkkkk.",
    ".kkkkkkkkk..",
    ".kkkkkkkkk..",
    ".k.k...k.k..",
]

COP = [
    "..bbbb..",
    ".bbbbbb.",
    "..ssss..",
    "..ssss..",
    ".bbbbbb.",
    "sbbybbbs",
    "s.bbbb.s",
    "..bbbb..",
    "..b..b..",
    ".bb..bb.",
]

THIEF = [
    "..kkkk..",
    "..swsw..",
    "..ssss..",
    ".wkwkwk.",
    "skwkwkwg",
    "s.wkwk.g",
    "..kkkk.g",
    "..k..k..",
    ".kk..kk.",
]

HEN = ["..rrrr....", ".rrrrrr...", "rrwkrrrr..", "rrrrrrrrr.", ".rrrrrrr..", "..r...r..."]
BONUS_STAR = ["..y..", ".yyy.", "yyyyy", ".yyy.", "..y.."]
TREE_STAR = ["....y....", "...yyy...", "yyyyyyyyy", ".yyyyyyy.", "..yy.yy..", ".y.....y."]
GHOST = ["..kkkk..", ".kwkkwk.", ".kkkkkk.", "kkkkkkkk", "k.kkkk.k", "..k..k.."]
KEY = [".yy.....", "y..yyyyy", ".yy..y.y"]
