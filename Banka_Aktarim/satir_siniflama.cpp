#include "Banka_Aktarim/satir_siniflama.h"

#include "Altyapi/dis_kitap.h"
#include "Banka_Aktarim/ekstre.h"
#include "Fis_Ortak/cerceve.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace banka_aktarim::satir {

namespace {

constexpr double TOL = 0.005;

QString katli(const QString& metin) { return fis_ortak::N(altyapi::baslik_metni(metin)).trimmed(); }

// One character of a text as N folds it, for the characters statements are written in: ASCII,
// the Turkish letters and â, î. 0 for any other: the text is folded by N itself then.
char16_t hizli_katla(char16_t u) {
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? char16_t(u - 0x20) : u;
    switch (u) {
    case 0x00E7: case 0x00C7: return u'C';  // ç Ç
    case 0x011F: case 0x011E: return u'G';  // ğ Ğ
    case 0x0131: case 0x0130: case 0x00EE: return u'I';  // ı İ î
    case 0x00F6: case 0x00D6: return u'O';  // ö Ö
    case 0x015F: case 0x015E: return u'S';  // ş Ş
    case 0x00FC: case 0x00DC: return u'U';  // ü Ü
    case 0x00E2: return u'A';               // â
    default: return 0;
    }
}

// The words a balance phrase is made of and the words that may stand around one, each once.
enum Sozcuk : quint8 {
    DONEM, SONU, KAPANIS, GUN, NAKLI, YEKUN, ONCEKI, BAKIYE, BAKIYESI, ACILIS, BASI, DEVREDEN, DEVIR,
    TL, TRY, TARIHLI, TARIHI, TARIHINDEKI, ITIBARIYLE, ITIBARIYLA, ITIBARI, ILE, HESAP, HESABI, DONEMDEN,
    GECEN, AYDAN, BAKIYEDIR, SAYFA, SOZCUK_SAYISI
};

constexpr QLatin1StringView SOZCUKLER[SOZCUK_SAYISI] = {
    QLatin1StringView("DONEM"), QLatin1StringView("SONU"), QLatin1StringView("KAPANIS"),
    QLatin1StringView("GUN"), QLatin1StringView("NAKLI"), QLatin1StringView("YEKUN"),
    QLatin1StringView("ONCEKI"), QLatin1StringView("BAKIYE"), QLatin1StringView("BAKIYESI"),
    QLatin1StringView("ACILIS"), QLatin1StringView("BASI"), QLatin1StringView("DEVREDEN"),
    QLatin1StringView("DEVIR"), QLatin1StringView("TL"), QLatin1StringView("TRY"),
    QLatin1StringView("TARIHLI"), QLatin1StringView("TARIHI"), QLatin1StringView("TARIHINDEKI"),
    QLatin1StringView("ITIBARIYLE"), QLatin1StringView("ITIBARIYLA"), QLatin1StringView("ITIBARI"),
    QLatin1StringView("ILE"), QLatin1StringView("HESAP"), QLatin1StringView("HESABI"),
    QLatin1StringView("DONEMDEN"), QLatin1StringView("GECEN"), QLatin1StringView("AYDAN"),
    QLatin1StringView("BAKIYEDIR"), QLatin1StringView("SAYFA"),
};

// The word's place in SOZCUKLER, or -1.
// The first letters of SOZCUKLER, one bit each from A: a word starting with another letter
// is none of them, told without a comparison.
constexpr quint32 ILK_HARFLER = [] {
    quint32 m = 0;
    for (const QLatin1StringView w : SOZCUKLER)
        m |= quint32(1) << (w.front().unicode() - 'A');
    return m;
}();

int sozcuk_no(QStringView w) {
    if (w.isEmpty())
        return -1;
    if (const char16_t ilk = w.front().unicode(); ilk < u'A' || ilk > u'Z' || !(ILK_HARFLER & (quint32(1) << (ilk - u'A'))))
        return -1;
    for (int i = 0; i < SOZCUK_SAYISI; ++i)
        if (SOZCUKLER[i].size() == w.size() && QChar(SOZCUKLER[i].front()) == w.front() && SOZCUKLER[i] == w)
            return i;
    return -1;
}

// Words that may stand around a balance phrase without making it a movement's description.
bool dolgu(int no) {
    switch (no) {
    case BAKIYE: case BAKIYESI: case TL: case TRY: case TARIHLI: case TARIHI: case TARIHINDEKI: case ITIBARIYLE:
    case ITIBARIYLA: case ITIBARI: case ILE: case HESAP: case HESABI: case DONEMDEN: case ONCEKI: case DEVIR:
    case DEVREDEN: case YEKUN: case NAKLI: case GECEN: case AYDAN: case BAKIYEDIR:
        return true;
    default:
        return false;
    }
}

struct Ifade {
    quint8 sozler[2];
    int n;
    BakiyeSozu tur;
};

constexpr Ifade IFADELER[] = {
    {{DONEM, SONU}, 2, BakiyeSozu::Kapanis},   {{KAPANIS, 0}, 1, BakiyeSozu::Kapanis},
    {{GUN, SONU}, 2, BakiyeSozu::Kapanis},     {{NAKLI, YEKUN}, 2, BakiyeSozu::Acilis},
    {{SAYFA, SONU}, 2, BakiyeSozu::Kapanis},
    {{ONCEKI, BAKIYE}, 2, BakiyeSozu::Acilis}, {{ONCEKI, BAKIYESI}, 2, BakiyeSozu::Acilis},
    {{ACILIS, 0}, 1, BakiyeSozu::Acilis},      {{DONEM, BASI}, 2, BakiyeSozu::Acilis},
    {{DEVREDEN, 0}, 1, BakiyeSozu::Acilis},    {{DEVIR, 0}, 1, BakiyeSozu::Acilis},
};

// The words of a folded text, runs of letters (digits, dates, amounts and punctuation part
// them), each given to `f` as a view; `f` returns false to stop.
template <typename F>
void sozcukler(QStringView katli_metin, F&& f) {
    qsizetype bas = -1;
    for (qsizetype i = 0; i <= katli_metin.size(); ++i) {
        const bool harf = i < katli_metin.size() && katli_metin[i].isLetter();
        if (harf && bas < 0)
            bas = i;
        else if (!harf && bas >= 0) {
            if (!f(katli_metin.sliced(bas, i - bas)))
                return;
            bas = -1;
        }
    }
}

// The folding of a text too rare for the fast one, kept from call to call.
QString& katli_tampon(QStringView metin) {
    thread_local QString t;
    t.resize(0);
    katla_ekle(t, metin);
    return t;
}

// A balance written in the amount column may carry the balance's sign or none.
bool ayni(std::optional<double> a, std::optional<double> b) {
    return a && b && std::abs(std::abs(*a) - std::abs(*b)) <= TOL;
}
bool sifir_ya_da_bos(std::optional<double> t) { return !t || std::abs(*t) < TOL; }

} // namespace

