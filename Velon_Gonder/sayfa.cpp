#include "Velon_Gonder/sayfa.h"

#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <mutex>

namespace velon_robot {

namespace {

constexpr qint64 NOT_ARALIGI_MS = 15000;
constexpr int METIN_YOKLAMA_MS = 2000;
constexpr int TIKLAMA_YOKLAMA_MS = 1000;
constexpr int ID_YOKLAMA_MS = 500;
constexpr int EKRAN_DISI_SOL = -2000;

const QString CERCEVELER = QStringLiteral("frame, iframe");
const QString BETIK_TIKLA = QStringLiteral("arguments[0].click(); return true;");
// Runs the script `arguments[1]` with the arguments `arguments[3]` in the current document and
// in every frame below it, depth-first in document order down to `arguments[0]` levels (frames
// by the selector `arguments[2]`), each in its own window: its results in that order, each
// copied as JSON into this document (a script that fails or gives nothing gives null), and the
// documents' paths (the frame's position among the selector's elements at each level). With
// `arguments[4]` the walk ends at the first result that is not null. Null, the script run
// nowhere, when a frame's document cannot be reached from here (another origin) or a script
// cannot be made in it. A frame without a window is passed over, as in the walk.
const QString BELGELERDE = QStringLiteral(R"(
var derinlik = arguments[0], govde = arguments[1], secici = arguments[2], argumanlar = arguments[3] || [],
    ilk_dolu = arguments[4], belgeler = [], sonuclar = [], yollar = [];
function topla(w, d, yol) {
  var f, l;
  try { f = new w.Function(govde); l = d > 0 ? w.document.querySelectorAll(secici) : []; } catch (e) { return false; }
  belgeler.push([w, f, yol]);
  for (var i = 0; i < l.length; i++) {
    var c = l[i].contentWindow;
    if (c && !topla(c, d - 1, yol.concat([i]))) return false;
  }
  return true;
}
if (!topla(window, derinlik, [])) return null;
for (var j = 0; j < belgeler.length; j++) {
  var t;
  try { t = belgeler[j][1].apply(belgeler[j][0], argumanlar); t = t === undefined || t === null ? null : JSON.parse(JSON.stringify(t)); } catch (e) { t = null; }
  sonuclar.push(t);
  yollar.push(belgeler[j][2]);
  if (ilk_dolu && t !== null) break;
}
return {sonuclar: sonuclar, yollar: yollar};
)");

// Visits the current document, then its frames depth-first in document order; a visitor that
// answers true stops the walk in its document.
bool yuru(Surucu& s, const std::function<bool(const QList<int>&)>& ziyaret, const QList<int>& yol, int derinlik) {
    bool dur = false;
    try {
        dur = ziyaret(yol);
    } catch (...) {
    }
    if (dur) return true;
    if (derinlik <= 0) return false;
    QList<Oge> cerceveler;
    try {
        cerceveler = s.hepsini_bul(CERCEVELER);
    } catch (...) {
        return false;
    }
    const qsizetype adet = cerceveler.size();
    for (qsizetype i = 0; i < adet; ++i) {
        // The page may have changed meanwhile: after the first position the frames are taken
        // again for each one.
        if (i > 0) {
            try {
                cerceveler = s.hepsini_bul(CERCEVELER);
            } catch (...) {
                break;
            }
        }
        if (i >= cerceveler.size()) break;
        try {
            s.cerceveye(cerceveler.at(i));
        } catch (...) {
            continue;
        }
        if (yuru(s, ziyaret, QList<int>(yol) << int(i), derinlik - 1)) return true;
        try {
            s.ust_cerceveye();
        } catch (...) {
        }
    }
    return false;
}

// From the top document down the frames of a path (positions among the frame elements at each
// level); whether the driver got there.
bool yola_git(Surucu& s, const QList<int>& yol) {
    try {
        s.ust_belgeye();
        for (const int i : yol) {
            const QList<Oge> cerceveler = s.hepsini_bul(CERCEVELER);
            if (i >= cerceveler.size()) return false;
            s.cerceveye(cerceveler.at(i));
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The results of one script in the documents of the walk and the documents' paths.
struct BelgeSonuclari {
    QJsonArray sonuclar;
    QList<QList<int>> yollar;
};

// `govde` in the documents by one script from the top document (`BELGELERDE`); nothing when a
// frame's document cannot be reached from there or the script fails.
std::optional<BelgeSonuclari> tek_betikle(Surucu& s, const QString& govde, const QJsonArray& argumanlar, bool ilk_dolu,
                                          int derinlik) {
    try {
        s.ust_belgeye();
        const QJsonObject v = s.betik(BELGELERDE, {derinlik, govde, CERCEVELER, argumanlar, ilk_dolu}).toObject();
        const QJsonArray sonuclar = v.value(QStringLiteral("sonuclar")).toArray();
        const QJsonArray yollar = v.value(QStringLiteral("yollar")).toArray();
        if (v.isEmpty() || sonuclar.size() != yollar.size()) return std::nullopt;
        BelgeSonuclari b{sonuclar, {}};
        for (const QJsonValue& y : yollar) {
            QList<int> yol;
            for (const QJsonValue& i : y.toArray()) yol << i.toInt();
            b.yollar << yol;
        }
        return b;
    } catch (...) {
        return std::nullopt;
    }
}

// Where a walk of the documents was left: the results read, in search order, and whether it
// ended in a document (the driver left there) rather than at the top document.
struct Yuruyus {
    QJsonArray sonuclar;
    bool kaldi = false;
};

// The one walk of the documents: runs `y.betik` in each in search order down to `derinlik`
// levels; a result that `y.uygun` accepts (none accepts no result) has its document entered
// and `icinde` asked there (none answers true), and a true answer ends the walk in that
// document; otherwise it ends at the top document. With `ilk_dolu` the documents after the
// first whose result is not null do not run the script. By one script from the top document
// when every frame's document can be reached from there, else frame by frame.
Yuruyus belgeleri_yuru(Surucu& s, const Yoklama& y, const std::function<bool()>& icinde, bool ilk_dolu, int derinlik) {
    const auto uygun = [&](const QJsonValue& v) { return y.uygun && y.uygun(v); };
    // In the document of an accepted result: whether the walk ends there (a failure counts as no).
    const auto kalir = [&] {
        try {
            return !icinde || icinde();
        } catch (...) {
            return false;
        }
    };
    Yuruyus w;
    if (const std::optional<BelgeSonuclari> b = tek_betikle(s, y.betik, y.argumanlar, ilk_dolu, derinlik)) {
        w.sonuclar = b->sonuclar;
        // Only the documents whose result is accepted are entered.
        for (qsizetype i = 0; i < b->sonuclar.size() && !w.kaldi; ++i)
            w.kaldi = uygun(b->sonuclar.at(i)) && yola_git(s, b->yollar.at(i)) && kalir();
    } else {
        try {
            s.ust_belgeye();
        } catch (...) {
            return w;
        }
        yuru(
            s,
            [&](const QList<int>&) {
                QJsonValue v;
                try {
                    v = s.betik(y.betik, y.argumanlar);
                } catch (...) {
                }
                if (v.isUndefined()) v = QJsonValue();
                w.sonuclar.append(v);
                w.kaldi = uygun(v) && kalir();
                return w.kaldi || (ilk_dolu && !v.isNull());
            },
            {}, derinlik);
    }
    if (!w.kaldi) _ust_belgeye_don(s);
    return w;
}

QString hata_metni(const std::exception& e) {
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    return QString::fromUtf8(e.what());
}

// The window bounds DevTools gives for the current tab.
QJsonObject pencere_siniri(Surucu& s) {
    return s.cdp(QStringLiteral("Browser.getWindowForTarget")).value(QStringLiteral("bounds")).toObject();
}

QString id_secici(const QString& kimlik) {
    static const QRegularExpression duz(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    if (duz.match(kimlik).hasMatch()) return QLatin1Char('#') + kimlik;
    QString k = kimlik;
    k.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("[id=\"%1\"]").arg(k);
}

// The characters of a text one by one (a surrogate pair stays whole).
QStringList karakterler(const QString& metin) {
    QStringList l;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i).isHighSurrogate() && i + 1 < metin.size()) {
            l << metin.mid(i, 2);
            ++i;
        } else {
            l << metin.mid(i, 1);
        }
    }
    return l;
}

} // namespace

double _TEMPO() { return tempo_ortami().value_or(1.0); }

void _ust_belgeye_don(Surucu& s) {
    try {
        s.ust_belgeye();
    } catch (...) {
    }
}

QString _kat(const QString& metin) {
    static const QHash<QChar, QChar> harfler = [] {
        QHash<QChar, QChar> h;
        const QString kaynak = QStringLiteral("çğıöşüâîÇĞİÖŞÜÂÎ");
        const QString hedef = QStringLiteral("cgiosuaiCGIOSUAI");
        for (qsizetype i = 0; i < kaynak.size(); ++i) h.insert(kaynak.at(i), hedef.at(i));
        return h;
    }();
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) s.append(harfler.value(c, c));
    return s.toUpper().simplified();
}

const QStringList& METIN_ETIKETLERI() {
    static const QStringList l{QStringLiteral("a"),  QStringLiteral("button"), QStringLiteral("input"), QStringLiteral("span"),
                               QStringLiteral("div"), QStringLiteral("td"),    QStringLiteral("li")};
    return l;
}

bool _cerceve_yuru(Surucu& s, const std::function<bool(const QList<int>& yol)>& ziyaret, int derinlik) {
    return yuru(s, ziyaret, {}, derinlik);
}

std::optional<Oge> _frame_bul(Surucu& s, const Bulucu& bulucu, int derinlik) {
    try {
        s.ust_belgeye();
    } catch (...) {
        return std::nullopt;
    }
    std::optional<Oge> o;
    yuru(
        s,
        [&](const QList<int>&) {
            o = bulucu(s);
            return o.has_value();
        },
        {}, derinlik);
    if (!o) _ust_belgeye_don(s);
    return o;
}

std::optional<Oge> _frame_bul(Surucu& s, const Bulucu& bulucu, const Yoklama& yoklama, int derinlik) {
    std::optional<Oge> o;
    belgeleri_yuru(
        s, yoklama,
        [&] {
            o = bulucu(s);
            return o.has_value();
        },
        false, derinlik);
    return o;
}

Yoklama _css_yoklamasi(const QString& css) {
    return {QStringLiteral("try { return document.querySelector(arguments[0]) !== null; } catch (e) { return false; }"),
            {css},
            [](const QJsonValue& v) { return v.toBool(); }};
}

namespace {

// The text finder's choice in a document's list (`metin_listesi`): position, tag and text of
// the best element, or nothing.
struct MetinSecimi {
    int konum = -1;
    QString etiket, metin;
};
std::optional<MetinSecimi> metin_secimi(const QString& hedef, const QJsonArray& liste) {
    int en_iyi = 5;
    MetinSecimi secim;
    for (const QJsonValue& v : liste) {
        const QJsonArray a = v.toArray();
        const QString etiket = a.at(1).toString();
        const QString metin = _kat(a.at(2).toString());
        const bool tiklanir = etiket == QLatin1String("BUTTON") || etiket == QLatin1String("A") ||
                              etiket == QLatin1String("INPUT");
        int derece = 0;
        if (metin == hedef)
            derece = tiklanir ? 1 : 2;
        else if (metin.contains(hedef) && metin.size() - hedef.size() <= BENZERLIK_PAYI)
            derece = tiklanir ? 3 : 4;
        if (derece > 0 && derece < en_iyi) {
            en_iyi = derece;
            secim = {a.at(0).toInt(), etiket, a.at(2).toString()};
            if (derece == 1) break;
        }
    }
    if (secim.konum < 0) return std::nullopt;
    return secim;
}

// Where the text finder of these arguments may find its element.
Yoklama metin_yoklamasi(const QString& metin, bool gizli_dahil, const QStringList& etiketler = METIN_ETIKETLERI()) {
    const QString hedef = _kat(metin);
    return {betik_metni(QStringLiteral("metin_listesi")),
            {etiketler.join(QLatin1Char(',')), gizli_dahil},
            [hedef](const QJsonValue& v) { return !hedef.isEmpty() && metin_secimi(hedef, v.toArray()).has_value(); }};
}

} // namespace

Bulucu _metin_bulucu(const QString& metin, bool gizli_dahil, const QStringList& etiketler) {
    const QString hedef = _kat(metin);
    const QString secici = etiketler.join(QLatin1Char(','));
    return [hedef, secici, gizli_dahil](Surucu& s) -> std::optional<Oge> {
        if (hedef.isEmpty()) return std::nullopt;
        const QJsonArray liste = s.betik(betik_metni(QStringLiteral("metin_listesi")), {secici, gizli_dahil}).toArray();
        const std::optional<MetinSecimi> secim = metin_secimi(hedef, liste);
        if (!secim) return std::nullopt;
        // The element judged, only while it stands where it stood with the same text: one the
        // page moved there since is not it (the caller seeks again).
        return Oge::jsondan(s.betik(betik_metni(QStringLiteral("metin_listesi")),
                                    {secici, gizli_dahil, secim->konum, secim->etiket, secim->metin}));
    };
}

Bulucu _css_bulucu(const QString& css) {
    return [css](Surucu& s) { return s.bul(css); };
}

void _tikla(Surucu& s, const QString& metin, double sure_sn, bool gizli_dahil, bool duraksa) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    const Bulucu bulucu = _metin_bulucu(metin, gizli_dahil);
    const Yoklama yoklama = metin_yoklamasi(metin, gizli_dahil);
    for (;;) {
        if (const std::optional<Oge> o = _frame_bul(s, bulucu, yoklama)) {
            // The element's own click also works under an overlay.
            try {
                s.betik(BETIK_TIKLA, {o->json()});
            } catch (...) {
                _ust_belgeye_don(s);
                throw;
            }
            _ust_belgeye_don(s);
            if (duraksa) _duraksa();
            return;
        }
        if (simdi_ms() >= son) throw ZamanAsimi(QStringLiteral("'%1' bulunamadı").arg(metin));
        uyu(sure(TIKLAMA_YOKLAMA_MS));
    }
}

