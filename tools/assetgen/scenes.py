"""The screenshot table: every title card as data, and its renderers by identifier."""

from .canvas import rot90
from .palette import BLK, CYN, DBL, DGR, DRD, DYL, GRY, LBL, LGR, LRD, LYL, MAG, MGR, MRD, TR, WHT
from .sprites import (BONUS_STAR, CANNON, CAR, CAT, CAVEMAN, CHICK, CLEF, COP, DEFENDER, DINO,
                      DIVER, FISH, FROG, GHOST, HELICOPTER, HEN, KEY, MOONIE, MOUSE, PERSON, PLANE,
                      PLAYER, SAUCER, SHARK, SHIP, TANK, THIEF, TREE_STAR)
from .layers import Centre, Disc, Dots, Hud, Line, Rect, Scene, Sprite, Text, TextScreen, Title
from .art_air_to_music import (airsea_gunsight, airsea_sea, bubbles, cheese, chicky_maze,
                               city_on_fire, clouds, deepsea_bed, deepsea_surface, keyboard,
                               maze_cell, notes_and_keys, pinball_table, pucker_maze, railway,
                               staff, tile_board, town_flags, town_roads)
from .art_planet_to_escape import (ROOM_CELL, ROOM_Y, SELF_TEST, XMAS_TREE_X, XMAS_TREE_Y,
                                   ball_and_shadow, battlefield, baubles_and_presents, brick_room,
                                   bunting, colour_bars, court, invaders, jump_arc, key_grid, laser,
                                   liner_and_iceberg, monitor_dump, monitor_frame, next_block,
                                   pitch, planet, river, rocks_and_palm, roofs, room_at, self_test,
                                   shells, shots, sine_plot, snowy_house, sparks, ticker, volcano,
                                   well, xmas_tree)


# --- the table ---------------------------------------------------------------

PEOPLE = {'h': BLK, 's': LRD, 'l': DBL}


def tennis(ident, backdrop, surface, title_c, sub, sub_c, shirt_a, shirt_b, score, extra=()):
    """The four tennis cartridges differ only in colours and captions."""
    return Scene(ident, backdrop, Title('TENNIS', title_c, BLK, scale=3), [
        *([Centre(28, sub, sub_c)] if sub else []),
        court(surface, WHT),
        Sprite(140, 60, PLAYER, {'h': BLK, 's': LRD, 'w': shirt_a, 'r': BLK, 'b': WHT, 'k': BLK}),
        Sprite(90, 140, PLAYER, {'h': DRD, 's': LRD, 'w': shirt_b, 'r': BLK, 'b': WHT, 'k': BLK}, 2,
               flip=True),
        ball_and_shadow,
        Text(6, 36 if sub else 30, score, WHT),
        *extra,
    ])


def stacked(y, lines):
    """Centred lines (text, scale, colour) one under the other from y."""
    out = []
    for s, scale, col in lines:
        out.append(Centre(y, s, col, scale, BLK))
        y += 7 * scale + 8
    return out


def werben(ident, lines, backdrop, band_a, band_b, fg, message):
    """The advertising cartridge's screen, German and English."""
    return Scene(ident, backdrop, None, [
        bunting(band_a, band_b),
        *stacked(40, lines),
        ticker(message, fg),
    ])


