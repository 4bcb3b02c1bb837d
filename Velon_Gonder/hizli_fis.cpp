/*
 * Drives Velon's quick-voucher screen in a browser: uploads a CSV of vouchers, has Velon cut them
 * and checks the outcome against Velon's income and expense lists. `_hizli_fis_yukle` runs the
 * steps in a fixed order over one `HizliFisKosusu`, which carries the parsed rows, the place of
 * the screen, its last reading and the list search from step to step. `Ekran` enters the screen's
 * document for a script and `Durum` holds one reading of it. A step that cannot go on stops the
 * job through `durdur` or returns the exit code of a session refresh. Until the cut is sent, a bad
 * reading is answered by clearing the draft; afterwards the lists decide, so that nothing is cut
 * twice.
 */
#include "Velon_Gonder/hizli_fis.h"
#include "Altyapi/sistem_nedeni.h"

#include "Cekirdek/velon/velon_gonder.h"

#include "Altyapi/cp1254.h"
#include "Altyapi/para.h"
#include "Velon_Gonder/isletme_detay.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace velon_robot {

namespace {

// Put in front of scripts that leave or close a page. A leave-page handler can make the browser
// ask for confirmation, and an open prompt holds up the commands that follow.
const QString TEMIZLE_KOLU = QStringLiteral("try { window.onbeforeunload = null; } catch (e) {}");
const QString KESILMEDI = QStringLiteral("Fiş KESİLMEDİ");

QString iki(double x) { return altyapi::sabit_metin(x, 2); }

double toplam(const QList<HizliFisSatiri>& l) {
    qint64 k = 0;
    for (const HizliFisSatiri& s : l) k += altyapi::kurus(s.toplam);
    return double(k) / 100.0;
}

bool bekle(int sure_ms, int aralik_ms, const std::function<bool()>& kosul) { return kosul_bekle(sure(sure_ms), aralik_ms, kosul); }

// An open alert's text (accepted), or nothing.
std::optional<QString> uyari_al(Surucu& s) {
    try {
        const std::optional<QString> u = s.uyari_metni();
        if (!u) return std::nullopt;
        // The text has been read by now, so a failed accept must not lose it; the caller still
        // gets the message.
        try {
            s.uyari_kabul();
        } catch (...) {
        }
        return u->simplified();
    } catch (...) {
        // A driver error looks the same as no alert. An alert without text comes back as an empty
        // string instead, which is why callers also test `isEmpty()`.
        return std::nullopt;
    }
}

// The screen's state as `_HF_SATIR_JS` reads it; empty on any failure.
struct Durum {
    // `not` is an operator keyword in C++, hence the trailing underscore of `not_`.
    QString hazir, adres, not_;
    bool dosya = false;
    // The document still holds the mark set just before the upload.
    bool eski = false;
    QList<EkranSatiri> satirlar;
    bool tamam() const { return hazir == QLatin1String("complete"); }
    // Rows without content on the screen do not count: comparisons, leftovers and the rest after a
    // cut all go by the filled rows.
    QList<EkranSatiri> dolular() const {
        QList<EkranSatiri> l;
        for (const EkranSatiri& s : satirlar)
            if (s.dolu()) l << s;
        return l;
    }
};

// A value that is no object, or one carrying `hata`, gives a default `Durum`. Its empty `hazir`
// makes `tamam()` false, so a waiting loop takes a failed reading for a page that is still loading
// and simply tries again.
Durum durum_coz(const QJsonValue& v) {
    Durum d;
    const QJsonObject o = v.toObject();
    if (o.isEmpty() || o.contains(QLatin1String("hata"))) return d;
    d.hazir = o.value(QLatin1String("hazir")).toString();
    d.adres = o.value(QLatin1String("adres")).toString();
    d.not_ = o.value(QLatin1String("not")).toString().simplified();
    d.dosya = o.value(QLatin1String("dosya")).toBool();
    d.eski = o.value(QLatin1String("eski")).toBool();
    for (const QJsonValue& r : o.value(QLatin1String("satirlar")).toArray()) {
        const QJsonObject x = r.toObject();
        d.satirlar << EkranSatiri{x.value(QLatin1String("i")).toInt(), x.value(QLatin1String("tarih")).toString().trimmed(),
                                  x.value(QLatin1String("no")).toString().trimmed(), x.value(QLatin1String("toplam")).toString().trimmed(),
                                  x.value(QLatin1String("kat")).toString().trimmed()};
    }
    return d;
}

// HTML entities of a text decoded: the named ones Velon writes and numeric ones.
QString varliklari_coz(const QString& metin) {
    static const QRegularExpression varlik(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
    static const QHash<QString, QString> adlar{{QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
                                               {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
                                               {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral(" ")}};
    QString sonuc;
    qsizetype i = 0;
    // One pass over the source text, so decoded text is never decoded again: "&amp;lt;" matches
    // only "&amp;", the rest "lt;" is copied, and the result is "&lt;" rather than "<".
    for (QRegularExpressionMatchIterator it = varlik.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sonuc += metin.mid(i, m.capturedStart() - i);
        const QString ad = m.captured(1);
        // An unknown name or a number out of range stays as it was written.
        QString yerine = m.captured(0);
        if (ad.startsWith(QLatin1Char('#'))) {
            bool tamam = false;
            // The digits start after "#x" or after "#": "&#xFC;" is read as hexadecimal FC and
            // "&#252;" as decimal 252, both giving "ü".
            const uint kod = ad.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? ad.mid(2).toUInt(&tamam, 16) : ad.mid(1).toUInt(&tamam, 10);
            if (tamam && kod > 0 && kod <= 0x10FFFF) yerine = QString::fromUcs4(reinterpret_cast<const char32_t*>(&kod), 1);
        } else if (adlar.contains(ad)) {
            yerine = adlar.value(ad);
        }
        sonuc += yerine;
        i = m.capturedEnd();
    }
    // The tail after the last entity. Without an entity `i` is still 0 and the text comes back
    // whole.
    return sonuc + metin.mid(i);
}

bool hizli_fis_adresi(const QString& adres) { return adres.contains(QLatin1String("hizlifis"), Qt::CaseInsensitive); }

// Where the quick-voucher screen is: the content frame `frm3` or a window of its own.
struct Ekran {
    Surucu& s;
    QString ana;       // the main window
    QString pencere;   // the screen's own window; empty: the content frame

    // Into the screen's document (raises when it is not there).
    void gir() {
        // A window of its own needs no frame: selecting it and its top document is enough.
        if (!pencere.isEmpty()) {
            s.pencereye_gec(pencere);
            s.ust_belgeye();
            return;
        }
        s.ust_belgeye();
        // The frame is looked up on each entry instead of being kept, since an element reference
        // does not survive a reload of the page that holds it.
        const std::optional<Oge> c = s.bul(ICERIK_CERCEVESI());
        if (!c) throw SurucuHatasi(QStringLiteral("no such frame"), QStringLiteral("frm3 yok"));
        s.cerceveye(*c);
    }
    // Leaves only the content frame. With a separate window the driver stays on that window;
    // `birak` is what returns to the main one.
    void cik() {
        if (pencere.isEmpty()) _ust_belgeye_don(s);
    }
    // Each call enters the document, runs the script and leaves again, on the error path as well,
    // so the next step does not start inside a frame by accident. The error itself is passed on.
    QJsonValue calistir(const QString& betik, const QJsonArray& argumanlar = {}) {
        QJsonValue v;
        try {
            gir();
            v = s.betik(betik, argumanlar);
        } catch (...) {
            cik();
            throw;
        }
        cik();
        return v;
    }
    // For scripts whose effect is judged by a later reading of the screen and not by their return.
    bool dene(const QString& betik, const QJsonArray& argumanlar = {}) {
        try {
            calistir(betik, argumanlar);
            return true;
        } catch (...) {
            return false;
        }
    }
    Durum oku() {
        try {
            return durum_coz(calistir(_HF_SATIR_JS()));
        } catch (...) {
            return {};
        }
    }
    // Empty on failure, in which case `hizli_fis_hata_notu` finds nothing and the message does
    // without the red note.
    QString kaynak() {
        try {
            return calistir(betik_metni(QStringLiteral("kaynak"))).toString();
        } catch (...) {
            return {};
        }
    }
    // `_hf_temizle` works in whatever document is current, so the screen is entered first. `cik()`
    // runs even when entering or clearing failed.
    void temizle() {
        try {
            gir();
            _hf_temizle(s);
        } catch (...) {
        }
        cik();
    }
};

// Windows other than the main one whose address holds "hizlifis".
QStringList ekran_pencereleri(Surucu& s, const QString& ana) {
    // A window's address can be read only after switching to it, so the search moves the driver
    // from window to window and goes back to `ana` at the end. A window that cannot be selected or
    // read is skipped without ending the search.
    QStringList l;
    try {
        for (const QString& p : s.pencereler()) {
            if (p == ana) continue;
            try {
                s.pencereye_gec(p);
                if (hizli_fis_adresi(s.adres())) l << p;
            } catch (...) {
            }
        }
        s.pencereye_gec(ana);
    } catch (...) {
    }
    return l;
}

void ana_pencereye(Surucu& s, const QString& ana) {
    try {
        s.pencereye_gec(ana);
        s.ust_belgeye();
    } catch (...) {
    }
}

// The content frame holds a usable quick-voucher screen.
bool cercevede_ekran(Surucu& s) {
    // An `Ekran` without a window reads the content frame. The address is tested too, because
    // another screen in the same frame may equally be loaded and have a file input.
    Ekran e{s, {}, {}};
    const Durum d = e.oku();
    return d.tamam() && d.dosya && hizli_fis_adresi(d.adres);
}

QString ilk_satirlar(const QList<EkranSatiri>& l, int n) {
    QStringList p;
    for (qsizetype i = 0; i < l.size() && i < n; ++i) p << QStringList{l[i].tarih, l[i].no, l[i].toplam}.join(QLatin1Char(' '));
    return p.join(QStringLiteral(", "));
}

// A problem without a row number gets -1, the mark of a problem that concerns the whole form;
// `hizli_fis_alan_ozeti` relies on it.
QList<AlanSorunu> sorunlari_coz(const QJsonValue& v) {
    QList<AlanSorunu> l;
    for (const QJsonValue& x : v.toArray()) {
        const QJsonObject o = x.toObject();
        l << AlanSorunu{o.value(QLatin1String("satir")).toInt(-1), o.value(QLatin1String("alan")).toString(),
                        o.value(QLatin1String("dv")).toString(), o.value(QLatin1String("gonderilen")).toString(),
                        o.value(QLatin1String("metin")).toString()};
    }
    return l;
}

// Brings "dd/MM/yyyy" and "dd.MM.yyyy" to one notation, so dates from the CSV and from Velon's
// lists can be compared as text.
QString tarih_noktali(const QString& t) {
    QString x = t;
    x.replace(QLatin1Char('/'), QLatin1Char('.'));
    return x;
}

} // namespace

// The form fields the check script is asked about. A field added here also needs a label in
// `hf_alan_etiketi`; without one its raw name appears in the messages.
const QStringList& _HF_ALANLAR() {
    static const QStringList l{QStringLiteral("beyanBelgeTuru"), QStringLiteral("alisSatisTuru"), QStringLiteral("kayitAltTuru")};
    return l;
}

QString hf_alan_etiketi(const QString& alan) {
    if (alan == QLatin1String("beyanBelgeTuru")) return QStringLiteral("Belge Türü (DB)");
    if (alan == QLatin1String("alisSatisTuru")) return QStringLiteral("Alış/Satış Türü");
    if (alan == QLatin1String("kayitAltTuru")) return QStringLiteral("Kayıt Alt Türü");
    if (alan == QLatin1String("form")) return QStringLiteral("form");
    return alan;
}

QString _HF_SATIR_JS() { return betik_metni(QStringLiteral("hf_satir")); }
QString _HF_ALAN_KONTROL_JS() { return betik_metni(QStringLiteral("hf_alan_kontrol")); }

// Expects Turkish notation, with dots between thousands and a decimal comma: "1.180,50" becomes
// "1180,50", then "1180.50", then 1180.5. The dots must go first; after the comma is replaced, the
// decimal point would be removed as well. Unreadable text counts as 0.
double _tl_sayi(const QString& metin) {
    QString t = metin.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return altyapi::yuvarla2(altyapi::tutar_oku(t, altyapi::TutarYazimi::Duz).value_or(0.0));
}

// Columns are found by their header text, so their order is free. Fields are split at each ";"
// without regard to quotes, so no field may contain one. A file that cannot be opened gives the
// same empty list as a file without rows.
QList<HizliFisSatiri> hizli_fis_csv_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString metin = altyapi::cp1254::coz(f.readAll());
    static const QRegularExpression satir_sonu(QStringLiteral("\r\n|\n|\r"));
    QStringList satirlar;
    // Blank lines are dropped before the header is taken, so the header is the first line with
    // content and later row counts are not inflated by an empty last line.
    for (const QString& l : metin.split(satir_sonu))
        if (!l.trimmed().isEmpty()) satirlar << l;
    if (satirlar.isEmpty()) return {};
    const QStringList baslik = satirlar.first().split(QLatin1Char(';'));
    const auto sutun = [&](const QString& ad) {
        for (qsizetype i = 0; i < baslik.size(); ++i)
            if (baslik.at(i).trimmed() == ad) return i;
        return qsizetype(-1);
    };
    const qsizetype tarih = sutun(QStringLiteral("EVRAK TARİHİ")), no = sutun(QStringLiteral("EVRAK NO")),
                    tutar = sutun(QStringLiteral("TOPLAM TUTAR")), islem = sutun(QStringLiteral("İŞLEM"));
    // A missing column (-1) and a line that is too short both give an empty field, since
    // `QStringList::value` returns an empty string past the end. An empty amount then becomes 0.
    const auto deger = [](const QStringList& p, qsizetype i) { return i >= 0 ? p.value(i).trimmed() : QString(); };
    QList<HizliFisSatiri> l;
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QStringList p = satirlar.at(i).split(QLatin1Char(';'));
        l << HizliFisSatiri{deger(p, tarih), deger(p, no), _tl_sayi(deger(p, tutar)), deger(p, islem)};
    }
    return l;
}

// Returns the first difference found, or an empty string when the screen agrees with the file. The
// tests run from coarse to fine: number of rows, total, document numbers, then the sub-type Velon
// recognised in each row.
QString hizli_fis_karsilastir(const QList<HizliFisSatiri>& beklenen, const QList<EkranSatiri>& ekran) {
    QList<EkranSatiri> dolu;
    for (const EkranSatiri& s : ekran)
        if (s.dolu()) dolu << s;
    if (dolu.size() != beklenen.size())
        return QStringLiteral("Velon %1 satır okudu, CSV'de %2 satır var").arg(QString::number(dolu.size()), QString::number(beklenen.size()));
    qint64 csv = 0, velon = 0;
    for (const HizliFisSatiri& s : beklenen) csv += altyapi::kurus(s.toplam);
    for (const EkranSatiri& s : dolu) velon += altyapi::kurus(_tl_sayi(s.toplam));
    // Up to 5 kuruş of difference is accepted: 100.00 against 100,05 is 10000 against 10005 and
    // passes, while 100,06 is refused.
    if (qAbs(csv - velon) > 5)
        return QStringLiteral("toplam tutmuyor (CSV %1, Velon %2)").arg(iki(double(csv) / 100.0), iki(double(velon) / 100.0));
    QStringList a, b;
    for (const HizliFisSatiri& s : beklenen)
        if (!s.no.isEmpty()) a << s.no;
    for (const EkranSatiri& s : dolu)
        if (!s.no.isEmpty()) b << s.no;
    // Sorted, because the order on the screen does not matter. Duplicates do count: A, A, B
    // differs from A, B, B. A number missing on one side only makes the lists unequal in length.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return QStringLiteral("evrak numaraları tutmuyor");
    for (const EkranSatiri& s : dolu)
        if (s.kat.isEmpty()) return QStringLiteral("Velon bir satırda KAYIT ALT TÜRÜnü tanımadı");
    return {};
}

// Counts the problems per field label. Two for `beyanBelgeTuru` and one for `kayitAltTuru` give
// "Belge Türü (DB) 2 satır, Kayıt Alt Türü 1 satır".
QString hizli_fis_alan_ozeti(const QList<AlanSorunu>& sorunlar) {
    // The labels in order of first appearance; the map alone would return them sorted by key.
    QStringList sira;
    QMap<QString, int> sayi;
    QString form;
    for (const AlanSorunu& s : sorunlar) {
        const QString etiket = hf_alan_etiketi(s.alan);
        if (!sayi.contains(etiket)) sira << etiket;
        ++sayi[etiket];
        // Only the first problem of the whole form gives its text, cut to 160 characters below.
        if (s.satir < 0 && s.alan == QLatin1String("form") && form.isEmpty()) form = s.metin;
    }
    QStringList p;
    for (const QString& e : sira) p << QStringLiteral("%1 %2 satır").arg(e, QString::number(sayi.value(e)));
    QString ozet = p.join(QStringLiteral(", "));
    if (!form.isEmpty()) ozet += QStringLiteral(" — ") + form.left(160);
    return ozet;
}

// Looks in the page source for a `velonNotYaz` call whose first argument is a red span, and turns
// that markup into plain text. An empty result means there is no such call.
QString hizli_fis_hata_notu(const QString& kaynak) {
    // The markup sits inside a quoted script string, so the quotes around the class may carry
    // backslashes. The lazy match ends at the first quote followed by a comma and may run over
    // several lines.
    static const QRegularExpression cagri(QStringLiteral("velonNotYaz\\s*\\(\\s*\"\\s*(<span[^>]*class\\s*=\\s*['\\\\\"]*red['\\\\\"]*[^>]*>.*?)\"\\s*,"),
                                          QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cagri.match(kaynak);
    if (!m.hasMatch()) return {};
    QString t = m.captured(1);
    // A line break becomes a space, or the words on both sides would run together when the tags
    // are removed.
    t.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption), QStringLiteral(" "));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Entities are decoded only after the tags are gone; otherwise a decoded "<" in the text could
    // be taken for the start of a tag.
    return varliklari_coz(t).simplified();
}

