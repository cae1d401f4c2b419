#!/usr/bin/env python3
"""packaging/windows/stage_tool.py: what it refuses, the zip it writes and the
installer's file lists. Usage: check_stage_tool.py [REPO_ROOT]"""
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 and not sys.argv[1].startswith('-')
                       else os.path.join(os.path.dirname(__file__), '..', '..'))
TOOL = os.path.join(ROOT, 'packaging', 'windows', 'stage_tool.py')
FILES = {'zelvani.exe': b'MZ program', 'Qt6Core.dll': b'MZ core', 'qt.conf': b'[Paths]\n',
         'platforms/qwindows.dll': b'MZ platform', 'styles/qwindowsvistastyle.dll': b'MZ style',
         'price$list.txt': b'$', 'LICENSE': b'GPL', 'THIRD-PARTY-NOTICES.txt': b'Qt'}


def run(*args, env=None):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True,
                          env=dict(os.environ, **(env or {})))


class StageTool(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.stage = os.path.join(self.tmp.name, 'stage')
        for rel, data in FILES.items():
            self.add(rel, data)
        os.makedirs(os.path.join(self.stage, 'empty', 'inner'))

    def tearDown(self):
        self.tmp.cleanup()

    def add(self, rel, data=b''):
        path = os.path.join(self.stage, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)

    def out(self, name):
        return os.path.join(self.tmp.name, name)

    def assert_refused(self, why):
        for args in (['nsis', self.stage, self.out('l.nsh')],
                     ['zip', self.stage, 'top', self.out('p.zip')]):
            result = run(*args)
            self.assertEqual(result.returncode, 1, args)
            self.assertIn(why, result.stderr)
        self.assertFalse(os.path.exists(self.out('l.nsh')))
        self.assertFalse(os.path.exists(self.out('p.zip')))

    def test_refuses_the_installed_copys_mark_in_any_case(self):
        self.add('Uninstall.EXE')
        self.assert_refused('uninstall.exe: must not be beside zelvani.exe')

    def test_refuses_portable_settings(self):
        self.add('ZELVANI.ini')
        self.assert_refused('zelvani.ini: must not be beside zelvani.exe')

    def test_refuses_a_stage_without_the_program_its_platform_plugin_or_its_notices(self):
        for rel in ('zelvani.exe', 'platforms/qwindows.dll', 'LICENSE', 'THIRD-PARTY-NOTICES.txt'):
            with self.subTest(rel=rel):
                os.remove(os.path.join(self.stage, rel))
                self.assert_refused(f'{rel}: missing')
                self.add(rel, FILES[rel])

    def test_refuses_names_windows_cannot_hold_apart_or_at_all(self):
        self.add('styles/QWindowsVistaStyle.dll')
        self.assert_refused('one name on Windows')
        os.remove(os.path.join(self.stage, 'styles', 'QWindowsVistaStyle.dll'))
        self.add('what?.txt')
        self.assert_refused('what?.txt: not a valid Windows file name')

    def test_refuses_links(self):
        os.symlink('zelvani.exe', os.path.join(self.stage, 'link.exe'))
        self.assert_refused('link.exe: neither a plain file nor a folder')

    def test_zip_holds_the_stage_under_one_top_folder_and_is_reproducible(self):
        env = {'SOURCE_DATE_EPOCH': '1700000000'}
        self.assertEqual(run('zip', self.stage, 'zelvani-ui-9.8', self.out('a.zip'), env=env).returncode, 0)
        os.utime(os.path.join(self.stage, 'zelvani.exe'), (1, 1))
        self.assertEqual(run('zip', self.stage, 'zelvani-ui-9.8', self.out('b.zip'), env=env).returncode, 0)
        with open(self.out('a.zip'), 'rb') as a, open(self.out('b.zip'), 'rb') as b:
            self.assertEqual(a.read(), b.read())
        with zipfile.ZipFile(self.out('a.zip')) as z:
            names = z.namelist()
            self.assertEqual(names, sorted(names, key=lambda n: (not n.endswith('/'), n)))
            self.assertEqual({n for n in names if not n.endswith('/')},
                             {'zelvani-ui-9.8/' + rel for rel in FILES})
            self.assertIn('zelvani-ui-9.8/empty/inner/', names)
            for rel, data in FILES.items():
                self.assertEqual(z.read('zelvani-ui-9.8/' + rel), data)
            self.assertEqual({i.date_time for i in z.infolist()}, {(2023, 11, 14, 22, 13, 20)})
        self.assertNotEqual(run('zip', self.stage, 'a/b', self.out('c.zip')).returncode, 0)

    def test_uninstall_list_undoes_the_install_list(self):
        self.assertEqual(run('nsis', self.stage, self.out('l.nsh')).returncode, 0)
        with open(self.out('l.nsh'), encoding='utf-8') as f:
            install, uninstall = f.read().split('!macro UninstallStage\n')
        installed, folder = set(), None
        for line in install.splitlines():
            if line.startswith('  SetOutPath "$INSTDIR'):
                folder = line[len('  SetOutPath "$INSTDIR'):-1]
            elif line.startswith('  File "${STAGE}/'):
                rel = line[len('  File "${STAGE}/'):-1]
                self.assertEqual('\\' + rel.rpartition('/')[0].replace('/', '\\') if '/' in rel else '', folder)
                installed.add('$INSTDIR\\' + rel.replace('/', '\\'))
        self.assertEqual(len(installed), len(FILES))
        self.assertIn('  File "${STAGE}/price$$list.txt"', install)
        lines = uninstall.splitlines()
        deleted = {line[len('  Delete "'):-1] for line in lines if line.startswith('  Delete ')}
        self.assertEqual(deleted, installed)
        removed = [line for line in lines if line.startswith('  RMDir')]
        self.assertEqual(removed, ['  RMDir "$INSTDIR\\empty\\inner"', '  RMDir "$INSTDIR\\empty"',
                                   '  RMDir "$INSTDIR\\platforms"', '  RMDir "$INSTDIR\\styles"'])
        self.assertNotIn('/r', uninstall)
        self.assertLess(max(lines.index(line) for line in lines if line.startswith('  Delete ')),
                        lines.index(removed[0]))


if __name__ == '__main__':
    unittest.main()
