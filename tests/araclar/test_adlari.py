#!/usr/bin/env python3
"""The test files of one folder are linked into one program: a class or function that two of
them define outside an anonymous namespace is one name twice (a link error, or worse, one
definition silently standing for the other). A batched build also puts each file inside a
namespace of its own, where "::name" no longer reaches the file's own helpers. Lists every
such name and every such reference; exits 1 when there is one.

    test_adlari.py <tests folder>
"""
import collections
import glob
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'cmake'))
import birlesik_gruplar  # noqa: E402


def main():
    kok = sys.argv[1]
    bulunan = []
    klasorler = sorted({os.path.dirname(d) for d in glob.glob(os.path.join(kok, '**', 'tst_*.cpp'), recursive=True)})
    for klasor in klasorler:
        kimde = collections.defaultdict(list)
        for dosya in sorted(glob.glob(os.path.join(klasor, 'tst_*.cpp'))):
            for ad in birlesik_gruplar.acik_adlar(dosya):
                kimde[ad].append(os.path.basename(dosya))
            yerel = birlesik_gruplar.adlar(dosya)[0] | birlesik_gruplar.acik_adlar(dosya)
            metin = '\n'.join(birlesik_gruplar.satirlar(open(dosya, encoding='utf-8', errors='replace').read()))
            for ad in sorted({m.group(1) for m in re.finditer(r'(?<![\w>)\]])::(\w+)\s*\(', metin)} & yerel):
                bulunan.append(f'{os.path.relpath(dosya, kok)}: "::{ad}" dosyanın kendi adını genel ad alanında arıyor')
        for ad, dosyalar in sorted(kimde.items()):
            if len(dosyalar) > 1:
                bulunan.append(f'{os.path.relpath(klasor, kok)}: {ad} ({", ".join(dosyalar)})')
    for b in bulunan:
        print(b)
    print(f'{len(klasorler)} klasör tarandı, {len(bulunan)} sorun.')
    return 1 if bulunan else 0


if __name__ == '__main__':
    sys.exit(main())