bool _id_tikla(Surucu& s, const QString& kimlik, double sure_sn) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    const Bulucu bulucu = _css_bulucu(id_secici(kimlik));
    const Yoklama yoklama = _css_yoklamasi(id_secici(kimlik));
    for (;;) {
        if (const std::optional<Oge> o = _frame_bul(s, bulucu, yoklama)) {
            // From here on exactly one click command, whatever it answers.
            const bool betikle = _ekran_disi(s);
            bool gitti = true;
            bool kayboldu = false;
            try {
                if (betikle)
                    s.betik(BETIK_TIKLA, {o->json()});
                else
                    s.tikla(*o);
            } catch (const SurucuHatasi& h) {
                // A slow or navigating handler: the page got the click. An element that went
                // away before the click reached it got nothing: it is sought again.
                gitti = h.zaman_asimi();
                kayboldu = h.bulunamadi();
            } catch (...) {
                gitti = false;
            }
            _ust_belgeye_don(s);
            if (kayboldu && simdi_ms() < son) {
                uyu(sure(ID_YOKLAMA_MS));
                continue;
            }
            if (gitti) _duraksa();
            return gitti;
        }
        if (simdi_ms() >= son) return false;
        uyu(sure(ID_YOKLAMA_MS));
    }
}

QJsonArray _her_belgede(Surucu& s, const QString& govde, const QJsonArray& argumanlar, int derinlik) {
    return belgeleri_yuru(s, {govde, argumanlar, {}}, {}, false, derinlik).sonuclar;
}

