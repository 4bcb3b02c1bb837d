#!/usr/bin/env python3
"""Groups a library's sources into batches ("unity" units) whose file-local names never meet.

    birlesik_gruplar.py <batch size> <file.cpp>...

Prints one "<group number> <file>" line per file. Two files are kept apart when one's names
at file scope that are local to it (in an anonymous namespace, or static), the names it brings
in with a using-declaration, or the macros it defines are also another's. A type alias met
twice with the same meaning is no conflict. The reading is a light one (comments and strings
removed, braces counted), erring towards keeping files apart.
"""
import glob
import os
import re
import sys

ANAHTAR = set('if for while switch return else do case default sizeof alignof decltype new delete throw catch '
              'try operator template typename using namespace public private protected static_assert'.split())


def satirlar(metin):
    metin = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), metin, flags=re.S)
    metin = re.sub(r'R"(\w*)\((.*?)\)\1"', lambda m: '""' + '\n' * m.group(0).count('\n'), metin, flags=re.S)
    sonuc = []
    for s in metin.split('\n'):
        s = re.sub(r'"(\\.|[^"\\])*"', '""', s)
        s = re.sub(r"'(\\.|[^'\\])*'", "''", s)
        sonuc.append(re.sub(r'//.*', '', s))
    return sonuc


def kapsami_izle(yigin, satir):
    """Follows the braces of a line: 'ad' for a named namespace, 'anonim' for an anonymous one,
    'baska' for any other block."""
    for p in re.finditer(r'namespace\s*([\w:]*)\s*\{|\{|\}', satir):
        if p.group(0) == '}':
            if yigin:
                yigin.pop()
        elif p.group(0) == '{':
            yigin.append('baska')
        else:
            yigin.append('ad' if p.group(1) else 'anonim')


def ad_alani_adlari(klasor, ad):
    """The names the headers beside the sources declare inside namespace <ad> (roughly)."""
    adlar_ = set()
    for baslik in glob.glob(os.path.join(klasor, '*.h')):
        metin = '\n'.join(satirlar(open(baslik, encoding='utf-8', errors='replace').read()))
        for m in re.finditer(r'namespace\s+(?:[\w:]*::)?' + re.escape(ad) + r'\s*\{', metin):
            derinlik, i = 1, m.end()
            while i < len(metin) and derinlik:
                derinlik += {'{': 1, '}': -1}.get(metin[i], 0)
                i += 1
            govde = metin[m.end():i]
            adlar_ |= set(re.findall(r'\b(\w+)\s*\(', govde))
            adlar_ |= set(re.findall(r'\b(?:struct|class|enum|using)\s+(\w+)', govde))
    return adlar_ - ANAHTAR


def adlar(yol):
    """(local names, aliases {name: meaning}, using-declared names, macros) of a file; the names
    a using-directive brings in count as using-declared."""
    yerel, takma, bildirilen, makro = set(), {}, set(), set()
    yigin = []
    for satir in satirlar(open(yol, encoding='utf-8', errors='replace').read()):
        s = satir.strip()
        m = re.match(r'#\s*define\s+(\w+)', s)
        if m:
            makro.add(m.group(1))
            continue
        # A meta-type is declared once per program unit: two files declaring one stay apart.
        m = re.search(r'Q_DECLARE_METATYPE\s*\((.*)\)', s)
        if m:
            makro.add('Q_DECLARE_METATYPE(' + re.sub(r'\s+', '', m.group(1)) + ')')
        if s.startswith('#'):
            continue
        ad_alaninda = all(k in ('anonim', 'ad') for k in yigin)
        if ad_alaninda:
            m = re.match(r'using\s+(?:[\w:]+::)(\w+)\s*;', s)
            if m:
                bildirilen.add(m.group(1))
            m = re.match(r'using\s+namespace\s+(?:[\w:]*::)?(\w+)\s*;', s)
            if m:
                bildirilen |= ad_alani_adlari(os.path.dirname(yol), m.group(1))
            if 'anonim' in yigin or re.match(r'static\s', s):
                t = s
                for _ in range(3):
                    t = re.sub(r'^(static|inline|constexpr|const|extern|\[\[[^\]]*\]\])\s+', '', t)
                m = re.match(r'(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)', t)
                m2 = re.match(r'using\s+(\w+)\s*=\s*([^;]*)', t)
                m3 = re.match(r'(?:template\s*<.*>\s*)?[\w:<>,\s\*&]*?[\w>\*&]\s+[\*&]*(\w+)\s*(\(|=|\{|\[|;)', t)
                m4 = re.match(r'[\w:<>,\s\*&]*\(\s*\*\s*(?:const\s+)?(\w+)\s*\)', t)
                if m:
                    yerel.add(m.group(1))
                elif m4:
                    yerel.add(m4.group(1))
                elif m2:
                    takma[m2.group(1)] = re.sub(r'\s+', '', m2.group(2))
                elif m3 and m3.group(1) not in ANAHTAR and not re.match(
                        r'(return|using|namespace|template|typedef|friend)\b', t):
                    yerel.add(m3.group(1))
        kapsami_izle(yigin, satir)
    return yerel, takma, bildirilen, makro


def acik_adlar(yol):
    """The names a file defines at namespace scope outside an anonymous namespace and not
    static: classes and functions that another file of one program could define again."""
    adlar_ = set()
    yigin = []
    for satir in satirlar(open(yol, encoding='utf-8', errors='replace').read()):
        s = satir.strip()
        if s.startswith('#'):
            continue
        if all(k == 'ad' for k in yigin) and not re.match(r'(static|using|typedef|extern|template\s*<\s*>)\b', s):
            m = re.match(r'(?:struct|class)\s+(\w+)(?:\s+final)?\s*(?::[^;]*)?\{?$', s)
            m2 = re.match(r'(?:inline\s+|constexpr\s+)*[\w:<>,\*&]+(?:\s+[\w:<>,\*&]+)*\s+[\*&]*(\w+)\s*\([^;]*$', s)
            if m:
                adlar_.add(m.group(1))
            elif m2 and m2.group(1) not in ANAHTAR and not s.startswith(('return', 'namespace', 'Q_')):
                adlar_.add(m2.group(1))
        kapsami_izle(yigin, satir)
    return adlar_


def catisir(a, b):
    ya, ta, ba, ma = a
    yb, tb, bb, mb = b
    if (ya | ba | ma | set(ta)) & (yb | mb | set(tb)) or (ya | ma | set(ta)) & bb or ma & bb:
        ortak_takma = set(ta) & set(tb)
        geri_kalan = ((ya | ba | ma | set(ta)) & (yb | mb | set(tb))) - {n for n in ortak_takma if ta[n] == tb[n]}
        return bool(geri_kalan or (ya | ma | set(ta)) & bb or ma & bb)
    return False


def main():
    boy = int(sys.argv[1])
    dosyalar = sys.argv[2:]
    bilgi = {d: adlar(d) for d in dosyalar}
    gruplar = []
    for d in dosyalar:
        for g in gruplar:
            if len(g) < boy and not any(catisir(bilgi[d], bilgi[e]) for e in g):
                g.append(d)
                break
        else:
            gruplar.append([d])
    for i, g in enumerate(gruplar):
        for d in g:
            print(i, d)


if __name__ == '__main__':
    main()