QString sutun_rolu(const QString& baslik) {
    const QString rol = _gnl_rol(baslik);
    if (rol != QLatin1String("tutar") && rol != QLatin1String("borc") && rol != QLatin1String("alacak"))
        return rol;
    const QString m = altyapi::baslik_katla(baslik);
    const bool borc = m.contains(QLatin1String("BORC")), alacak = m.contains(QLatin1String("ALACAK"));
    if (borc != alacak && m.contains(QLatin1String("TUTAR")))
        return borc ? QStringLiteral("borc") : QStringLiteral("alacak");
    return rol;
}

void katla_ekle(QString& hedef, QStringView metin) {
    const qsizetype bas = hedef.size();
    bool bosluk = false;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF || u == 0x00AD)
            continue;
        if (c.isSpace() || (u >= 0x80 && (c.category() == QChar::Separator_Line ||
                                          c.category() == QChar::Separator_Paragraph))) {
            bosluk = true;
            continue;
        }
        const char16_t k = hizli_katla(u);
        if (k == 0) {
            hedef.resize(bas);
            hedef += katli(metin.toString());
            return;
        }
        if (bosluk && hedef.size() > bas)
            hedef += QLatin1Char(' ');
        bosluk = false;
        hedef += QChar(k);
    }
}

BakiyeSozu katli_bakiye_sozu(QStringView katli_metin) {
    // Every word must be one of a phrase or of the words around one: the first other word
    // answers for the description.
    QVarLengthArray<quint8, 32> s;
    bool tanidik = true;
    sozcukler(katli_metin, [&](QStringView w) {
        const int no = sozcuk_no(w);
        tanidik = no >= 0;
        if (tanidik)
            s.append(quint8(no));
        return tanidik;
    });
    if (!tanidik || s.isEmpty())
        return BakiyeSozu::Yok;
    const bool bakiye_var = s.contains(quint8(BAKIYE)) || s.contains(quint8(BAKIYESI));
    for (const Ifade& f : IFADELER) {
        for (qsizetype i = 0; i + f.n <= s.size(); ++i) {
            if (s[i] != f.sozler[0] || (f.n == 2 && s[i + 1] != f.sozler[1]))
                continue;
            bool yalniz = true;
            for (qsizetype j = 0; j < s.size() && yalniz; ++j)
                if ((j < i || j >= i + f.n) && !dolgu(s[j]))
                    yalniz = false;
            // "DÖNEM SONU", "GÜN SONU", "AÇILIŞ" and "KAPANIŞ" name a balance only beside the word.
            const bool yalin_yeter = f.tur == BakiyeSozu::Acilis && f.sozler[0] != ACILIS && f.sozler[0] != DONEM;
            if (yalniz && (yalin_yeter || bakiye_var))
                return f.tur;
        }
    }
    return BakiyeSozu::Yok;
}

