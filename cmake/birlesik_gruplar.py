#!/usr/bin/env python3
"""Groups a library's sources into batches ("unity" units) whose file-local names never meet.

    birlesik_gruplar.py <batch size> <file.cpp>...

Prints one "<group number> <file>" line per file.

    birlesik_gruplar.py --birim=<folder> [--ek=<file>] <batch size> <file.cpp>...

writes the batches itself, one <folder>/birim_<n>.cpp per batch of two or more files, and prints
one "<unit> <file>|<file>..." line per unit. A name local to two files then no longer keeps them
apart: the unit includes every file's headers first, then each file with such a name of its own
spelled apart by a macro ("#define ad ad__2" before the file, "#undef" after). The first unit
includes the --ek file at its end (the target's moc collection, compiled with the batch). A file
that uses the preprocessor beyond plain includes, or that could mean another entity by one of its
local names (it writes "::ad", ".ad" or "->ad"), keeps its names and is kept apart as before. Two files are kept apart when one's names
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


def yalin_mi(yol):
    """True when the file's only preprocessor lines are includes (the unit may hoist them)."""
    for satir in open(yol, encoding='utf-8', errors='replace'):
        t = satir.strip()
        if t.startswith('#') and not re.match(r'#\s*include\b', t):
            return False
    return True


def basliklar(yol):
    """The file's include lines, quoted ones that lie beside it made absolute; its moc output
    (included at its end) is left to the file."""
    klasor = os.path.dirname(os.path.abspath(yol))
    sonuc = []
    for satir in open(yol, encoding='utf-8', errors='replace'):
        m = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', satir)
        if not m or m.group(2).endswith('.moc'):
            continue
        if m.group(1) == '"' and os.path.exists(os.path.join(klasor, m.group(2))):
            sonuc.append('#include "%s"' % os.path.join(klasor, m.group(2)))
        else:
            sonuc.append(satir.strip())
    return sonuc


_BASLIKLAR = {}


def _ic_baslik_kapanisi(yol, kok):
    """The tree's headers the file includes, directly or through another, as (path, text)."""
    sonuc, bekleyen, gorulen = [], [os.path.abspath(yol)], set()
    while bekleyen:
        d = bekleyen.pop()
        if d in gorulen:
            continue
        gorulen.add(d)
        if d not in _BASLIKLAR:
            metin = open(d, encoding='utf-8', errors='replace').read()
            icerilen = []
            for m in re.finditer(r'^\s*#\s*include\s*"([^"]+)"', metin, flags=re.M):
                for aday in (os.path.join(os.path.dirname(d), m.group(1)), os.path.join(kok, m.group(1))):
                    if os.path.exists(aday):
                        icerilen.append(os.path.abspath(aday))
                        break
            _BASLIKLAR[d] = ('\n'.join(satirlar(metin)), icerilen)
        govde, icerilen = _BASLIKLAR[d]
        if d.endswith('.h'):
            sonuc.append(govde)
        bekleyen += icerilen
    return sonuc


def _govde(metin, bas):
    """The text between the brace at `bas` and its match."""
    derinlik, i = 0, bas
    while i < len(metin):
        derinlik += {'{': 1, '}': -1}.get(metin[i], 0)
        i += 1
        if derinlik == 0:
            break
    return metin[bas:i]


def uye_adlari(yol, kok, metin):
    """The names declared in the bodies of the classes whose members the file defines (and of the
    bases of its own classes): inside a member function the file reaches them without naming
    their owner. What parameter lists name is left out."""
    siniflar = set(re.findall(r'\b(\w+)\s*::\s*~?\w+\s*\(', metin))
    siniflar |= set(re.findall(r'\b(?:class|struct)\s+\w+(?:\s+final)?\s*:\s*(?:public|protected|private)?\s*(?:[\w:]*::)?(\w+)', metin))
    adlar_ = set()
    for govde in _ic_baslik_kapanisi(yol, kok):
        for m in re.finditer(r'\b(?:class|struct)\s+(\w+)\b[^;{()]*\{', govde):
            if m.group(1) in siniflar:
                g = _govde(govde, m.end() - 1)
                onceki = None
                while onceki != g:
                    onceki, g = g, re.sub(r'\([^()]*\)', ' ', g)
                adlar_ |= set(re.findall(r'\b[A-Za-z_]\w*', g))
    return adlar_