// Tells whether a line of Velon's list belongs to a document: it must contain the date and, where
// there is a number of its own, that number as a whole word. A row without a date never matches.
bool hf_satir_eslesir(const QString& satir, const QString& tarih, const QString& no) {
    const QString t = tarih_noktali(tarih.trimmed());
    QString metin = tarih_noktali(satir);
    if (t.isEmpty() || !metin.contains(t)) return false;
    const QString n = no.trimmed();
    // Without a number, or with the date standing in for it as in `hf_anahtar`, the date alone
    // decides.
    if (n.isEmpty() || n == t) return true;
    // The date is taken out, so the number is looked for only in the rest of the line.
    metin.replace(t, QStringLiteral(" "));
    // Nor inside a longer written number (an amount such as 1.180,00).
    const QRegularExpression kelime(QStringLiteral("(?<![\\p{L}\\p{N}_])(?<!\\p{N}[.,])") + QRegularExpression::escape(n) +
                                    QStringLiteral("(?![\\p{L}\\p{N}_])(?![.,]\\p{N})"));
    // For number 180 the text "A-180" matches. "FT180" does not, because a letter stands directly
    // before it, nor does "1.180,00", where a digit and a dot precede it.
    return kelime.match(metin).hasMatch();
}

// The earliest and latest readable dates, written with slashes for the list's filter. Rows with an
// unreadable date are passed over; if none can be read the pair is empty and `_hf_listede_ara`
// reports the lists as not read.
QPair<QString, QString> hf_arama_araligi(const QList<HizliFisSatiri>& satirlar) {
    QDate ilk, son;
    for (const HizliFisSatiri& s : satirlar) {
        const QDate d = QDate::fromString(tarih_noktali(s.tarih.trimmed()), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) continue;
        if (!ilk.isValid() || d < ilk) ilk = d;
        if (!son.isValid() || d > son) son = d;
    }
    if (!ilk.isValid()) return {};
    return {ilk.toString(QStringLiteral("dd/MM/yyyy")), son.toString(QStringLiteral("dd/MM/yyyy"))};
}