namespace {

// Whether the first word of a text, folded, may stand in a balance phrase: a description whose
// first word is no word of SOZCUKLER names no balance, and most are told so by that word alone.
// True also for a text the fast folding does not take (the full test decides).
bool ilk_sozcuk_olabilir(QStringView metin) {
    char16_t w[12];
    int n = 0;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        char16_t k;
        if (u < 0x80) {
            // ASCII as below, without the tests of the other characters.
            k = u == u' ' || (u >= u'\t' && u <= u'\r') ? u' ' : hizli_katla(u);
        } else {
            if (u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF || u == 0x00AD)
                continue;
            const bool bosluk =
                c.isSpace() || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
            k = bosluk ? u' ' : hizli_katla(u);
        }
        if (k == 0)
            return true;
        if (k >= u'A' && k <= u'Z') {
            if (n == int(std::size(w)) - 1)
                return false;  // longer than every word of a balance phrase
            w[n++] = k;
        } else if (n > 0) {
            break;
        }
    }
    return n > 0 && sozcuk_no(QStringView(w, n)) >= 0;
}

} // namespace

BakiyeSozu bakiye_sozu(const QString& aciklama) {
    if (!ilk_sozcuk_olabilir(aciklama))
        return BakiyeSozu::Yok;
    return katli_bakiye_sozu(katli_tampon(aciklama));
}

bool bakiye_satiri_mi(BakiyeSozu soz, std::optional<double> tutar, std::optional<double> bakiye,
                      std::optional<double> onceki) {
    if (soz == BakiyeSozu::Yok)
        return false;
    if (sifir_ya_da_bos(tutar))
        return true;
    if (soz == BakiyeSozu::Acilis)
        return ayni(tutar, bakiye);
    return onceki ? ayni(tutar, onceki) : ayni(tutar, bakiye);
}

bool katli_sayfa_numarasi_mi(QStringView katli_metin) {
    // Only the pattern's own characters: letters of SAYFA, PAGE, NO, OF, DE, DA, digits, blanks
    // and ":./-"; any other answers at once.
    if (katli_metin.isEmpty())
        return false;
    for (const QChar c : katli_metin) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u' ' || u == u':' || u == u'.' || u == u'/' || u == u'-' ||
              QLatin1StringView("SAYFPGENOD").contains(c)))
            return false;
    }
    static const QRegularExpression d(
        QStringLiteral("^(?:(?:SAYFA|PAGE)\\s*(?:NO)?\\s*[:.]?\\s*\\d+(?:\\s*(?:/|OF|\\bDE\\b|\\bDA\\b)\\s*\\d+)?"
                       "|\\d+\\s*/\\s*\\d+|-\\s*\\d+\\s*-|\\d+\\s*\\.?\\s*SAYFA)$"));
    return d.match(katli_metin).hasMatch();
}