std::optional<QJsonValue> _ilk_sonuc(Surucu& s, const QString& govde, const QJsonArray& argumanlar, int derinlik) {
    const Yuruyus w = belgeleri_yuru(s, {govde, argumanlar, {}}, {}, true, derinlik);
    if (w.sonuclar.isEmpty() || w.sonuclar.last().isNull()) return std::nullopt;
    return w.sonuclar.last();
}

std::optional<QJsonValue> _ilk_belgede(Surucu& s, const QString& govde, const QJsonArray& argumanlar, int derinlik) {
    const Yuruyus w =
        belgeleri_yuru(s, {govde, argumanlar, [](const QJsonValue& v) { return !v.isNull(); }}, {}, true, derinlik);
    if (!w.kaldi) return std::nullopt;
    return w.sonuclar.last();
}

QStringList _pencere_metinleri(Surucu& s) {
    QStringList metinler;
    for (const QJsonValue& t : _her_belgede(s, betik_metni(QStringLiteral("pencere_metni"))))
        if (const QString m = t.toString(); !m.isEmpty()) metinler << m;
    return metinler;
}

QString _metin_bekle(Surucu& s, const QStringList& parcalar, double sure_sn, const QString& not_metni) {
    QStringList katli;
    for (const QString& p : parcalar)
        if (const QString k = _kat(p); !k.isEmpty()) katli << k;
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    std::optional<qint64> son_not;
    for (;;) {
        for (const QString& metin : _pencere_metinleri(s)) {
            const QString k = _kat(metin);
            for (const QString& p : katli)
                if (k.contains(p)) return metin;
        }
        if (!not_metni.isEmpty() && (!son_not || simdi_ms() - *son_not >= NOT_ARALIGI_MS)) {
            yaz(QStringLiteral("    ... ") + not_metni);
            son_not = simdi_ms();
        }
        if (simdi_ms() >= son) throw ZamanAsimi(QStringLiteral("beklenen metin gelmedi: %1").arg(parcalar.value(0)));
        uyu(sure(METIN_YOKLAMA_MS));
    }
}

