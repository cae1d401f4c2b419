#!/usr/bin/env python3
"""The staged Windows folder as the two packages carry it.

  stage_tool.py nsis STAGE OUT.nsh      the installer's file lists (two macros)
  stage_tool.py zip STAGE TOP OUT.zip   the portable zip, everything under TOP/

Both read the stage through one listing, which refuses a stage that a copy on
Windows would misread or could not hold. Zip entries are sorted and dated
SOURCE_DATE_EPOCH (default 1980-01-01), so the same stage gives the same bytes.
"""
import os
import stat
import sys
import time
import zipfile

# The program, its platform plugin, its licence and the notices of what
# else it ships (packaging/windows/notices.py writes the last two).
REQUIRED = ('zelvani.exe', 'platforms/qwindows.dll', 'LICENSE', 'THIRD-PARTY-NOTICES.txt')
# uninstall.exe marks an installed copy and Zelvani.ini a portable one's
# settings: in the stage either would make every copy misjudge its place.
FORBIDDEN = ('uninstall.exe', 'zelvani.ini')
BAD_CHARS = set('<>:"|?*\\') | {chr(c) for c in range(32)}


class StageError(Exception):
    pass


def check_name(rel):
    for part in rel.split('/'):
        if BAD_CHARS & set(part) or part.endswith(('.', ' ')):
            raise StageError(f'{rel}: not a valid Windows file name')


def list_stage(stage):
    """(folders, files) below stage as sorted '/'-separated relative paths."""
    if not os.path.isdir(stage):
        raise StageError(f'{stage}: not a folder')
    folders, files = [], []
    for base, dirs, names in os.walk(stage):
        dirs.sort()
        for name in sorted(dirs + names):
            full = os.path.join(base, name)
            rel = os.path.relpath(full, stage).replace(os.sep, '/')
            check_name(rel)
            mode = os.lstat(full).st_mode
            if stat.S_ISDIR(mode):
                folders.append(rel)
            elif stat.S_ISREG(mode):
                files.append(rel)
            else:
                raise StageError(f'{rel}: neither a plain file nor a folder (a link?)')
    seen = {}
    for rel in folders + files:
        other = seen.setdefault(rel.lower(), rel)
        if other != rel:
            raise StageError(f'{rel} and {other}: one name on Windows')
    lowered = {rel.lower() for rel in files}
    for rel in REQUIRED:
        if rel not in files:
            raise StageError(f'{rel}: missing')
    for rel in FORBIDDEN:
        if rel in lowered:
            raise StageError(f'{rel}: must not be beside zelvani.exe')
    return sorted(folders), sorted(files)


def nsis(text):
    return text.replace('$', '$$')


def windows(rel):
    return nsis(rel.replace('/', '\\'))


def nsis_lists(folders, files):
    """InstallStage writes each file under $INSTDIR; UninstallStage removes
    those files and then the folders, deepest first, each only if empty."""
    lines = ['!macro InstallStage']
    for folder in [''] + folders:
        target = '$INSTDIR' + ('\\' + windows(folder) if folder else '')
        lines.append(f'  SetOutPath "{target}"')
        lines += [f'  File "${{STAGE}}/{nsis(rel)}"' for rel in files if os.path.dirname(rel) == folder]
    lines += ['!macroend', '', '!macro UninstallStage']
    lines += [f'  Delete "$INSTDIR\\{windows(rel)}"' for rel in files]
    lines += [f'  RMDir "$INSTDIR\\{windows(folder)}"'
              for folder in sorted(folders, key=lambda f: (-f.count('/'), f))]
    lines.append('!macroend')
    return '\n'.join(lines) + '\n'


def write_zip(stage, top, out, folders, files):
    epoch = int(os.environ.get('SOURCE_DATE_EPOCH', '315532800'))
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(out + '.part', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for rel in [''] + folders:
            info = zipfile.ZipInfo(f'{top}/{rel}/' if rel else f'{top}/', stamp)
            info.external_attr = (0o40755 << 16) | 0x10
            z.writestr(info, b'')
        for rel in files:
            info = zipfile.ZipInfo(f'{top}/{rel}', stamp)
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(stage, rel), 'rb') as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(out + '.part', out)


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == 'nsis':
            folders, files = list_stage(argv[2])
            with open(argv[3], 'w', encoding='utf-8') as f:
                f.write(nsis_lists(folders, files))
        elif len(argv) == 5 and argv[1] == 'zip':
            if not argv[3] or '/' in argv[3]:
                raise StageError(f'{argv[3]!r}: the top folder is one name')
            folders, files = list_stage(argv[2])
            write_zip(argv[2], argv[3], argv[4], folders, files)
        else:
            print(__doc__.strip(), file=sys.stderr)
            return 2
    except StageError as e:
        print(f'stage {argv[2]}: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
