#!/usr/bin/env python3
"""The licence and the notices in a staged Windows folder.

  notices.py STAGE QT_DESCRIPTION VERSION WEB_URL

QT_DESCRIPTION is what `scripts/build-qt-windows.sh --describe` printed for
the Qt the stage's DLLs come from. Writes into STAGE: LICENSE (Zelvani UI's
licence), THIRD-PARTY-NOTICES.txt (what else is shipped, under which
licence, and where its source is) and licenses\\ with the texts those name.
The compiler's runtime DLLs are looked up in the Debian packages they come
from. Every DLL in the stage must be named in the notices, or nothing is
written. All text files get CRLF line ends (older Notepads show LF ends as
one long line); one that is not ASCII begins with the UTF-8 byte-order mark.
"""
import os
import re
import subprocess
import sys
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
MINGW_CXX = 'x86_64-w64-mingw32-g++-posix'
GCC_DLLS = ('libstdc++-6.dll', 'libgcc_s_seh-1.dll')
WINPTHREADS_DLL = 'libwinpthread-1.dll'


class NoticeError(Exception):
    pass


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write_text(path, text):
    """CRLF line ends; the UTF-8 mark on text beyond ASCII."""
    text = text.replace('\r\n', '\n').replace('\n', '\r\n')
    data = text.encode('utf-8')
    if not text.isascii():
        data = b'\xef\xbb\xbf' + data
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout.strip()


def debian_package_of(dll):
    """(package, its version, source package, source version) of the file
    the MinGW-w64 compiler links for dll."""
    path = os.path.realpath(run(MINGW_CXX, f'-print-file-name={dll}'))
    if not os.path.isfile(path):
        raise NoticeError(f'{dll}: the compiler has no such file')
    package = run('dpkg', '-S', path).split(':')[0]
    fields = run('dpkg-query', '-W', '-f=${Version}\t${source:Package}\t${source:Version}', package)
    version, source, source_version = fields.split('\t')
    return package, version, source, source_version


def snapshot_url(source, version):
    return f'https://snapshot.debian.org/package/{source}/{version.replace("+", "%2B")}/'


def dep5_paragraphs(text):
    """Debian's machine-readable copyright file as a list of {field: value};
    continuation lines keep their text, " ." stands for an empty line."""
    paragraphs = []
    for block in re.split(r'\n[ \t]*\n', text.strip('\n')):
        fields, name = {}, None
        for line in block.split('\n'):
            if line.startswith((' ', '\t')) and name:
                rest = line.strip()
                fields[name] += '\n' + ('' if rest == '.' else rest)
            elif ':' in line and not line.startswith('#'):
                name, value = line.split(':', 1)
                fields[name] = value.strip()
        if fields:
            paragraphs.append(fields)
    return paragraphs


def wrapped(text, indent, first=''):
    """text in lines of at most 76 characters, the later ones indented."""
    return textwrap.fill(text, 76, initial_indent=first, subsequent_indent=' ' * indent,
                         break_long_words=False, break_on_hyphens=False)


def underlined(text):
    """A line of only '=' or '-' under a title takes the title's length."""
    return re.sub(r'^(.+)\n([=-])$', lambda m: m.group(1) + '\n' + m.group(2) * len(m.group(1)),
                  text, flags=re.M)


def indent(text, prefix):
    return '\n'.join(prefix + line if line else '' for line in text.split('\n'))