// The month the rows share, taken by position: in "dd.MM.yyyy" the characters 3 and 4 are "MM",
// whatever the separator. Rows of different months give an empty string; a date too short to hold
// a month is ignored.
QString hf_ay(const QList<HizliFisSatiri>& satirlar) {
    QString ay;
    for (const HizliFisSatiri& s : satirlar) {
        if (s.tarih.size() < 5) continue;
        const QString m = s.tarih.mid(3, 2);
        if (ay.isEmpty()) ay = m;
        else if (m != ay) return {};
    }
    return ay;
}

// The identity of a document in the search results. It is used both to store and to look up, so a
// change here applies to both sides; a row without a number goes by its date twice.
QPair<QString, QString> hf_anahtar(const HizliFisSatiri& satir) {
    return {satir.tarih, satir.no.isEmpty() ? satir.tarih : satir.no};
}

// Runs in the current document, so the caller must have entered the screen. The rows are cleared
// first and the screen is saved after that; each function is called only if the page defines it,
// and a failure of the first call does not prevent the second.
void _hf_temizle(Surucu& s) {
    try {
        s.betik(QStringLiteral("if (typeof temizle === 'function') temizle(); return true;"));
    } catch (...) {
    }
    uyu(sure(800));
    try {
        s.betik(TEMIZLE_KOLU + QStringLiteral(" if (typeof ekraniKaydet === 'function') ekraniKaydet(); return true;"));
    } catch (...) {
    }
    uyu(sure(4000));
    // The calls may have raised an alert; left open, it would stand in the way of the next
    // command.
    uyari_al(s);
}

