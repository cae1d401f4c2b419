#!/usr/bin/env python3
"""The notices of the code of others built into the Qt DLLs we ship.

  qt_notices.py QTBASE_SOURCE DEBIAN_VERSION OUT.txt

QTBASE_SOURCE is an unpacked qtbase source tree (for Debian's package:
apt-get source qt6-base=DEBIAN_VERSION). Qt describes each piece of code of
others in a qt_attribution.json beside it; this writes, for the pieces in
BUILT_IN below, their names, copyrights, licences and licence texts. Run it
again, and review BUILT_IN against the build's features, whenever
scripts/build-qt-windows.sh builds another Qt; scripts/stage-windows.sh
refuses a Qt whose version the file does not name.
"""
import json
import os
import re
import sys

# (folder of the qt_attribution.json, its Id, the DLL it is built into):
# what a build with scripts/build-qt-windows.sh's options puts into
# Qt6Core.dll and Qt6Gui.dll. Qt6Widgets.dll and the two plugins hold no
# code of others. Left out: code for other systems or for features that
# build turns off (forkfd, pixman, libjpeg, libpsl, xcb, the macOS event
# dispatcher, OpenGL, Vulkan, the test library).
BUILT_IN = [
    ('src/3rdparty/blake2', 'blake2', 'Qt6Core.dll'),
    ('src/3rdparty/double-conversion', 'doubleconversion', 'Qt6Core.dll'),
    ('src/3rdparty/easing', 'easing', 'Qt6Core.dll'),
    ('src/3rdparty/md4', 'md4', 'Qt6Core.dll'),
    ('src/3rdparty/md5', 'md5', 'Qt6Core.dll'),
    ('src/3rdparty/pcre2', 'pcre2', 'Qt6Core.dll'),
    ('src/3rdparty/pcre2', 'pcre2-sljit', 'Qt6Core.dll'),
    ('src/3rdparty/rfc6234', 'rfc6234', 'Qt6Core.dll'),
    ('src/3rdparty/sha1', 'sha1', 'Qt6Core.dll'),
    ('src/3rdparty/sha3', 'sha3_endian', 'Qt6Core.dll'),
    ('src/3rdparty/sha3', 'sha3_keccak', 'Qt6Core.dll'),
    ('src/3rdparty/tinycbor', 'tinycbor', 'Qt6Core.dll'),
    ('src/3rdparty/zlib', 'zlib', 'Qt6Core.dll'),
    ('src/corelib/text', 'unicode-character-database', 'Qt6Core.dll'),
    ('src/corelib/text', 'unicode-cldr', 'Qt6Core.dll'),
    ('src/corelib/tools', 'siphash', 'Qt6Core.dll'),
    ('src/3rdparty/freetype', 'freetype', 'Qt6Gui.dll'),
    ('src/3rdparty/freetype', 'freetype-zlib', 'Qt6Gui.dll'),
    ('src/3rdparty/freetype', 'freetype-bdf', 'Qt6Gui.dll'),
    ('src/3rdparty/freetype', 'freetype-pcf', 'Qt6Gui.dll'),
    ('src/3rdparty/harfbuzz-ng', 'harfbuzz-ng', 'Qt6Gui.dll'),
    ('src/3rdparty/icc', 'icc-sRGB-color-profile', 'Qt6Gui.dll'),
    ('src/3rdparty/libpng', 'libpng', 'Qt6Gui.dll'),
    ('src/3rdparty/md4c', 'md4c', 'Qt6Gui.dll'),
    ('src/gui/painting', 'grayraster', 'Qt6Gui.dll'),
    ('src/gui/painting', 'smooth-scaling-algorithm', 'Qt6Gui.dll'),
    ('src/gui/painting', 'xserverhelper', 'Qt6Gui.dll'),
    ('src/gui/text', 'aglfn', 'Qt6Gui.dll'),
    ('util/gradientgen', 'webgradients', 'Qt6Gui.dll'),
]

RULE = '-' * 76


def qt_version(source):
    with open(os.path.join(source, '.cmake.conf'), encoding='utf-8') as f:
        match = re.search(r'set\(QT_REPO_MODULE_VERSION "([^"]+)"\)', f.read())
    if not match:
        raise SystemExit(f'{source}/.cmake.conf: no QT_REPO_MODULE_VERSION')
    return match.group(1)


def entries(folder):
    with open(os.path.join(folder, 'qt_attribution.json'), encoding='utf-8') as f:
        # Some files hold raw line breaks inside their strings.
        data = json.loads(f.read(), strict=False)
    return data if isinstance(data, list) else [data]


def read_text(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read().lstrip('\ufeff').replace('\r\n', '\n').strip('\n')


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, debian_version, out = argv[1:]
    version = qt_version(source)
    parts = [f'Code of others built into the Qt {version} DLLs',
             '=' * len(f'Code of others built into the Qt {version} DLLs'),
             '',
             f"From the qt_attribution.json files of Debian's qt6-base {debian_version}",
             'source (Qt qtbase ' + version + '), by packaging/windows/qt_notices.py of',
             "Zelvani UI's source. Each part: its name and version, the DLL it is in,",
             'its licence, its copyright and the licence text.']
    for folder, wanted, dll in BUILT_IN:
        full = os.path.join(source, folder)
        found = [e for e in entries(full) if e.get('Id') == wanted]
        if len(found) != 1:
            raise SystemExit(f'{folder}/qt_attribution.json: no single entry {wanted}')
        e = found[0]
        title = e['Name'] + (f", version {e['Version']}" if e.get('Version') else '')
        parts += ['', RULE, title, f'In {dll}.']
        if e.get('Homepage'):
            parts.append(f"Home page: {e['Homepage']}")
        parts.append(f"Licence: {e.get('License', '').strip()}"
                     + (f" ({e['LicenseId']})" if e.get('LicenseId') else ''))
        if wanted == 'freetype':
            # The FreeType License asks for this line in the documentation,
            # with the year of the version used.
            year = max(re.findall(r'\b(?:19|20)\d\d\b', e.get('Copyright', '')))
            parts.append(f'Credit: Portions of this software are copyright \u00a9 {year} The FreeType'
                         ' Project (www.freetype.org). All rights reserved.')
        parts += ['', e.get('Copyright', '').strip()]
        if e.get('LicenseFile'):
            parts += ['', read_text(os.path.join(full, e['LicenseFile']))]
    with open(out, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(parts) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