def mingw_terms(copyright_text):
    """The copyright of winpthreads, and the licence texts of the project's
    default (Files: *, which its C runtime's code falls under where no other
    paragraph names it) and of winpthreads' files, as Debian's record of
    mingw-w64 gives them (winpthreads' tests left out: they are not in the
    DLL)."""
    paragraphs = dep5_paragraphs(copyright_text)
    licences = {p['License'].split('\n')[0]: p['License'].split('\n', 1)[1]
                for p in paragraphs if 'License' in p and 'Files' not in p and '\n' in p['License']}
    default, own, others = None, None, []
    for p in paragraphs:
        files = p.get('Files', '').split()
        if files == ['*']:
            name, _, text = p['License'].partition('\n')
            default = (files, p.get('Copyright', ''), name, text or licences.get(name, ''))
            continue
        if not files or not all(f.startswith('mingw-w64-libraries/winpthreads/') for f in files):
            continue
        if any('/tests_pthread/' in f for f in files):
            continue
        name, _, text = p['License'].partition('\n')
        text = text or licences.get(name, '')
        if not text and name != 'public-domain':
            raise NoticeError(f'mingw-w64 copyright: no text for the licence {name}')
        entry = (files, p.get('Copyright', ''), name, text)
        if files == ['mingw-w64-libraries/winpthreads/*']:
            own = entry
        else:
            others.append(entry)
    if own is None or default is None or not default[3]:
        raise NoticeError('mingw-w64 copyright: no paragraph for * or for mingw-w64-libraries/winpthreads/*')
    parts = []
    for files, holders, name, text in [default, own] + others:
        label = ("MinGW-w64's files where no other licence is named (*)" if files == ['*']
                 else ', '.join(files))
        parts += [wrapped(label, 4), f'Copyright: {holders}'.replace('\n', '\n           '),
                  f'Licence:   {name}']
        if text:
            parts += ['', indent(text, '    ')]
        parts.append('')
    return own[1], '\n'.join(parts).rstrip('\n')


def qt_description(path):
    lines = read(path).splitlines()
    version = [l.split(' ', 1)[1] for l in lines if l.startswith('version ')]
    source = [l.split(' ', 2)[1:] for l in lines if l.startswith('source ')]
    options = [l.split(' ', 1)[1] for l in lines if l.startswith('option ')]
    if len(version) != 1 or len(source) != 1 or source[0][0] != 'qt6-base' or not options:
        raise NoticeError(f'{path}: not what build-qt-windows.sh --describe prints')
    return version[0], source[0][1], options


def stage_files(stage):
    found = []
    for base, dirs, names in os.walk(stage):
        dirs.sort()
        found += [os.path.relpath(os.path.join(base, n), stage).replace(os.sep, '\\') for n in sorted(names)]
    return found


