#!/usr/bin/env python3
"""packaging/windows/notices.py: the licence and notices it writes into a
made-up stage, and the stages it refuses. Needs the MinGW-w64 compiler and
dpkg, as the Windows packages do; exits 77 (skipped) without them.
Usage: check_notices.py [REPO_ROOT]"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 and not sys.argv[1].startswith('-')
                       else os.path.join(os.path.dirname(__file__), '..', '..'))
TOOL = os.path.join(ROOT, 'packaging', 'windows', 'notices.py')
DLLS = ['Qt6Core.dll', 'Qt6Gui.dll', 'Qt6Widgets.dll', 'platforms/qwindows.dll',
        'styles/qwindowsvistastyle.dll', 'libstdc++-6.dll', 'libgcc_s_seh-1.dll', 'libwinpthread-1.dll']
DESCRIPTION = 'version 6.4.2\nsource qt6-base 6.4.2+dfsg-10\noption -DCMAKE_BUILD_TYPE=Release\n' \
              'option -DFEATURE_sql=OFF\n'
WRITTEN = ['LICENSE', 'THIRD-PARTY-NOTICES.txt', 'licenses/GCC-exception-3.1.txt', 'licenses/LGPL-3.0.txt',
           'licenses/gcc-mingw-w64.copyright.txt', 'licenses/mingw-w64.copyright.txt',
           'licenses/qt-third-party.txt']


def read_lf(path):
    with open(path, 'rb') as f:
        data = f.read()
    return data.removeprefix(b'\xef\xbb\xbf').replace(b'\r\n', b'\n').decode('utf-8')


class Notices(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.stage = os.path.join(self.tmp.name, 'stage')
        for rel in DLLS + ['zelvani.exe']:
            self.add(rel)
        self.description = os.path.join(self.tmp.name, 'qt.txt')
        self.describe(DESCRIPTION)

    def tearDown(self):
        self.tmp.cleanup()

    def add(self, rel):
        path = os.path.join(self.stage, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, 'wb').close()

    def describe(self, text):
        with open(self.description, 'w') as f:
            f.write(text)

    def run_tool(self):
        return subprocess.run([sys.executable, TOOL, self.stage, self.description, '9.8',
                               'https://zelvani-ui.example.org/'], capture_output=True, text=True)

    def written(self):
        return sorted(os.path.relpath(os.path.join(base, n), self.stage).replace(os.sep, '/')
                      for base, _, names in os.walk(self.stage) for n in names
                      if not n.endswith(('.dll', '.exe')))

    def test_writes_the_licence_and_notices_naming_every_dll_in_crlf_lines(self):
        result = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.written(), WRITTEN)
        for rel in WRITTEN:
            with open(os.path.join(self.stage, rel), 'rb') as f:
                data = f.read()
            self.assertEqual(data.count(b'\n'), data.count(b'\r\n'), f'{rel}: a line end without CR')
        self.assertEqual(read_lf(os.path.join(self.stage, 'LICENSE')), read_lf(os.path.join(ROOT, 'LICENSE')))
        self.assertEqual(read_lf(os.path.join(self.stage, 'licenses/LGPL-3.0.txt')),
                         read_lf('/usr/share/common-licenses/LGPL-3'))
        notices = read_lf(os.path.join(self.stage, 'THIRD-PARTY-NOTICES.txt'))
        for dll in DLLS:
            self.assertIn(dll.replace('/', '\\'), notices)
        for want in ('Zelvani UI 9.8 for Windows', '1. Qt 6.4.2\n-----------\n',
                     'apt-get source qt6-base=6.4.2+dfsg-10', '-DFEATURE_sql=OFF',
                     'GCC Runtime Library Exception', 'apt-get source mingw-w64=',
                     'Permission is hereby granted', 'https://zelvani-ui.example.org/'):
            self.assertIn(want, notices)

    def test_refuses_a_dll_it_has_no_notice_for_and_writes_nothing(self):
        self.add('libzstd.dll')
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn('no notice for libzstd.dll', result.stderr)
        self.assertEqual(self.written(), [])

    def test_refuses_a_qt_whose_code_of_others_is_not_described(self):
        self.describe(DESCRIPTION.replace('6.4.2', '6.9.9'))
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn('no notices of the code Qt 6.9.9 holds', result.stderr)
        self.assertEqual(self.written(), [])


if __name__ == '__main__':
    for tool in ('x86_64-w64-mingw32-g++-posix', 'dpkg-query'):
        if not shutil.which(tool):
            print(f'SKIP: {tool} is not installed (scripts/install-deps.sh test provides it)')
            sys.exit(77)
    unittest.main()