// Searches the lists of the kinds that occur in the rows. `bulunan` holds the keys of documents
// found, `okunan` the kinds whose list was really read, and `okundu` says whether no needed list
// failed. An empty `bulunan` therefore proves absence only together with `okundu`.
ListeAramasi _hf_listede_ara(Surucu& s, const QList<HizliFisSatiri>& satirlar) {
    ListeAramasi a;
    const MenuKayitlari menu = _menu_kayitlari(s);
    const auto [ilk, son] = hf_arama_araligi(satirlar);
    if (ilk.isEmpty()) return a;
    // Starts as true and is withdrawn by each needed list that fails; the other list is still
    // tried, as a document found there is worth knowing.
    a.okundu = true;
    for (const auto& [islem, tur] : {std::pair{QStringLiteral("Gelir"), QStringLiteral("0")}, std::pair{QStringLiteral("Gider"), QStringLiteral("1")}}) {
        QList<HizliFisSatiri> bunlar;
        for (const HizliFisSatiri& r : satirlar)
            if (r.islem == islem) bunlar << r;
        // A kind without rows is not opened, so its list can neither delay the job nor spoil
        // `okundu`.
        if (bunlar.isEmpty()) continue;
        const QString adres = menu_adresi_ipucu(menu, QStringLiteral("getIsletmeFisFilitreAction.do?TUR=") + tur);
        if (adres.isEmpty()) {
            a.okundu = false;
            continue;
        }
        // An error here is not final: whether the list page arrived is decided by the wait for its
        // date field.
        try {
            s.ust_belgeye();
            s.betik(betik_metni(QStringLiteral("menu_aktar")), {adres});
        } catch (...) {
        }
        _ust_belgeye_don(s);
        const bool kutu = bekle(20000, 600, [&] {
            return icerikte(s, QStringLiteral("return !!document.getElementById('tarih1');")).toBool();
        });
        // The range goes in with the list's own form; the old page keeps a mark, so a list
        // that did not come back is never read as an empty one.
        bool gonderildi = false;
        if (kutu) {
            try {
                // The filter counts as sent only if the script reports neither an error nor a
                // refusal. An exception leaves `gonderildi` false.
                const QJsonObject f = icerikte(s, betik_metni(QStringLiteral("isl_filtre")), {ilk, son}).toObject();
                gonderildi = !f.contains(QLatin1String("hata")) && !f.value(QLatin1String("reddedildi")).toBool();
            } catch (...) {
            }
        }
        QStringList liste;
        // If the filter was not sent there is no waiting at all. `liste` is filled only from an
        // answer that `isletme_listesi_geldi` accepts.
        const bool geldi = gonderildi && bekle(30000, 800, [&] {
            const QJsonObject o = icerikte(s, betik_metni(QStringLiteral("hf_liste"))).toObject();
            if (!isletme_listesi_geldi(o)) return false;
            liste.clear();
            for (const QJsonValue& v : o.value(QLatin1String("satirlar")).toArray()) liste << v.toString();
            return true;
        });
        if (!geldi) {
            a.okundu = false;
            continue;
        }
        a.okunan.insert(islem);
        // One matching line is enough for a document, so the search moves on to the next row after
        // the first hit.
        for (const HizliFisSatiri& r : bunlar)
            for (const QString& l : liste)
                if (hf_satir_eslesir(l, r.tarih, r.no)) {
                    a.bulunan.insert(hf_anahtar(r));
                    break;
                }
    }
    // Tidying the menu must not cost the result already gathered, so an error is ignored.
    try {
        s.ust_belgeye();
        s.betik(QStringLiteral("var m = window.frames['frm2']; if (m && typeof m.fkapat === 'function') m.fkapat(); return true;"));
    } catch (...) {
    }
    _ust_belgeye_don(s);
    return a;
}