def notices(stage, qt_desc, version, web_url):
    qt_version, qt_source_version, qt_options = qt_description(qt_desc)
    qt_third_party = os.path.join(HERE, 'licenses', f'qt-{qt_version}-third-party.txt')
    if not os.path.isfile(qt_third_party):
        raise NoticeError(f'no notices of the code Qt {qt_version} holds: run packaging/windows/qt_notices.py '
                          f'on its source to make {os.path.relpath(qt_third_party, ROOT)}')
    third_party = read(qt_third_party)
    bundled = re.findall(r'^-{76}\n(.+)\nIn (Qt6\w+\.dll)\.$', third_party, re.M)
    credits = re.findall(r'^Credit: (.+)$', third_party, re.M)

    dlls = [f for f in stage_files(stage) if f.lower().endswith('.dll')]
    qt_dlls = [f for f in dlls if os.path.basename(f).startswith('Qt6') or '\\' in f]
    runtime = [f for f in dlls if f not in qt_dlls]
    unknown = [f for f in runtime if f not in GCC_DLLS + (WINPTHREADS_DLL,)]
    if unknown:
        raise NoticeError(f'no notice for {", ".join(unknown)}')

    gcc = {debian_package_of(dll) for dll in GCC_DLLS}
    if len(gcc) != 1:
        raise NoticeError(f'{" and ".join(GCC_DLLS)} come from different packages: {sorted(gcc)}')
    gcc_package, gcc_version, gcc_source, gcc_source_version = gcc.pop()
    if gcc_source != 'gcc-mingw-w64':
        raise NoticeError(f'{GCC_DLLS[0]} comes from {gcc_source}, not gcc-mingw-w64')
    # gcc-mingw-w64's packages are versioned <gcc-N's version>+<its own>[+bN].
    match = re.fullmatch(r'((\d+(?:\.\d+)*)-[^+]+(?:\+deb\d+u\d+)?)\+' + re.escape(gcc_source_version)
                         + r'(?:\+b\d+)?', gcc_version)
    if not match:
        raise NoticeError(f'{gcc_package} {gcc_version}: not <gcc version>+{gcc_source_version}')
    gcc_debian, gcc_upstream = match.group(1), match.group(2)
    gcc_major = gcc_upstream.split('.')[0]
    mingw_package, _, mingw_source, mingw_source_version = debian_package_of(WINPTHREADS_DLL)
    if mingw_source != 'mingw-w64':
        raise NoticeError(f'{WINPTHREADS_DLL} comes from {mingw_source}, not mingw-w64')
    mingw_copyright = f'/usr/share/doc/{mingw_package}/copyright'
    winpthreads_copyright, mingw_licences = mingw_terms(read(mingw_copyright))

    gcc_source_text = '\n'.join([
        wrapped(f"Debian's source package {gcc_source}, version {gcc_source_version}, which "
                f"builds GCC {gcc_upstream} from Debian's gcc-{gcc_major} sources, version "
                f'{gcc_debian} (its package here: {gcc_package} {gcc_version}):', 12, ' ' * 12).lstrip(),
        f'              apt-get source {gcc_source}={gcc_source_version} gcc-{gcc_major}={gcc_debian}',
        f'              {snapshot_url(gcc_source, gcc_source_version)}',
        f'              {snapshot_url(f"gcc-{gcc_major}", gcc_debian)}',
        '            GCC\'s own releases: https://gcc.gnu.org/'])
    values = {
        'VERSION': version,
        'WEB_URL': web_url,
        'QT_VERSION': qt_version,
        'QT_FILES': wrapped(', '.join(qt_dlls), 12, ' ' * 12).lstrip(),
        'QT_SOURCE_VERSION': qt_source_version,
        'QT_SOURCE_VERSION_URL': qt_source_version.replace('+', '%2B'),
        'QT_OPTIONS': '\n'.join('              ' + o for o in qt_options),
        'QT_BUNDLED': '\n'.join(wrapped(f'{name} ({dll})', 4, '  - ') for name, dll in bundled)
                      + ''.join('\n\n' + wrapped(c, 0) for c in credits),
        'GCC_VERSION': gcc_upstream,
        'GCC_SOURCE': gcc_source_text,
        'MINGW_VERSION': mingw_source_version.split('-')[0],
        'MINGW_SOURCE_VERSION': mingw_source_version,
        'MINGW_SOURCE_VERSION_URL': mingw_source_version.replace('+', '%2B'),
        'WINPTHREADS_COPYRIGHT': winpthreads_copyright,
        'MINGW_LICENCES': mingw_licences,
    }
    text = read(os.path.join(HERE, 'THIRD-PARTY-NOTICES.txt.in'))

    def fill(match):
        if match.group(1) not in values:
            raise NoticeError(f'THIRD-PARTY-NOTICES.txt.in: no value for @{match.group(1)}@')
        return values[match.group(1)]
    text = underlined(re.sub(r'@([A-Z_]+)@', fill, text))
    missing = [f for f in dlls if os.path.basename(f) not in text]
    if missing:
        raise NoticeError(f'THIRD-PARTY-NOTICES.txt names no {", ".join(missing)}')

    files = {
        'LICENSE': read(os.path.join(ROOT, 'LICENSE')),
        'THIRD-PARTY-NOTICES.txt': text,
        'licenses/LGPL-3.0.txt': read('/usr/share/common-licenses/LGPL-3'),
        'licenses/GCC-exception-3.1.txt': read(os.path.join(HERE, 'licenses', 'GCC-exception-3.1.txt')),
        'licenses/qt-third-party.txt': third_party,
        'licenses/gcc-mingw-w64.copyright.txt': read(f'/usr/share/doc/{gcc_package}/copyright'),
        'licenses/mingw-w64.copyright.txt': read(mingw_copyright),
    }
    for rel, content in files.items():
        write_text(os.path.join(stage, rel), content)


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        notices(*argv[1:])
    except (NoticeError, OSError, subprocess.CalledProcessError) as e:
        print(f'notices: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