bool sayfa_numarasi_mi(const QString& metin) { return katli_sayfa_numarasi_mi(katli_tampon(metin)); }

bool katli_toplam_satiri_mi(QStringView katli_metin) {
    bool var = false;
    sozcukler(katli_metin, [&](QStringView w) {
        var = w == QLatin1StringView("TOPLAM") || w == QLatin1StringView("TOPLAMI") ||
              w == QLatin1StringView("TOPLAMLAR");
        return !var;
    });
    return var;
}

bool toplam_satiri_mi(const QString& metin) { return katli_toplam_satiri_mi(katli_tampon(metin)); }

QString satir_izi(const QStringList& hucreler) {
    QStringList l;
    for (const QString& h : hucreler) {
        const QString k = katli(h);
        if (!k.isEmpty())
            l << k;
    }
    return l.join(QStringLiteral(" | "));
}

TabloSiniflamasi::TabloSiniflamasi(const QStringList& baslik, const QList<QStringList>& ust_satirlar) {
    for (const QString& b : baslik)
        if (const QString k = katli(b); !k.isEmpty())
            baslik_ << k;
    for (const QStringList& s : ust_satirlar)
        if (const QString iz = satir_izi(s); !iz.isEmpty())
            ust_izleri_ << iz, ust_ayraclari_ << iz.count(QLatin1String(" | "));
}

// ---- A row folded once ------------------------------------------------------------------------

void KatliSatir::yeni() {
    tarih = tutar = bakiye = aciklama_disi = false;
    tampon_.resize(0);
    dolu_.clear();
    aciklama_ = {};
    aciklama_.uzunluk = 0;
    aciklama_bos_ = true;
    sayac_ = 0;
}

void KatliSatir::hucre(QStringView metin, bool aciklama) {
    Parca p;
    p.no = int(dolu_.size()) + 1000000;
    p.bas = tampon_.size();
    katla_ekle(tampon_, metin);
    p.uzunluk = tampon_.size() - p.bas;
    if (p.uzunluk > 0)
        dolu_.append(p);
    if (aciklama) {
        aciklama_ = p;
        aciklama_bos_ = metin.trimmed().isEmpty();
    }
}

namespace {

// Whether a text folds to nothing: blanks and invisible marks only.
bool bos_katlanir(QStringView metin) {
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF || u == 0x00AD || c.isSpace() ||
            (u >= 0x80 && (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)))
            continue;
        return false;
    }
    return true;
}

} // namespace

void KatliSatir::hucre(const altyapi::HucreDegeri& v, bool aciklama) {
    if (v.bos_mu())
        return hucre(QStringView(), aciklama);
    if (v.hata_mi())
        return hucre(QStringView(v.yazi()), aciklama);
    // A text, a number, a date or a truth value: folded only when a test asks for it.
    Parca p;
    p.no = sayac_++;
    if (v.metin_mi())
        p.ham = v.metin();
    else
        p.deger = &v;
    const bool bos = v.metin_mi() && bos_katlanir(p.ham);
    if (!bos)
        dolu_.append(p);
    if (aciklama) {
        aciklama_ = p;
        if (bos)
            aciklama_.uzunluk = 0;
        aciklama_bos_ = v.metin_mi() && p.ham.trimmed().isEmpty();
    }
}

void KatliSatir::aciklama(QStringView metin) {
    aciklama_.bas = tampon_.size();
    aciklama_.deger = nullptr;
    aciklama_.no = -2;
    katla_ekle(tampon_, metin);
    aciklama_.uzunluk = tampon_.size() - aciklama_.bas;
    aciklama_bos_ = metin.trimmed().isEmpty();
}

QStringView KatliSatir::parca(const Parca& p) const {
    if (p.uzunluk < 0) {
        // Folded into the buffer's end; the part keeps where (`dolu_` and `aciklama_` may both
        // name the cell).
        const qsizetype bas = tampon_.size();
        if (p.deger)
            katla_ekle(tampon_, p.deger->yazi());
        else
            katla_ekle(tampon_, p.ham);
        const Parca yeni{bas, tampon_.size() - bas, p.deger, p.ham, p.no};
        for (Parca& d : dolu_)
            if (d.no == yeni.no)
                d = yeni;
        if (aciklama_.no == yeni.no)
            aciklama_ = yeni;
        return QStringView(tampon_).sliced(bas, yeni.uzunluk);
    }
    return QStringView(tampon_).sliced(p.bas, p.uzunluk);
}