namespace {

// What the steps of one quick-voucher upload share.
struct HizliFisKosusu {
    HizliFisKosusu(std::unique_ptr<Surucu>& surucu, const QString& csv, const QString& kayit, bool kuru_deneme, bool listesiz_)
        : sp(surucu), s(*surucu), csv_yolu(csv), kayit_dizini(kayit), kuru(kuru_deneme), listesiz(listesiz_), e{s, {}, {}} {}
    // `s` is bound to the driver that `sp` holds at the start. `sp` itself is kept for
    // `_oturumu_tazele`; after that call the steps return its exit code at once and do not touch
    // `s` again.
    std::unique_ptr<Surucu>& sp;
    Surucu& s;
    // References to the parameters of `_hizli_fis_yukle`; this object lives only inside that call.
    const QString& csv_yolu;
    const QString& kayit_dizini;
    // A dry run skips the duplicate check and ends before the cut. `listesiz` lets the job go on
    // although Velon's lists could not be read.
    const bool kuru;
    const bool listesiz;
    // The file.
    QList<HizliFisSatiri> satirlar;
    int n = 0;
    double csv_toplami = 0;
    // The screen (with the main window) and what it last showed.
    Ekran e;
    Durum d;
    // Alerts and page notes gathered while Velon reads the CSV; they explain a mismatch in the
    // stop message.
    QStringList uyarilar;
    // The cut.
    QString kesim_notu;
    qsizetype kalan = 0;
    // Filled by `hf_fis_kes` when it had to ask the lists whether Velon cut. If still empty,
    // `hf_listede_dogrula` makes the search itself.
    std::optional<ListeAramasi> arama;

    // The run folder, made when something is first written to it.
    QString dizin() const {
        altyapi::klasor_olustur(kayit_dizini);
        return kayit_dizini;
    }

    // 4. Where the screen is: a window still open, else the content frame.
    bool ekrani_bul() {
        const QStringList pencereler = ekran_pencereleri(s, e.ana);
        if (!pencereler.isEmpty()) {
            e.pencere = pencereler.first();
            return true;
        }
        // The old window name must go, or `Ekran::gir` would try to enter that window instead of
        // the content frame.
        e.pencere.clear();
        return cercevede_ekran(s);
    }
    // A screen that is already open is used as it is. Otherwise it is opened in the content frame
    // and polled for up to 30 seconds; alerts are accepted on the way, since an open one would
    // block the readings.
    bool ekrani_ac() {
        if (ekrani_bul()) return true;
        yaz(QStringLiteral("  … Hızlı Fiş penceresi açılmadı — ekran Velon'un içinde açılıyor"));
        try {
            icerikte(s, TEMIZLE_KOLU + QStringLiteral(" return true;"));
        } catch (...) {
        }
        try {
            s.ust_belgeye();
            s.betik(betik_metni(QStringLiteral("menu_aktar")), {HF_EKRAN_ADRESI});
        } catch (...) {
        }
        _ust_belgeye_don(s);
        return bekle(30000, 800, [&] {
            uyari_al(s);
            return cercevede_ekran(s);
        });
    }