def police_jump(ident, night):
    fg = LYL if night else WHT
    sky = ([Dots(16, 40, [WHT, LYL], (0, 24, 256, 60)), Disc(40, 40, 10, LYL), Disc(45, 37, 9, TR)]
           if night else [Disc(216, 40, 10, LYL), Disc(70, 44, 18, WHT, 5)])
    walls = (BLK, DRD, DBL, BLK, DRD) if night else (GRY, DRD, LRD, GRY, DYL)
    cop = {'b': LBL if night else DBL, 's': LRD, 'y': LYL}
    thief = {'k': BLK, 'w': WHT, 's': LRD, 'g': GRY}
    return Scene(ident, DBL if night else LBL, Title('POLICE JUMP', fg, BLK, y=6), [
        Text(200, 10, 'R2' if night else 'R1', fg),
        *sky,
        roofs(walls, LYL if night else CYN, night),
        Rect(0, 176, 256, 16, BLK),
        *([Sprite(120, 104, COP, cop, 2), Sprite(176, 80, THIEF, thief, 2),
           Line(110, 128, 118, 112, WHT)]
          if night else
          [Sprite(58, 70, COP, cop, 2), Sprite(122, 90, THIEF, thief, 2), jump_arc]),
        Hud(180, 'SCORE 00120' if night else 'SCORE 00450', 'JUMPS 4', fg),
    ])