QStringView KatliSatir::dolu(qsizetype i) const { return parca(dolu_[i]); }
QStringView KatliSatir::katli_aciklama() const { return parca(aciklama_); }

BakiyeSozu KatliSatir::aciklama_bakiye_sozu() const {
    if (aciklama_.uzunluk < 0 && !aciklama_.deger && !ilk_sozcuk_olabilir(aciklama_.ham))
        return BakiyeSozu::Yok;
    return katli_bakiye_sozu(katli_aciklama());
}

bool KatliSatir::izi_mi(const QString& iz, qsizetype ayrac) const {
    // The cells joined by " | ": first what rules it out without folding, the number of
    // separators; then the length and each folded text standing in the trace; then every part
    // in its place.
    if (dolu_.size() - 1 > ayrac)
        return false;
    const QLatin1StringView ara(" | ");
    qsizetype en_az = (dolu_.size() - 1) * ara.size();
    for (const Parca& p : dolu_) {
        if (p.uzunluk < 0) {
            ++en_az;
            continue;
        }
        en_az += p.uzunluk;
        if (en_az > iz.size() || !iz.contains(parca(p)))
            return false;
    }
    if (en_az > iz.size())
        return false;
    QStringView kalan(iz);
    for (qsizetype i = 0; i < dolu_.size(); ++i) {
        if (i > 0) {
            if (!kalan.startsWith(ara))
                return false;
            kalan = kalan.sliced(ara.size());
        }
        const QStringView p = dolu(i);
        if (!kalan.startsWith(p))
            return false;
        kalan = kalan.sliced(p.size());
    }
    return kalan.isEmpty();
}

// ---- The classification -------------------------------------------------------------------------

SatirTuru TabloSiniflamasi::tur(const KatliSatir& s) const {
    const qsizetype n = s.dolu_sayisi();
    if (n == 0)
        return SatirTuru::Bos;
    // The header again: every text of the row is one of the header's, at least two of them.
    if (n >= 2 && !s.tutar) {
        bool hepsi = true;
        for (qsizetype i = 0; i < n && hepsi; ++i)
            hepsi = baslik_.contains(s.dolu(i));
        if (hepsi)
            return SatirTuru::Sayfa;
    }
    // A title line again, whatever it holds: no movement stands above the header.
    for (qsizetype i = 0; i < ust_izleri_.size(); ++i)
        if (s.izi_mi(ust_izleri_[i], ust_ayraclari_[i]))
            return SatirTuru::Sayfa;
    const BakiyeSozu soz = s.aciklama_bakiye_sozu();
    if (!s.tarih) {
        if (!s.tutar)
            for (qsizetype i = 0; i < n; ++i)
                if (katli_sayfa_numarasi_mi(s.dolu(i)))
                    return SatirTuru::Sayfa;
        if (soz == BakiyeSozu::Yok)
            for (qsizetype i = 0; i < n; ++i)
                if (katli_toplam_satiri_mi(s.dolu(i)))
                    return SatirTuru::Sayfa;
    }
    if (soz != BakiyeSozu::Yok)
        return SatirTuru::Bakiye;
    if (s.tarih && s.tutar)
        return SatirTuru::Hareket;
    if (!s.tarih && s.tutar && s.bakiye)
        return SatirTuru::GunuUstte;
    if (!s.tarih && !s.tutar && !s.bakiye && !s.aciklama_bos() && !s.aciklama_disi)
        return SatirTuru::Devam;
    return SatirTuru::Okunamaz;
}

SatirTuru TabloSiniflamasi::tur(const SatirIcerigi& s) const {
    thread_local KatliSatir k;
    k.yeni();
    k.tarih = s.tarih;
    k.tutar = s.tutar;
    k.bakiye = s.bakiye;
    k.aciklama_disi = s.aciklama_disi;
    for (const QString& h : s.hucreler)
        k.hucre(h);
    k.aciklama(s.aciklama);
    return tur(k);
}

} // namespace banka_aktarim::satir