void _duraksa(double en_az, double en_cok) {
    const double tempo = _TEMPO();
    if (tempo <= 0) return;
    const double sn = en_az + QRandomGenerator::global()->generateDouble() * qMax(0.0, en_cok - en_az);
    uyu(int(std::lround(sn * tempo * 1000)));
}

void _tus_tus_yaz(Surucu& s, const Oge& o, const QString& metin) {
    if (metin.size() > UZUN_METIN || _TEMPO() <= 0) {
        s.tus_gonder(o, metin);
        return;
    }
    for (const QString& k : karakterler(metin)) {
        s.tus_gonder(o, k);
        _duraksa(0.05, 0.16);
    }
}

bool _alani_yaz(Surucu& s, const Oge& o, const QString& deger) {
    const QJsonArray oge{o.json()};
    auto oku = [&]() -> std::optional<QString> {
        try {
            const QJsonValue v = s.betik(QStringLiteral("return arguments[0].value;"), oge);
            if (!v.isString()) return std::nullopt;
            return v.toString();
        } catch (...) {
            return std::nullopt;
        }
    };
    const QString kur = betik_metni(QStringLiteral("alan_kur"));
    auto ata = [&](const QString& v) {
        try {
            s.betik(kur, {o.json(), v});
        } catch (...) {
        }
    };
    try {
        s.temizle(o);
    } catch (...) {
    }
    // 1. Keys; lost without an error in an off-screen window, so not tried there.
    if (!_ekran_disi(s)) {
        try {
            _tus_tus_yaz(s, o, deger);
        } catch (...) {
        }
        _duraksa(0.25, 0.7);
        if (oku() == deger) return true;
        ata(QString());
    }
    // 2. DevTools text insertion into the focused field, character by character.
    try {
        s.betik(QStringLiteral("arguments[0].focus(); return true;"), oge);
        for (const QString& k : karakterler(deger)) {
            s.cdp(QStringLiteral("Input.insertText"), {{QStringLiteral("text"), k}});
            if (_TEMPO() > 0) _duraksa(0.05, 0.16);
        }
        _duraksa(0.2, 0.5);
        if (oku() == deger) return true;
    } catch (...) {
    }
    // 3. The value setter with the page's events.
    ata(QString());
    ata(deger);
    _duraksa(0.2, 0.5);
    return oku() == deger;
}