    // 14. Whatever happens once the screen is open, it is left: the frame's leave-page handler
    // cleared, a window closed and the main window selected.
    void birak() {
        // May run more than once in a job: for a window that is already closed the commands fail
        // inside the `try`, and the main window is selected again.
        if (e.pencere.isEmpty()) {
            try {
                icerikte(s, TEMIZLE_KOLU + QStringLiteral(" return true;"));
            } catch (...) {
            }
        } else {
            try {
                s.pencereye_gec(e.pencere);
                s.betik(TEMIZLE_KOLU + QStringLiteral(" return true;"));
                s.pencereyi_kapat();
            } catch (...) {
            }
            ana_pencereye(s, e.ana);
        }
    }
    // A stop after the upload clears the rows this job uploaded.
    [[noreturn]] void temizleyip_durdur(const QString& mesaj) {
        e.oku();
        // Cleared before `birak`, which closes the screen's window and with it the way to the
        // rows. `durdur` comes last because it does not return.
        e.temizle();
        birak();
        durdur(mesaj);
    }
};

// 1. The file.
void hf_dosya(HizliFisKosusu& r) {
    // The file is checked before the browser is touched, so a missing or empty CSV changes nothing
    // in Velon.
    if (r.csv_yolu.trimmed().isEmpty() || !QFileInfo(r.csv_yolu).isFile())
        durdur(QStringLiteral("DURDU: yüklenecek CSV bulunamadı: %1").arg(r.csv_yolu));
    r.satirlar = hizli_fis_csv_oku(r.csv_yolu);
    if (r.satirlar.isEmpty()) durdur(QStringLiteral("DURDU: CSV boş — yüklenecek satır yok."));
    r.n = int(r.satirlar.size());
    r.csv_toplami = toplam(r.satirlar);
}

// 2. Old quick-voucher windows closed; the main window with its frames repaired.
void hf_pencereleri_toparla(HizliFisKosusu& r) {
    Surucu& s = r.s;
    QString& ana = r.e.ana;
    try {
        // The main window has to be known first: `ekran_pencereleri` leaves it out, and every
        // window it returns is closed below.
        ana = s.pencere();
    } catch (...) {
    }
    for (const QString& p : ekran_pencereleri(s, ana)) {
        try {
            s.pencereye_gec(p);
            s.betik(TEMIZLE_KOLU + QStringLiteral(" return true;"));
            s.pencereyi_kapat();
        } catch (...) {
        }
    }
    ana_pencereye(s, ana);
    try {
        _cerceveleri_onar(s);
    } catch (...) {
    }
    uyari_al(s);
}

// Whether the session fell or does not answer; the exit of the session refresh when it did.
std::optional<int> hf_oturum_gitti_mi(HizliFisKosusu& r, const QString& ne) {
    // Tells a lost session from a screen that merely failed. With no value the session gave no
    // sign of trouble and the caller stops with its own message; `ne` names the step in the reason
    // passed on.
    Surucu& s = r.s;
    QString yoklama;
    try {
        yoklama = _oturum_yokla(s);
    } catch (...) {
    }
    bool dustu = false;
    try {
        dustu = yoklama == QLatin1String("dustu") || yoklama == QLatin1String("pencere_yok") || _oturum_dustu_mu(s);
    } catch (...) {
    }
    if (dustu)
        return _oturumu_tazele(r.sp, QStringLiteral("%1, Velon oturumu düşmüş").arg(ne), QStringLiteral("dustu_giris_sayfasi"));
    if (yoklama == QLatin1String("cevap_yok"))
        return _oturumu_tazele(r.sp, QStringLiteral("%1, Velon oturumu cevap vermiyor").arg(ne), QStringLiteral("cevap_yok"));
    return std::nullopt;
}

// 3. The documents must not stand in Velon's lists already. Lists that cannot be read give no
// such proof: the job stops before the upload (a session gone goes back first), unless the
// user chose to go on without the check.
std::optional<int> hf_mukerrer_denetimi(HizliFisKosusu& r) {
    const QList<HizliFisSatiri>& satirlar = r.satirlar;
    ListeAramasi a;
    try {
        a = _hf_listede_ara(r.s, satirlar);
    } catch (...) {
        // An exception counts as lists that were not read, not as proof that the documents are
        // absent.
        a = {};
    }
    // Tested before `okundu`: one document found is reason enough to stop, even if the other list
    // could not be read.
    if (!a.bulunan.isEmpty()) {
        QList<QPair<QString, QString>> l(a.bulunan.begin(), a.bulunan.end());
        std::sort(l.begin(), l.end());
        QStringList p;
        for (qsizetype i = 0; i < l.size() && i < 6; ++i) p << l[i].first + QLatin1Char(' ') + l[i].second;
        // Counts rows rather than keys, so two rows sharing one key are reported as two documents.
        // The text names at most six keys, sorted.
        int bulunan = 0;
        for (const HizliFisSatiri& satir : satirlar)
            if (a.bulunan.contains(hf_anahtar(satir))) ++bulunan;
        durdur(QStringLiteral("DURDU: Bu belgelerden %1 tanesi Velon'da ZATEN kesilmiş (%2) — mükerrer olmaması için yükleme "
                              "yapılmadı. Velon'un Gider Listesini kontrol edin; tamamı oradaysa Giderler'de 'Geçmişe Al' deyin.")
                   .arg(QString::number(bulunan), p.join(QStringLiteral(", "))));
    }
    if (a.okundu) return std::nullopt;
    if (r.listesiz) {
        yaz(QStringLiteral("  [!] Velon Gelir/Gider listesi okunamadı — mükerrer kontrolü yapılamadı; kullanıcının onayıyla iş sürüyor"));
        return std::nullopt;
    }
    if (const std::optional<int> kod = hf_oturum_gitti_mi(r, QStringLiteral("Velon Gelir/Gider listesi okunamadı"))) return kod;
    durdur(cekirdek::velon_gonder::HIZLI_FIS_LISTE_OKUNAMADI + QStringLiteral(": bu belgelerin Velon'da zaten kesilip kesilmediği bilinmiyor. Mükerrer kayıt "
                                               "olmasın diye yükleme YAPILMADI, Velon'da hiçbir şey değişmedi. Velon'un Gelir/Gider "
                                               "listesinde bu belgeleri arayın; yoksa 'Velon'a Aktar'ı yeniden deneyin."));
}

// 5. The screen did not open: a session that fell or does not answer goes back; else a stop.
HizliFisSonucu hf_ekran_acilmadi(HizliFisKosusu& r) {
    // The dump comes first, so it shows the page as it was when opening failed, before the session
    // check touches it.
    _dokum_al(r.s, r.dizin(), QStringLiteral("hizli_fis_pencere"));
    if (const std::optional<int> kod = hf_oturum_gitti_mi(r, QStringLiteral("Hızlı Fiş penceresi açılmadı"))) return {kod, {}};
    durdur(QStringLiteral("DURDU: Velon Hızlı Fiş penceresi açılmadı (Velon oturumu meşgul ya da düşmüş olabilir). Velon'da "
                          "hiçbir şey değişmedi — 'Velon'a Aktar'ı yeniden deneyin."));
}

// 6. The screen's own window out of sight.
void hf_pencereyi_sakla(HizliFisKosusu& r) {
    // Moved far outside the desktop instead of minimised, so the page keeps an area of 1600 by
    // 1100. If the move fails the window just stays visible.
    if (!r.e.pencere.isEmpty()) {
        try {
            r.s.pencereye_gec(r.e.pencere);
            r.s.pencere_dikdortgeni_kur({-32000, -32000, 1600, 1100});
        } catch (...) {
        }
    }
}

// 7. A complete screen with its file input, and no rows saved on it before.
void hf_bos_ekran(HizliFisKosusu& r) {
    Durum& d = r.d;
    if (!bekle(20000, 600, [&] {
            d = r.e.oku();
            return d.tamam() && d.dosya;
        })) {
        r.birak();
        durdur(QStringLiteral("DURDU: Hızlı Fiş ekranı yüklenmedi."));
    }
    // Rows already there must end the job now. The comparison in step 10 would count them too, and
    // a later stop would clear them along with the rows of this job.
    if (const QList<EkranSatiri> dolu = d.dolular(); !dolu.isEmpty()) {
        r.birak();
        durdur(QStringLiteral("DURDU: Velon'un Hızlı Fiş ekranında daha önce kaydedilmiş %1 satır duruyor — karışmasın diye yükleme "
                              "YAPILMADI. Velon'da Gelir Gider Girişi (Hızlı Fiş) ekranını açıp o satırları kesin ya da silin. (ilk "
                              "satırlar: %2)")
                   .arg(QString::number(dolu.size()), ilk_satirlar(dolu, 4)));
    }
}

// 8. The upload.
void hf_csv_yukle(HizliFisKosusu& r) {
    Surucu& s = r.s;
    Ekran& e = r.e;
    e.dene(QStringLiteral("if (typeof csvDivAc === 'function') csvDivAc(); return true;"));
    uyu(sure(800));
    try {
        // The path goes to the file input as typed text, which needs an absolute path in the
        // system's own notation. If this fails, nothing is reported here: the comparison in step
        // 10 then finds that the rows are missing.
        e.gir();
        if (const std::optional<Oge> kutu = s.bul(QStringLiteral("input[name='formFile']")))
            s.tus_gonder(*kutu, QDir::toNativeSeparators(QFileInfo(r.csv_yolu).absoluteFilePath()));
    } catch (...) {
    }
    e.cik();
    uyu(sure(500));
    // The screen's document is marked before the upload: Velon's answer is a new document
    // without the mark, so its rows are never read off the screen as it was before.
    e.dene(QStringLiteral("window.kalemtoYuklemeOncesi = true; ") + TEMIZLE_KOLU + QStringLiteral(" csvSablonYukle(); return true;"));
    yaz(QStringLiteral("  … CSV Velon'a yüklendi, okunuyor"));
}

// 9. Velon's reading.
void hf_okumayi_bekle(HizliFisKosusu& r) {
    QStringList& uyarilar = r.uyarilar;
    Durum& d = r.d;
    uyu(sure(300));
    const qint64 bas = simdi_ms();
    // The result of the wait is not used. After a timeout the last reading in `d` goes on to the
    // comparison, which names what is missing.
    bekle(60000, 1000, [&] {
        if (const std::optional<QString> u = uyari_al(r.s); u && !u->isEmpty()) uyarilar << *u;
        d = r.e.oku();
        // The page is read about once a second, so a note that stays on the screen is recorded
        // only the first time.
        if (!d.not_.isEmpty() && !uyarilar.contains(d.not_)) uyarilar << d.not_;
        if (!d.tamam()) return false;
        const qint64 gecen = simdi_ms() - bas;
        // Velon's answer to the upload: a new document, at its upload address or (after a
        // while, when it lands elsewhere) wherever its file input is.
        if (!d.eski) return d.adres.contains(QLatin1String("upload")) || (gecen > sure(8000) && d.dosya);
        // Still the document the upload was pressed on: only rows filled in place are a reading.
        return gecen > sure(8000) && d.dosya && !d.dolular().isEmpty();
    });
    yaz(QStringLiteral("  Velon adresi: %1").arg(d.adres.isEmpty() ? QStringLiteral("?") : d.adres.right(80)));
}

// 10. The file and the screen.
void hf_okunani_karsilastir(HizliFisKosusu& r) {
    QStringList& uyarilar = r.uyarilar;
    Durum& d = r.d;
    if (const QString neden = hizli_fis_karsilastir(r.satirlar, d.satirlar); !neden.isEmpty()) {
        _dokum_al(r.s, r.dizin(), QStringLiteral("hizli_fis_okuma"));
        // Read again for the newest note and source, since Velon may have finished writing its
        // answer after the wait ended.
        d = r.e.oku();
        if (const QString red = hizli_fis_hata_notu(r.e.kaynak()); !red.isEmpty()) {
            // The red note moves to the front, because the joined text is cut at 500 characters;
            // an earlier copy is removed so it does not appear twice.
            uyarilar.removeAll(red);
            uyarilar.prepend(red);
        }
        const QString not_ = uyarilar.isEmpty() ? d.not_ : uyarilar.join(QStringLiteral(" · ")).left(500);
        r.temizleyip_durdur(QStringLiteral("DURDU: Velon CSV'yi beklendiği gibi okumadı — %1. Fiş KESİLMEDİ, yüklenen taslak temizlendi.%2")
                                .arg(neden, not_.isEmpty() ? QString() : QStringLiteral(" Velon'un notu: ") + not_));
    }
}

// 11. The coded fields.
void hf_kodlu_alanlar(HizliFisKosusu& r) {
    yaz(QStringLiteral("  [OK] Velon %1 satırı doğru okudu (%2 TL)").arg(QString::number(r.n), iki(r.csv_toplami)));
    QList<AlanSorunu> sorunlar;
    // Polls until the script reports no problem in any row, for up to 45 seconds. Each pass
    // replaces `sorunlar`, so the stop message shows the last state.
    const bool hazir = bekle(45000, 1500, [&] {
        try {
            sorunlar = sorunlari_coz(r.e.calistir(_HF_ALAN_KONTROL_JS(), {QJsonArray::fromStringList(_HF_ALANLAR()), true}));
        } catch (const std::exception& x) {
            // A failed script becomes a problem of the whole form. The list is then not empty, the
            // wait goes on, and the error text reaches the summary if it never recovers.
            sorunlar = {AlanSorunu{-1, QStringLiteral("form"), {}, {}, QString::fromUtf8(x.what())}};
        }
        return sorunlar.isEmpty();
    });
    if (!hazir) {
        _dokum_al(r.s, r.dizin(), QStringLiteral("hizli_fis_alanlar"));
        r.temizleyip_durdur(QStringLiteral("DURDU: Velon bazı satırlarda alanları hazırlamadı (%1) — o hâliyle kesilseydi Velon listedeki "
                                           "İLK seçeneği (ör. Belge Türü 'Diğer') kaydederdi. %2, taslak temizlendi.")
                                .arg(hizli_fis_alan_ozeti(sorunlar), KESILMEDI));
    }
    yaz(QStringLiteral("  [OK] Belge Türü (DB) · Alış Türü · Kayıt Alt Türü %1 satırda Velon'un tanıdığı kodla gidecek").arg(r.n));
}

// 12. A dry run ends here: the draft cleared.
HizliFisSonucu hf_kuru_deneme_sonu(HizliFisKosusu& r) {
    r.e.temizle();
    // The rows are counted again after clearing and before `birak`, which may close the window
    // they are read from.
    r.d = r.e.oku();
    const qsizetype kalan = r.d.dolular().size();
    r.birak();
    return {std::nullopt, QStringLiteral("KURU DENEME: Velon %1 satırı doğru okudu (%2 TL) — fiş KESİLMEDİ, taslak %3")
                              .arg(QString::number(r.n), iki(r.csv_toplami),
                                   kalan ? QStringLiteral("TEMİZLENEMEDİ (%1 satır)").arg(kalan) : QStringLiteral("temizlendi"))};
}

// 13. The cut, sent once.
void hf_fis_kes(HizliFisKosusu& r) {
    Surucu& s = r.s;
    Ekran& e = r.e;
    Durum& d = r.d;
    std::optional<ListeAramasi>& arama = r.arama;
    // The month field is found by id or, failing that, by name, and filled with the month the rows
    // share; rows of several months leave it empty.
    e.dene(QStringLiteral("var a = document.getElementsByName('ay'); var e = document.getElementById('ay') || (a.length ? a[0] : null);"
                          "if (e) e.value = arguments[0]; return true;"),
           {hf_ay(r.satirlar)});
    // Sent once and never repeated, even if the call fails: the error may come after Velon
    // received the command, and a second one could cut the documents twice.
    e.dene(TEMIZLE_KOLU + QStringLiteral(" gonder('fisKes'); return true;"));
    yaz(QStringLiteral("  … Fiş Kes"));
    QString son_uyari;
    // A complete page at the "editHizliFis" address is taken as the cut having gone through. Until
    // then alerts are accepted and the last text is kept for the message.
    const bool kesildi = kosul_bekle(adli_sinir("HIZLI_FIS_KESIM", 120000), 1500, [&] {
        if (const std::optional<QString> u = uyari_al(s); u && !u->isEmpty()) son_uyari = *u;
        d = e.oku();
        return d.tamam() && d.adres.contains(QLatin1String("editHizliFis"));
    });
    if (kesildi) {
        r.kesim_notu = d.not_;
        r.kalan = d.dolular().size();
        r.birak();
        return;
    }
    // Velon may have cut after a slow answer: its lists decide before the rows are cleared.
    const QString not_ = !son_uyari.isEmpty() ? son_uyari : d.not_;
    // The screen is left before the search, which opens the lists in the content frame of the main
    // window.
    r.birak();
    try {
        arama = _hf_listede_ara(s, r.satirlar);
    } catch (...) {
        arama.reset();
    }
    // No document found and not all lists read: unknown. If even one was found, Velon did cut
    // something and the job goes on to the check of each document, although a list may be unread.
    if (!arama || (arama->bulunan.isEmpty() && !arama->okundu)) {
        // The lists cannot tell whether Velon cut: the outcome is unknown. The draft stays
        // where it is (clearing it would invite a second cut of what may be cut already).
        durdur(QStringLiteral("DURDU: Velon Fiş Kes'e cevap vermedi%1 ve Gelir/Gider listeleri okunamadı — fişlerin kesilip "
                              "kesilmediği BİLİNMİYOR. Yüklenen taslak Velon'un Hızlı Fiş ekranında bırakıldı. Yeniden aktarmadan "
                              "önce bu belgeleri Velon'un Gelir/Gider listesinde arayın: oradaysa fişler kesilmiştir; yoksa taslağı "
                              "Hızlı Fiş ekranında kesin ya da silin.")
                   .arg(not_.isEmpty() ? QString() : QStringLiteral(" (") + not_ + QLatin1Char(')')));
    }
    // Here the needed lists were read and hold none of the documents, so clearing the draft cannot
    // hide a cut.
    if (arama->bulunan.isEmpty()) {
        // Nothing cut, as the lists show: the uploaded rows are cleared on the screen opened again.
        if (r.ekrani_ac() && bekle(20000, 600, [&] { return e.oku().tamam(); }) && !e.oku().dolular().isEmpty()) e.temizle();
        r.birak();
        durdur(QStringLiteral("DURDU: Velon fişleri KESMEDİ%1. Yüklenen taslak temizlendi.")
                   .arg(not_.isEmpty() ? QString() : QStringLiteral(" — ") + not_));
    }
    r.kesim_notu = not_;
}

// 15. Every document in the lists; a list that cannot be read leaves the result open.
std::optional<HizliFisSonucu> hf_listede_dogrula(HizliFisKosusu& r) {
    std::optional<ListeAramasi>& arama = r.arama;
    // An error in this search ends in a result and not in a stop: the cut has gone through by now,
    // and only its confirmation is missing.
    if (!arama) {
        try {
            arama = _hf_listede_ara(r.s, r.satirlar);
        } catch (const std::exception& x) {
            // Only the first line of the error, at most 120 characters, goes into the summary.
            const QString neden = QString::fromUtf8(x.what()).section(QLatin1Char('\n'), 0, 0).left(120);
            return HizliFisSonucu{std::nullopt, QStringLiteral("%1 satır Velon'a aktarıldı ve Fiş Kes tamamlandı (%2 TL) — Gider listesinde "
                                                               "doğrulanamadı (%3); Velon'da kontrol edin")
                                                    .arg(QString::number(r.n), iki(r.csv_toplami), neden)};
        } catch (...) {
            return HizliFisSonucu{std::nullopt, QStringLiteral("%1 satır Velon'a aktarıldı ve Fiş Kes tamamlandı (%2 TL) — Gider listesinde "
                                                               "doğrulanamadı (%3); Velon'da kontrol edin")
                                                    .arg(QString::number(r.n), iki(r.csv_toplami), QStringLiteral("bilinmeyen hata"))};
        }
    }
    // A row is missing only from a list that was read; a list that was not read says nothing.
    QStringList eksik;
    // With three Gider rows found and two Gelir rows whose list was not read, `eksik_sayi` is 0
    // and `okunamayan` is 2: nothing is called missing and the result stays open.
    int eksik_sayi = 0, okunamayan = 0;
    for (const HizliFisSatiri& satir : r.satirlar) {
        if (arama->bulunan.contains(hf_anahtar(satir))) continue;
        if (!arama->okunan.contains(satir.islem)) {
            ++okunamayan;
            continue;
        }
        ++eksik_sayi;
        // At most five documents are named, while `eksik_sayi` keeps the full count.
        if (eksik.size() < 5) eksik << (satir.no.isEmpty() ? satir.tarih : satir.no);
    }
    // Missing documents come before unread lists: a row absent from a list that was read stops the
    // job even if another list stayed unread.
    if (eksik_sayi)
        durdur(QStringLiteral("DURDU: Fiş Kes sonrası %1/%2 evrak Velon listesinde BULUNAMADI (%3)%4 — Velon'da kontrol edin.")
                   .arg(QString::number(eksik_sayi), QString::number(r.n), eksik.join(QStringLiteral(", ")),
                        r.kesim_notu.isEmpty() ? QString() : QStringLiteral(" · Velon'un notu: ") + r.kesim_notu));
    if (okunamayan)
        return HizliFisSonucu{std::nullopt, QStringLiteral("%1 satır Velon'a aktarıldı ve Fiş Kes tamamlandı (%2 TL) — Velon listesi "
                                                           "okunamadı — kesilip kesilmediğini Velon'da kontrol edin")
                                                .arg(QString::number(r.n), iki(r.csv_toplami))};
    return std::nullopt;
}

} // namespace

