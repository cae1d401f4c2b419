#!/usr/bin/env python3
"""The committed pictures are exactly what tools/gen_assets.py draws.

Runs the generator into a temporary folder and fails when a file differs from
its committed copy in assets/, when the generator makes a file that is not
committed, or when assets/ holds a file the generator no longer makes. Also
fails when the catalogue (the identifiers quoted in core/) names a screenshot
the generator does not draw, or the generator draws one it does not name.

Usage: check_assets.py [REPO_ROOT]
"""
import filecmp
import os
import re
import subprocess
import sys
import tempfile


def files_under(folder):
    found = set()
    for base, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(base, name), folder).replace(os.sep, '/'))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), '..'))
    committed_dir = os.path.join(root, 'assets')
    problems = []
    with tempfile.TemporaryDirectory() as out:
        # -B: no bytecode caches written into the source tree
        subprocess.run([sys.executable, '-B', os.path.join(root, 'tools', 'gen_assets.py'),
                        '--out', out], check=True, stdout=subprocess.DEVNULL)
        generated, committed = files_under(out), files_under(committed_dir)
        problems += ['not committed: assets/' + f for f in sorted(generated - committed)]
        problems += ['no longer generated: assets/' + f for f in sorted(committed - generated)]
        for f in sorted(generated & committed):
            if not filecmp.cmp(os.path.join(out, f), os.path.join(committed_dir, f), shallow=False):
                problems.append('differs from the generator\'s output: assets/' + f)

    drawn = {f[len('screenshots/'):-len('.bmp')] for f in generated
             if f.startswith('screenshots/') and f.endswith('.bmp')}
    named = set()
    for f in files_under(os.path.join(root, 'core')):
        if f.endswith(('.cpp', '.h')):
            with open(os.path.join(root, 'core', f), encoding='utf-8') as src:
                named.update(re.findall(r'\.screenshot = "(\w+)"', src.read()))
    problems += ['the catalogue names a screenshot the generator does not draw: ' + s
                 for s in sorted(named - drawn)]
    problems += ['the generator draws a screenshot the catalogue does not name: ' + s
                 for s in sorted(drawn - named)]

    for p in problems:
        print(p)
    if problems:
        print('Run python3 tools/gen_assets.py and commit assets/, or mend the generator.')
        return 1
    print('%d files in assets/ equal the generator\'s output; %d screenshots, as the catalogue names'
          % (len(generated), len(drawn)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