QString _pencere_durumu(Surucu& s) {
    try {
        return pencere_siniri(s).value(QStringLiteral("windowState")).toString();
    } catch (...) {
        return {};
    }
}

bool _ekran_disi(Surucu& s) {
    Kipler& k = kipler();
    if (!k.EKRAN_DISI) {
        bool disarida = false;
        try {
            const QJsonObject b = pencere_siniri(s);
            disarida = b.value(QStringLiteral("windowState")).toString() == QLatin1String("minimized") ||
                       (b.contains(QStringLiteral("left")) && b.value(QStringLiteral("left")).toInt() < EKRAN_DISI_SOL);
        } catch (...) {
        }
        k.EKRAN_DISI = disarida;
    }
    return *k.EKRAN_DISI;
}

void _arka_plana_al(Surucu& s) {
    try {
        const QJsonObject cevap = s.cdp(QStringLiteral("Browser.getWindowForTarget"));
        const QJsonObject b = cevap.value(QStringLiteral("bounds")).toObject();
        if (b.value(QStringLiteral("windowState")).toString() == QLatin1String("minimized")) {
            kipler().EKRAN_DISI = true;
            return;
        }
        if (b.contains(QStringLiteral("left")) && b.value(QStringLiteral("left")).toInt() < EKRAN_DISI_SOL) return;
        s.cdp(QStringLiteral("Browser.setWindowBounds"),
              {{QStringLiteral("windowId"), cevap.value(QStringLiteral("windowId"))},
               {QStringLiteral("bounds"), QJsonObject{{QStringLiteral("windowState"), QStringLiteral("minimized")}}}});
        kipler().EKRAN_DISI = true;
    } catch (...) {
        // Hiding never stops a job.
    }
}