// The order matters. The duplicate check uses the content frame, so it runs before the screen is
// opened there. The comparison and the field check must both pass before the cut, and the lists
// are consulted after it. The result carries either the exit code of a session refresh or a
// summary without a code.
HizliFisSonucu _hizli_fis_yukle(std::unique_ptr<Surucu>& sp, const QString& csv_yolu, const QString& kayit_dizini, bool kuru,
                                bool listesiz) {
    HizliFisKosusu r(sp, csv_yolu, kayit_dizini, kuru, listesiz);
    hf_dosya(r);
    hf_pencereleri_toparla(r);
    if (!kuru)
        if (const std::optional<int> kod = hf_mukerrer_denetimi(r)) return {kod, {}};
    if (!r.ekrani_ac()) return hf_ekran_acilmadi(r);
    hf_pencereyi_sakla(r);
    hf_bos_ekran(r);
    hf_csv_yukle(r);
    hf_okumayi_bekle(r);
    hf_okunani_karsilastir(r);
    hf_kodlu_alanlar(r);
    // A dry run has passed the same reading and field checks as a real one by this point; only the
    // duplicate check, the cut and the final check are left out.
    if (kuru) return hf_kuru_deneme_sonu(r);
    hf_fis_kes(r);
    if (std::optional<HizliFisSonucu> acik = hf_listede_dogrula(r)) return *acik;

    // 16.
    return {std::nullopt, QStringLiteral("%1 satır Velon'a aktarıldı ve fişler kesildi (%2 TL)%3")
                              .arg(QString::number(r.n), iki(r.csv_toplami),
                                   r.kalan ? QStringLiteral(" · ekranda %1 satır kaldı").arg(r.kalan) : QString())};
}

} // namespace velon_robot