SCENES_TABLE = [
    Scene('AirSea', LBL, Title('AIR/SEA ATTACK', WHT, DBL, bar=(0, 22, BLK)), [
        clouds(((40, 44), (196, 36), (120, 58)), (16, 5), (10, -3), (9, 5)),
        airsea_sea,
        Sprite(30, 66, PLANE, {'a': GRY, 'b': BLK, 'w': CYN}, 2),
        Sprite(170, 56, PLANE, {'a': DRD, 'b': BLK, 'w': WHT}, 2, flip=True),
        Sprite(20, 82, SHIP, {'k': BLK, 'g': GRY, 'h': DRD}, 2),
        Sprite(180, 86, SHIP, {'k': BLK, 'g': GRY, 'h': BLK}, 1, flip=True),
        airsea_gunsight,
        Hud(181, 'SCORE 001250', 'SHIPS 5', LYL, bar=(176, 16, BLK)),
    ]),
    Scene('AstroPib', BLK, Title('ASTRO PINBALL', CYN, DBL), [
        Dots(2, 60, [WHT, GRY, LYL]),
        pinball_table,
        *[Sprite(x - 2, y - 2, BONUS_STAR, {'y': LYL})
          for x, y in ((96, 120), (128, 130), (160, 116), (112, 44), (144, 44))],
        Disc(140, 150, 3, WHT),
        Rect(139, 149, 1, 1, GRY),
        Text(8, 40, '1UP', LYL), Text(8, 52, '004750', WHT),
        Text(8, 76, 'HI', LYL), Text(8, 88, '012000', WHT),
        Text(204, 40, 'BALL', LYL), Text(204, 52, '2', WHT),
        Text(204, 76, 'GAME', LYL), Text(204, 88, '14', WHT),
    ]),
    Scene('AutoCh', DGR, Title('AUTO CHASE', LYL, DRD, bar=(0, 22, BLK)), [
        Dots(3, 400, [MGR], (0, 22, 256, 170), over=True),
        town_roads,
        Sprite(100, 80, CAR, {'k': BLK, 'r': MRD, 'w': CYN}),
        Sprite(40, 32, CAR, {'k': BLK, 'r': DBL, 'w': WHT}),
        Sprite(190, 128, rot90(CAR), {'k': BLK, 'r': DBL, 'w': WHT}),
        town_flags,
        Rect(0, 182, 256, 10, BLK),
        Text(6, 183, 'FUEL', LYL),
        Rect(34, 184, 60, 5, MGR),
        Text(160, 183, 'SCORE 0340', WHT),
    ]),
    TextScreen('Basic82a', (0, 0, 0), (240, 240, 240), [
        'CREATIVISION BASIC', 'VERSION 1982 R1', '', 'READY',
        '10 REM COUNT TO TEN', '20 FOR I=1 TO 10', '30 PRINT I;', '40 NEXT I', '50 PRINT',
        '60 PRINT "DONE"', 'RUN', ' 1  2  3  4  5  6  7', ' 8  9  10', 'DONE', 'READY',
    ], cursor=(0, 15)),
    TextScreen('Basic82b', (24, 28, 150), (250, 250, 250), [
        'CREATIVISION BASIC', 'VERSION 1982 R2', '', 'READY',
        '10 INPUT "NAME";N$', '20 PRINT "HELLO ";N$', '30 GOTO 10', 'RUN',
        'NAME? WIZZARD', 'HELLO WIZZARD', 'NAME? ', '', 'BREAK IN 10', 'READY',
    ], cursor=(0, 14)),
    TextScreen('Basic83', (0, 0, 0), (104, 214, 120), [
        'BASIC 1983', 'READY', '10 GR', '20 FOR X=0 TO 79', '30 PLOT X,20+8*SIN(X/7)',
        '40 NEXT X', 'RUN',
    ], extra=sine_plot),
    TextScreen('Basic83h', (24, 100, 40), (236, 222, 150), [
        'BASIC 1983  *FAST*', 'READY', '10 T=TIME', '20 FOR I=1 TO 1000', '30 A=A+I', '40 NEXT I',
        '50 PRINT A,TIME-T', 'RUN', ' 500500      4.2', 'READY', '', 'SPEED PATCH ACTIVE',
    ], cursor=(0, 12)),
    TextScreen('BasicVTL', (232, 232, 222), (30, 30, 120), [
        '** VTL BASIC 1983 **', '', 'OK', '10 CLS', '20 A=5', '30 B=7', '40 PRINT "A*B=";A*B',
        '50 IF A<B THEN 70', '60 END', '70 PRINT "A IS SMALLER"', 'RUN', 'A*B= 35',
        'A IS SMALLER', 'OK',
    ], cursor=(0, 14)),
    TextScreen('Hapmon', (0, 0, 0), (76, 226, 238), monitor_dump(), cursor=(7, 19),
               extra=monitor_frame),
    Scene('Chopper', LBL, Title('CHOPPER RESCUE', WHT, DBL, y=6), [
        clouds(((50, 40), (180, 32), (230, 60)), (14, 5), (-8, 2), (8, 4)),
        city_on_fire,
        Rect(0, 168, 256, 24, MGR), Rect(0, 168, 256, 2, DGR),
        Rect(190, 160, 56, 8, GRY), Text(214, 161, 'H', WHT),
        Sprite(120, 70, HELICOPTER, {'k': BLK, 'r': MRD, 'c': CYN}, 2, flip=True),
        Rect(150, 90, 1, 31, BLK),
        Sprite(146, 120, PERSON, dict(PEOPLE, b=DYL)),
        *[Sprite(x, 158, PERSON, dict(PEOPLE, b=WHT)) for x in (100, 112, 200)],
        Hud(183, 'SAVED 03', 'LEFT 12', LYL, bar=(182, 10, BLK)),
    ]),
    Scene('CrazyC', BLK, Title('CRAZY CHICKY', LYL, DRD), [
        chicky_maze,
        Sprite(*maze_cell(7, 7), CHICK, {'y': LYL, 'k': BLK, 'o': MRD}),
        *[Sprite(*maze_cell(i, j), HEN, {'r': col, 'w': WHT, 'k': BLK})
          for i, j, col in ((20, 3, MAG), (9, 9, DBL), (25, 11, MGR))],
        Hud(136, 'SCORE 000880', 'HI 004200', WHT, bar=(130, 62, BLK)),
        Text(6, 150, 'CHICKS', LYL),
        *[Sprite(50 + k * 14, 148, CHICK, {'y': LYL, 'k': BLK, 'o': MRD}) for k in range(3)],
        Centre(168, 'GAME 01  PLAYER 1', CYN),
    ]),
    Scene('CrazyP', BLK, Title('CRAZY PUCKER', WHT, MAG), [
        pucker_maze,
        *[Sprite(*maze_cell(i, j), MOONIE, {'m': col, 'w': WHT, 'k': BLK})
          for i, j, col in ((5, 3, LRD), (24, 7, CYN), (12, 5, MGR))],
        Hud(136, '1UP 002310', 'HI 010000', WHT, bar=(130, 62, BLK)),
        Centre(154, 'ALSO: CRAZY MOONIE', LBL),
        Centre(166, 'CRAZY CHEWY', LBL),
    ]),
    Scene('DeepSea', DBL, Title('DEEP SEA ADVENTURE', WHT, DBL, bar=(0, 34, LBL)), [
        deepsea_surface,
        Dots(10, 90, [LYL], (0, 166, 256, 26), over=True),
        deepsea_bed,
        Sprite(62, 96, DIVER, {'g': GRY, 'k': BLK, 'f': DGR, 'y': LYL, 'c': CYN, 's': LRD}, 2),
        bubbles,
        Sprite(180, 80, FISH, {'o': MRD, 't': LRD, 'w': WHT, 'k': BLK}, 2, flip=True),
        Sprite(30, 60, FISH, {'o': LYL, 't': DYL, 'w': WHT, 'k': BLK}),
        Sprite(200, 120, FISH, {'o': MAG, 't': MAG, 'w': WHT, 'k': BLK}, flip=True),
        Sprite(10, 128, SHARK, {'g': GRY, 'w': WHT, 'k': BLK}, 2),
        Hud(183, 'AIR', 'GOLD 02  SCORE 0600', LYL, bar=(182, 10, BLK)),
        Rect(26, 184, 50, 5, CYN),
    ]),
    Scene('Locomot', LBL, Title('LOCOMOTIVE', WHT, DBL, y=6), [
        Disc(220, 40, 12, LYL),
        Disc(60, 140, 90, DGR, 40),
        Disc(200, 145, 100, MGR, 34),
        railway,
        Hud(182, 'STATION 3', 'TIME 1:45', LYL, bar=(180, 12, BLK)),
    ]),
    Scene('MouseP', CYN, Title('MOUSE PUZZLE', WHT, BLK, y=6, bar=(2, 22, DBL)), [
        tile_board,
        Sprite(51, 41, MOUSE, {'g': DBL, 'p': LRD, 'k': WHT}, 2),
        cheese,
        Sprite(116, 104, CAT, {'k': MAG, 'w': WHT}, 2, flip=True),
        Hud(180, 'MOVES 017', 'LEVEL 2', WHT, bar=(176, 16, DBL)),
    ]),
    Scene('MusicMak', LYL, Title('MUSIC MAKER', WHT, BLK, y=6, bar=(2, 22, DRD)), [
        staff,
        Sprite(20, 36, CLEF, {'k': BLK}, 2),
        notes_and_keys,
        Text(16, 98, 'RHYTHM: WALTZ', DRD),
        Text(150, 98, 'TEMPO 120', DRD),
        Text(16, 110, 'VOICE: FLUTE', DBL),
        keyboard,
    ]),
    Scene('PlanetD', BLK, Title('PLANET DEFENDER', LGR, DGR), [
        Dots(15, 90, [WHT, GRY, LBL, LYL]),
        planet,
        Disc(210, 50, 8, DYL), Disc(213, 47, 8, TR),
        Sprite(40, 96, DEFENDER, {'c': CYN, 'w': WHT}, 2),
        laser,
        Sprite(150, 84, SAUCER, {'w': GRY, 'm': MAG, 'y': LYL}, 2),
        Sprite(190, 120, SAUCER, {'w': GRY, 'm': MRD, 'y': LYL}),
        Sprite(120, 60, SAUCER, {'w': GRY, 'm': MRD, 'y': LYL}),
        sparks,
        Hud(26, 'SCORE 003100', 'SHIPS 3', WHT),
    ]),
    police_jump('PoliceJ1', False),
    police_jump('PoliceJ2', True),
    Scene('Soccer', MGR, Title('SOCCER', WHT, DBL, bar=(0, 22, BLK)), [
        *[Rect(x, 22, 16, 170, DGR) for x in range(0, 256, 32)],
        pitch,
        *[Sprite(x, y, PERSON, {'h': BLK, 's': LRD, 'b': MRD, 'l': WHT})
          for x, y in ((60, 60), (90, 120), (110, 90), (40, 140), (150, 70))],
        *[Sprite(x, y, PERSON, {'h': BLK, 's': LRD, 'b': DBL, 'l': WHT})
          for x, y in ((170, 110), (200, 60), (140, 140), (220, 100), (180, 150))],
        Disc(134, 116, 2, WHT),
        Rect(134, 116, 1, 1, BLK),
        Text(8, 10, 'RED 1', LRD),
        Text(248, 10, '0 BLUE', LBL, align='right'),
    ]),
    Scene('SonicInv', BLK, Title('SONIC INVADER', MAG, DBL), [
        Hud(22, 'SCORE 0290', 'HI 1500', WHT),
        invaders,
        Sprite(120, 168, CANNON, {'c': CYN}),
        shots,
        Text(6, 181, 'LIVES', WHT),
        *[Sprite(44 + k * 18, 181, CANNON, {'c': CYN}) for k in range(2)],
    ]),
    Scene('StoneAge', LYL, Title('STONE AGE', DRD, WHT, y=6), [
        Disc(40, 40, 14, WHT),
        volcano,
        Dots(19, 120, [DRD], (0, 152, 256, 40), over=True),
        rocks_and_palm,
        Sprite(40, 120, CAVEMAN, {'h': DRD, 's': LRD, 'k': BLK, 'o': DYL, 'c': BLK}, 2),
        Sprite(136, 116, DINO, {'g': MGR, 'k': BLK}, 2, flip=True),
        Hud(182, 'SCORE 00700', 'STAGE 1', BLK),
    ]),
    Scene('TankAtk', DYL, Title('TANK ATTACK', LGR, DGR, bar=(0, 22, BLK)), [
        Dots(20, 300, [LYL], (0, 22, 256, 170), over=True),
        battlefield,
        Sprite(28, 50, rot90(TANK), {'c': BLK, 't': BLK, 'b': MGR}, 2),
        Sprite(204, 150, rot90(rot90(rot90(TANK))), {'c': BLK, 't': BLK, 'b': MRD}, 2),
        shells,
        Text(4, 184, 'GREEN 03', MGR),
        Text(252, 184, 'RED 02', MRD, align='right'),
    ]),
    tennis('Tennis', DGR, MGR, WHT, 'GRASS COURT', LYL, WHT, WHT, '15-30'),
    tennis('TennisCS', MRD, LRD, WHT, None, None, MRD, WHT, '40-15',
           extra=[Rect(0, 30, 256, 10, WHT), Centre(32, 'SPECIAL EDITION', MRD)]),
    tennis('TennisDS1', BLK, DYL, LYL, 'WIZZARD EDITION R1', CYN, LBL, MRD, '30-30'),
    tennis('TennisDS2', DBL, LBL, CYN, 'WIZZARD EDITION R2', LYL, MRD, LYL, 'DEUCE'),
    werben('Werben', [('WERBEN', 3, LYL), ('++++', 2, WHT), ('INFORMIEREN', 2, CYN)],
           DBL, MAG, LBL, LYL, 'IHRE ANZEIGE HIER ++++'),
    werben('WerbenE', [('ADVERTISE', 3, WHT), ('++++', 2, LYL), ('INFORM', 2, LGR)],
           DRD, DYL, MRD, WHT, 'YOUR MESSAGE HERE ++++'),
    Scene('Titfrdm1', DBL, Title('TITANIC FROGGER', LGR, DGR, bar=(0, 24, BLK)), [
        Dots(33, 30, [WHT, GRY], (0, 24, 256, 40)),
        liner_and_iceberg,
        river,
        Sprite(120, 168, FROG, {'g': LGR, 'w': WHT, 'k': BLK, 'y': LYL}, 2),
        Text(6, 162, 'DEMO 1.0', WHT),
        Text(150, 162, 'HOP TO SAFETY!', LYL),
    ]),
    Scene('Xmasdem1', DBL, Title('MERRY CHRISTMAS', WHT, MRD, y=8), [
        Disc(220, 44, 9, LYL), Disc(216, 41, 8, TR),
        snowy_house,
        xmas_tree,
        Sprite(XMAS_TREE_X - 5, XMAS_TREE_Y - 2, TREE_STAR, {'y': LYL}),
        baubles_and_presents,
        Dots(35, 120, [WHT, WHT, GRY], (0, 24, 256, 150)),
        Text(6, 182, 'CHRISTMAS DEMO 1.0', BLK),
    ]),
    Scene('DiagA', BLK, None, [
        Text(8, 4, 'DIAGNOSTIC A - VIDEO', WHT, mono=8),
        colour_bars,
        Text(8, 181, 'PATTERN 2 OF 4', LYL, mono=8),
    ]),
    Scene('DiagB', DBL, None, [
        Text(8, 6, 'DIAGNOSTIC B - KEYBOARD', WHT, mono=8),
        key_grid,
        Text(112, 122, 'SPACE', BLK),
        Text(8, 146, 'LAST KEY: Q   CODE 51', LYL, mono=8),
        Text(8, 160, 'HANDSET 1  OK', LGR, mono=8),
        Text(8, 174, 'HANDSET 2  --', GRY, mono=8),
    ]),
    Scene('DiagDemo', BLK, Title('DIAGNOSTIC DEMO', WHT, BLK, y=3, bar=(0, 20, DGR)), [
        self_test,
        *[layer for k, (name, result) in enumerate(SELF_TEST) for layer in (
            Text(10, 30 + k * 12, (name + ' ' + '.' * 12)[:13], WHT, mono=6),
            Text(96, 30 + k * 12, result, LGR if result == 'OK' else GRY, mono=6))],
        Text(8, 172, 'VERSION 1.0', CYN, mono=6),
        Text(150, 172, 'ALL PASSED', LGR, mono=6),
    ]),
    Scene('Blocksv1', DBL, Title('BLOCKS', WHT, BLK), [
        well,
        *[Text(8, y, s, c) for y, s, c in ((32, 'SCORE', LYL), (44, '001240', WHT), (68, 'LINES', LYL),
                                           (80, '012', WHT), (104, 'LEVEL', LYL), (116, '2', WHT))],
        Text(192, 32, 'NEXT', LYL),
        next_block,
        Text(192, 150, 'GAME 1', WHT),
        Text(192, 162, '1 PLAYER', WHT),
    ]),
    Scene('Escapev1', BLK, Title('ESCAPE', LRD, DRD), [
        brick_room,
        Sprite(*room_at(1, 9, 5, 3), PERSON, {'h': LYL, 's': LRD, 'b': CYN, 'l': LBL}),
        Sprite(*room_at(9, 5, 3, 4), GHOST, {'k': MAG, 'w': WHT}),
        Sprite(*room_at(12, 7, 3, 5), KEY, {'y': LYL}),
        Rect(214, ROOM_Y + 2 * ROOM_CELL + 3, 27, 11, MGR),
        Text(217, ROOM_Y + 2 * ROOM_CELL + 5, 'EXIT', BLK),
        Rect(0, 184, 256, 8, BLK),
        Text(6, 184, 'KEYS 1', LYL),
        Text(250, 184, 'ROOM 04', LYL, align='right'),
    ]),
]

# The screenshot identifiers, written once: the catalogue's pictures, the
# resource list and the check of the committed files all follow this table.
SCREENS = {s.ident: s.render for s in SCENES_TABLE}
assert len(SCREENS) == len(SCENES_TABLE), 'a screenshot identifier appears twice'