QStringList _gizli_baslat(bool gizli, const QStringList& komut) {
#ifdef Q_OS_WIN
    if (gizli && !komut.isEmpty() && !komut.contains(QStringLiteral("--start-minimized"))) {
        QStringList k = komut;
        k.insert(k.size() - 1, QStringLiteral("--start-minimized"));
        return k;
    }
#else
    Q_UNUSED(gizli);
#endif
    return komut;
}

QString dokum_maskele(const QString& kaynak) {
    static const QRegularExpression girdi(QStringLiteral("<input\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nitelik(
        QStringLiteral("(?:^|[\\s\"'/])(type|id|name)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deger(QStringLiteral("([\\s\"'/]value\\s*=\\s*)(\"[^\"]*\"|'[^']*')"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QStringList hassas{QStringLiteral("sifre"),     QStringLiteral("şifre"),   QStringLiteral("parola"),
                                    QStringLiteral("password"),  QStringLiteral("kullanici"), QStringLiteral("kullanıcı"),
                                    QStringLiteral("tckn"),      QStringLiteral("vkn"),     QStringLiteral("apikey"),
                                    QStringLiteral("api_key")};
    auto hassas_mi = [&](const QString& etiket) {
        QRegularExpressionMatchIterator it = nitelik.globalMatch(etiket.mid(6));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString ad = m.captured(1).toLower();
            const QString v = (m.captured(2) + m.captured(3) + m.captured(4)).toLower();
            if (ad == QLatin1String("type")) {
                if (v.trimmed() == QLatin1String("password")) return true;
                continue;
            }
            for (const QString& h : hassas)
                if (v.contains(h)) return true;
        }
        return false;
    };
    QString sonuc;
    qsizetype son = 0;
    QRegularExpressionMatchIterator it = girdi.globalMatch(kaynak);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        sonuc += kaynak.mid(son, m.capturedStart() - son);
        QString etiket = m.captured();
        if (hassas_mi(etiket)) {
            QString yeni;
            qsizetype s = 0;
            QRegularExpressionMatchIterator d = deger.globalMatch(etiket);
            while (d.hasNext()) {
                const QRegularExpressionMatch dm = d.next();
                const QString tirnakli = dm.captured(2);
                yeni += etiket.mid(s, dm.capturedStart(2) - s);
                yeni += tirnakli.size() > 2 ? tirnakli.at(0) + QStringLiteral("***") + tirnakli.at(0) : tirnakli;
                s = dm.capturedEnd(2);
            }
            yeni += etiket.mid(s);
            etiket = yeni;
        }
        sonuc += etiket;
        son = m.capturedEnd();
    }
    sonuc += kaynak.mid(son);
    return sonuc;
}

void _dokum_al(Surucu& s, const QString& klasor, const QString& ad) {
    const QDir d(klasor);
    _ust_belgeye_don(s);
    try {
        const QByteArray png = s.ekran_goruntusu();
        QFile f(d.filePath(QStringLiteral("dokum_%1.png").arg(ad)));
        if (!png.isEmpty() && f.open(QIODevice::WriteOnly)) f.write(png);
    } catch (...) {
    }
    int sira = 0;
    const QString betik = betik_metni(QStringLiteral("kaynak"));
    _frame_bul(s, [&](Surucu& sr) -> std::optional<Oge> {
        const int no = sira++;
        try {
            const QString kaynak = sr.betik(betik).toString();
            QFile f(d.filePath(QStringLiteral("dokum_%1_%2.html").arg(ad, QString::number(no))));
            if (f.open(QIODevice::WriteOnly)) f.write(dokum_maskele(kaynak).toUtf8());
        } catch (...) {
        }
        return std::nullopt;
    });
}

bool _sorulabilir() { return !kipler().GIZLI && !kipler().SORMADAN; }

void _sor(const QString& soru) {
    if (!_sorulabilir()) durdur(QStringLiteral("DURDU: ") + soru.trimmed());
    yaz();
    yaz(QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: ") + soru);
    yaz(QStringLiteral(">>> Devam etmek için 'Devam Et' düğmesine basın."));
    satir_oku();
}

bool _adim(Surucu& s, const QString& klasor, const QString& adim, const std::function<void()>& eylem,
           const QString& elle) {
    QString neden;
    try {
        eylem();
        yaz(QStringLiteral("  [OK] ") + adim);
        return true;
    } catch (const Durdurma&) {
        throw;
    } catch (const std::exception& e) {
        neden = hata_metni(e);
    } catch (...) {
        neden = QStringLiteral("bilinmeyen hata");
    }
    QString dokum_adi = adim;
    dokum_adi.replace(QLatin1Char(' '), QLatin1Char('_'));
    _dokum_al(s, klasor, dokum_adi);
    if (!_sorulabilir())
        durdur(QStringLiteral("DURDU: '%1' adımı yapılamadı (%2).\n  Velon'da bir şey değişmiş olabilir. Ekran dökümü:\n  %3")
                   .arg(adim, neden, QDir::toNativeSeparators(klasor)));
    yaz(QStringLiteral("  [!] %1: otomatik yapılamadı (%2)").arg(adim, neden));
    yaz(QStringLiteral("      ELLE YAPIN: %1").arg(elle));
    _sor(QStringLiteral("Tamamlayınca Enter'a basın..."));
    return false;
}

int _cerceveleri_onar(Surucu& s) {
    // Switching tabs brings a browser window back up; a background job hides it again first.
    if (kipler().ARKA_PLAN) _arka_plana_al(s);
    int n = 0;
    try {
        s.ust_belgeye();
        n = s.betik(betik_metni(QStringLiteral("cerceve_onar"))).toInt();
    } catch (...) {
        return 0;
    }
    if (n > 0) yaz(QStringLiteral("  [OK] %1 Velon çerçevesinin adı onarıldı").arg(n));
    return n;
}

QString betik_metni(const QString& ad) {
    static std::mutex kilit;
    static QHash<QString, QString> onbellek;
    std::lock_guard<std::mutex> k(kilit);
    auto it = onbellek.constFind(ad);
    if (it != onbellek.constEnd()) return *it;
    QFile f(QStringLiteral(":/velon_robot/betikler/%1.js").arg(ad));
    const QString metin = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    onbellek.insert(ad, metin);
    return metin;
}

} // namespace velon_robot