def adlandirilabilir(yol, adlar_, kok):
    """The names of `adlar_` the file can spell apart: those it never reaches as another's member,
    named (".ad", "->ad", "::ad") or not (a member of a class it implements)."""
    metin = '\n'.join(satirlar(open(yol, encoding='utf-8', errors='replace').read()))
    adlar_ = {n for n in adlar_ if not re.search(r'(::|\.|->)\s*' + re.escape(n) + r'\b', metin)}
    return adlar_ - uye_adlari(yol, kok, metin) if adlar_ else adlar_


def gruplari_kur(dosyalar, bilgi, boy):
    gruplar = []
    for d in dosyalar:
        for g in gruplar:
            if len(g) < boy and not any(catisir(bilgi[d], bilgi[e]) for e in g):
                g.append(d)
                break
        else:
            gruplar.append([d])
    return gruplar


def birimleri_yaz(klasor, boy, dosyalar, ek=None):
    kok = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bilgi = {d: adlar(d) for d in dosyalar}
    sayac = {}
    for d in dosyalar:
        yerel, takma, _, _ = bilgi[d]
        for n in yerel | set(takma):
            sayac[n] = sayac.get(n, 0) + 1
    ortak = {n for n, k in sayac.items() if k > 1}
    degisen = {}
    for d in dosyalar:
        yerel, takma, bildirilen, makro = bilgi[d]
        if not yalin_mi(d):
            continue
        adlar_ = adlandirilabilir(d, (yerel | set(takma)) & ortak, kok)
        if adlar_:
            degisen[d] = adlar_
            bilgi[d] = (yerel - adlar_, {k: v for k, v in takma.items() if k not in adlar_}, bildirilen, makro)
    os.makedirs(klasor, exist_ok=True)
    gruplar = gruplari_kur(dosyalar, bilgi, boy)
    ilk = True
    for i, g in enumerate(gruplar):
        if len(g) < 2:
            continue
        ust, govde, gorulen = [], [], set()
        for j, d in enumerate(g):
            for b in (basliklar(d) if yalin_mi(d) else []):
                if b not in gorulen:
                    gorulen.add(b)
                    ust.append(b)
            ad_listesi = sorted(degisen.get(d, ()))
            govde += ['#define %s %s__%d' % (n, n, j) for n in ad_listesi]
            govde.append('#include "%s"' % os.path.abspath(d))
            govde += ['#undef %s' % n for n in ad_listesi]
        if ek and ilk:
            govde.append('#include "%s"' % ek)
        ilk = False
        metin = '// Kalemto library unit, generated by cmake/birlesik_gruplar.py\n' + '\n'.join(ust + [''] + govde) + '\n'
        yol = os.path.join(klasor, 'birim_%d.cpp' % i)
        if not os.path.exists(yol) or open(yol, encoding='utf-8').read() != metin:
            with open(yol, 'w', encoding='utf-8') as f:
                f.write(metin)
        print(yol + ' ' + '|'.join(g))


def main():
    args = sys.argv[1:]
    if args and args[0].startswith('--birim='):
        klasor = args.pop(0).split('=', 1)[1]
        ek = args.pop(0).split('=', 1)[1] if args and args[0].startswith('--ek=') else None
        birimleri_yaz(klasor, int(args[0]), args[1:], ek)
        return
    boy = int(args[0])
    dosyalar = args[1:]
    bilgi = {d: adlar(d) for d in dosyalar}
    for i, g in enumerate(gruplari_kur(dosyalar, bilgi, boy)):
        for d in g:
            print(i, d)


if __name__ == '__main__':
    main()
