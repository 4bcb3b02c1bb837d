/*
 * Reads what Velon holds for one source of one company by running functions of the page and helper
 * scripts in the content frame, and answers each reading as a JSON record with rows and an error
 * text. The document search and the e-archive query collect rows page by page, and the detail dump
 * takes the numbers out of such rows, ticks them in batches and reads the workbook the browser
 * downloads. The steps share the driver and the screen it shows, so their order matters: dates are
 * set before a search is sent, and the content document is marked before an action that replaces
 * it. A step that fails midway answers its error text together with the rows gathered until then.
 */
#include "Velon_Gonder/entegrasyon_liste.h"

#include "Altyapi/xlsx_okuyucu.h"
#include "Velon_Gonder/entegrasyon.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <cmath>
#include <stdexcept>

namespace velon_robot {

using altyapi::qs;
using altyapi::ss;

namespace {

// A missing key, a value that is not a string and a row that is not an object all read as empty
// text, so callers need a single emptiness test.
QString metin(const Json& j, const char* ad) {
    if (!j.is_object()) return {};
    const auto it = j.find(ad);
    if (it == j.end() || !it->is_string()) return {};
    return qs(it->get<std::string>());
}

// An empty `hata` means the reading succeeded, even when no row was found.
Json kayit(const Json& satirlar, const QString& hata) { return {{"satirlar", satirlar}, {"hata", ss(hata)}}; }

void pencereyi_gizle(Surucu& s) { _aen_cagir(s, QStringLiteral("hide_window")); }

// Marks the content document, so that the next wait takes only a new one.
void isaretle(Surucu& s) { aen_icerde(s, QStringLiteral("aen_belge_durumu"), {true}); }

} // namespace

const QSet<QString>& _FATURA_DOKUM_YOK() {
    static const QSet<QString> s{QStringLiteral("qr_alis"), QStringLiteral("qr_satis"), QStringLiteral("utts")};
    return s;
}

// --- Document lists ------------------------------------------------------------------------------

Json aen_fatura_satirlari(const QJsonArray& nitelikler) {
    Json l = Json::array();
    for (const QJsonValue& v : nitelikler) {
        if (!v.isString()) continue;
        const std::optional<Json> j = altyapi::json_coz(v.toString().toUtf8(), static_cast<QString*>(nullptr));
        if (j && j->is_object()) l.push_back(*j);
    }
    return l;
}

Json aen_utts_satiri(const QStringList& h) {
    // QStringList::value answers an empty string past the end, so a row with too few cells gives
    // empty fields and no out-of-range access. Inner line breaks and runs of spaces shrink to one
    // space.
    auto hucre = [&](int i) { return ss(h.value(i).simplified()); };
    // Cell positions count from 0. The row gets named keys such as `belge_numarasi`, the key by
    // which aen_dokum_numaralari finds a document's number.
    return {{"belge_numarasi", hucre(2)}, {"alici_vkn_tckn", hucre(3)}, {"alici_unvan_ad_soyad", hucre(4)},
            {"belge_turu", "UTTS"},       {"belge_tarihi", hucre(8)},   {"fis_no", hucre(10)},
            {"onay_durumu", ""},          {"plaka", hucre(5)},          {"odeme_tutari", hucre(9)}};
}

Json _aen_liste(Surucu& s, const QString& kod, const QString& ilk, const QString& son) {
    _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("arama-window")});
    uyu(sure(1000));
    // The range must be in the search window before either search is sent. The fuel documents
    // branch off only after this, because their search relies on the same dates.
    aen_icerde(s, QStringLiteral("aen_arama_kur"), {ilk, son});
    if (kod == QLatin1String("utts")) return _aen_liste_utts(s, kod);
    _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("arama")});
    uyu(sure(1500));
    Json satirlar = Json::array();
    // Reads at most 10 pages of 500 rows, thus 5000 rows. Each turn waits for the settled screen
    // first, so that rows are not taken from a page still loading.
    for (int sayfa = 0; sayfa < _AEN_SAYFA_SINIRI; ++sayfa) {
        if (!_aen_sabit_bekle(s, kod, _AEN_EKRAN_SN)) {
            Json r = kayit(satirlar, QStringLiteral("Belge listesi zamanında gelmedi (Velon cevap vermedi)."));
            // Tells the caller whether the content frame is locked or the list was merely late.
            // The key exists only in this kind of failure, so test for its presence.
            r["kilit"] = _aen_kilitli(s);
            return r;
        }
        const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_satirlar"));
        const QJsonArray nitelikler = v ? v->toArray() : QJsonArray();
        for (const Json& r : aen_fatura_satirlari(nitelikler)) satirlar.push_back(r);
        // A page that is not full is the last one: 1240 documents arrive as 500, 500 and 240, and
        // the third page ends the loop. The count is of raw attributes, not parsed rows, since one
        // unparsable row would otherwise make a full page look like the last. Exactly 500
        // documents cost one more page turn.
        if (nitelikler.size() < _AEN_SAYFA_BOYU) break;
        if (sayfa + 1 >= _AEN_SAYFA_SINIRI) break;
        _aen_cagir(s, QStringLiteral("sayfa"), {1});
        uyu(sure(1500));
    }
    pencereyi_gizle(s);
    return kayit(satirlar, {});
}

Json _aen_liste_utts(Surucu& s, const QString& kod) {
    // Remembers the messages already on the screen, so that a "listelendi" left from an earlier
    // search is not taken for the answer to this one.
    const QStringList once = _aen_mesajlar(s).mesajlar;
    _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("arama-utts")});
    bool geldi = false;
    const qint64 son = simdi_ms() + sure(60000);
    while (!geldi && simdi_ms() < son) {
        uyu(sure(1000));
        for (const QString& m : _aen_mesajlar(s).mesajlar)
            if (!once.contains(m) && (m.contains(QLatin1String("listelendi")) || m.contains(QLatin1String("Hata")) ||
                                      m.contains(QLatin1String("hata"))))
                geldi = true;
    }
    // Without a new message inside the 60 second wait, a settled screen is accepted as the answer
    // too; only when both are lacking does the reading fail.
    if (!geldi && !_aen_sabit_bekle(s, kod, _AEN_EKRAN_SN)) {
        Json r = kayit(Json::array(), QStringLiteral("UTTS listesi zamanında gelmedi (Velon cevap vermedi)."));
        r["kilit"] = _aen_kilitli(s);
        return r;
    }
    Json satirlar = Json::array();
    if (const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_utts")))
        for (const QJsonValue& r : v->toArray()) {
            QStringList h;
            for (const QJsonValue& c : r.toArray()) h << c.toString();
            satirlar.push_back(aen_utts_satiri(h));
        }
    pencereyi_gizle(s);
    return kayit(satirlar, {});
}

// --- The e-archive query -----------------------------------------------------------------------

bool _aen_ivd_bekle(Surucu& s, const QString& parca, double sure_sn) {
    // The limit is tested after a reading, so the state is looked at once even when the given time
    // is zero.
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    for (;;) {
        if (const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_belge_durumu")); v && v->isObject()) {
            const QJsonObject o = v->toObject();
            // The address is decoded before the comparison because callers pass plain text:
            // `basTarih=01%2F03%2F2024` has to match `basTarih=01/03/2024`.
            const QString adres = QUrl::fromPercentEncoding(o.value(QStringLiteral("h")).toString().toUtf8());
            // A complete document is not enough, as the old page is complete as well until it is
            // replaced. The mark set by isaretle rules out the old one, and the address part rules
            // out a new page of another kind.
            if (o.value(QStringLiteral("r")).toString() == QLatin1String("complete") && !o.value(QStringLiteral("eski")).toBool() &&
                adres.contains(parca))
                return true;
        }
        if (simdi_ms() >= son) return false;
        uyu(sure(1000));
    }
}

Json _aen_ivd(Surucu& s, const MenuKayitlari& menu, const QString& ilk, const QString& son, bool sorgu) {
    Json satirlar = Json::array();
    Json notlar = Json::array();
    // Captures by reference, so an early return still carries the rows and notes collected up to
    // that moment.
    auto cevap = [&](const QString& hata) { return Json{{"satirlar", satirlar}, {"hata", ss(hata)}, {"notlar", notlar}}; };
    QString adres;
    for (const auto& [etiket, a] : menu) {
        Q_UNUSED(etiket);
        if (a.startsWith(QLatin1String("ivdEarsivAction.do"))) {
            adres = a;
            break;
        }
    }
    if (adres.isEmpty()) return cevap(QStringLiteral("E-Arşiv Faturaları Sorgulama bu firmanın menüsünde yok."));
    // The mark must come before the navigation. Set afterwards, it could land on the new document,
    // and the wait would then refuse the right page until its time ran out.
    isaretle(s);
    menu_adresini_ac(s, adres);
    if (!_aen_ivd_bekle(s, QStringLiteral("ivdEarsiv"), 60)) return cevap(QStringLiteral("E-Arşiv Faturaları Sorgulama ekranı açılmadı."));
    uyu(sure(1500));
    // Works through the range in calendar-month pieces: 15/01/2024 to 10/03/2024 becomes three
    // pieces, each queried and listed by itself while the rows add up in one array.
    for (const auto& [p1, p2] : parcala_tarih(ilk, son)) {
        const QString bas_parcasi = QStringLiteral("basTarih=") + p1;
        aen_icerde(s, QStringLiteral("aen_ivd_tarih"), {p1, p2});
        // Only a run with the fetch flag sends the query; without it the step just lists what is
        // already held for the piece.
        if (sorgu) {
            yaz(QStringLiteral("  … e-Arşiv Sorgulama (İVD): GİB'den %1–%2").arg(p1, p2));
            isaretle(s);
            if (const QString h = _aen_cagir(s, QStringLiteral("sorgula")); !h.isEmpty())
                notlar.push_back(ss(QStringLiteral("İVD sorgusu: ") + h));
            // The result is left unused on purpose of control flow: a query that gives no new page
            // in 45 seconds does not end the step, and the listing below runs regardless.
            _aen_ivd_bekle(s, bas_parcasi, 45);
            try {
                for (const QString& m : _aen_mesajlar(s).mesajlar) {
                    // Messages with this word stem say that nothing was found, which is an
                    // ordinary outcome for a month and not worth a note.
                    if (m.contains(QLatin1String("bulunamad"))) continue;
                    const Json n = ss(m.left(200));
                    // The same message can come back for each month, so a text is noted once for
                    // the whole range.
                    if (std::find(notlar.begin(), notlar.end(), n) == notlar.end()) notlar.push_back(n);
                }
            } catch (const Durdurma&) {
                // A stop request has to leave the step; other failures here cost only the notes,
                // not the rows.
                throw;
            } catch (...) {
            }
        }
        // The query can replace the document and its date boxes with it, so the dates are entered
        // again before listing.
        aen_icerde(s, QStringLiteral("aen_ivd_tarih"), {p1, p2});
        isaretle(s);
        _aen_cagir(s, QStringLiteral("listele"));
        if (!_aen_ivd_bekle(s, bas_parcasi, 60)) return cevap(QStringLiteral("E-Arşiv listesi zamanında gelmedi."));
        uyu(sure(1000));
        for (int sayfa = 0; sayfa < _AEN_IVD_SAYFA_SINIRI; ++sayfa) {
            const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_ivd_oku"));
            const QJsonObject o = v ? v->toObject() : QJsonObject();
            for (const QJsonValue& r : o.value(QStringLiteral("satirlar")).toArray()) {
                Json satir = Json::object();
                for (const QJsonValue& c : r.toArray()) satir[ss(c.toArray().at(0).toString())] = ss(c.toArray().at(1).toString());
                if (!metin(satir, "faturaNo").isEmpty()) satirlar.push_back(satir);
            }
            // A missing page number or total counts as 1, so a screen without paging ends after
            // its first page. With page 2 of 3 the loop goes on, with 3 of 3 it stops.
            const int no = o.value(QStringLiteral("sayfa")).toInt(1), toplam = o.value(QStringLiteral("toplam")).toInt(1);
            if (!v || no >= toplam) break;
            isaretle(s);
            _aen_cagir(s, QStringLiteral("sonraki"));
            if (!_aen_ivd_bekle(s, QStringLiteral("pageNumber="), 60)) break;
            uyu(sure(1000));
        }
    }
    yaz(QStringLiteral("  [OK] e-Arşiv Sorgulama (İVD): %1 fatura").arg(satirlar.size()));
    return cevap({});
}

// --- Invoice detail dumps ------------------------------------------------------------------------

QStringList aen_dokum_numaralari(const Json& satirlar, const QStringList& bilinen) {
    QStringList l;
    if (!satirlar.is_array()) return l;
    for (const Json& r : satirlar) {
        const QString no = metin(r, "belge_numarasi").trimmed();
        // A known number is one the caller passed in `bilinen`. Order and repeats of the list are
        // kept, because the batches are cut from it by position.
        if (no.isEmpty() || bilinen.contains(no)) continue;
        l << no;
    }
    return l;
}

namespace {

// The robot's own temporary download folder only: its files are deleted.
void klasoru_bosalt(const QString& dizin) {
    const QFileInfo b(dizin);
    // Guards the deletion below: the name must carry the robot's own prefix, and a link is refused
    // because its target could be a folder of the user. The iterator does not descend, so
    // subfolders stay as they are.
    if (!b.fileName().startsWith(QLatin1String(INDIRME_ONEKI)) || b.isSymLink() || !b.isDir()) return;
    QDirIterator it(dizin, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) QFile::remove(it.next());
}

QString indirilen_dokum(const QString& dizin) {
    // The pattern also matches a download in progress, such as `dokum.xlsx.crdownload`, which is
    // why the endings are checked below. Of several finished files the first by name is taken.
    const QStringList l = QDir(dizin).entryList({QStringLiteral("*.xls*")}, QDir::Files, QDir::Name);
    for (const QString& ad : l) {
        const QString k = ad.toLower();
        if (k.endsWith(QLatin1String(".crdownload")) || k.endsWith(QLatin1String(".tmp"))) continue;
        return QDir(dizin).filePath(ad);
    }
    return {};
}

// Reports an error only when the board holds one of three ending phrases; a line merely styled as
// an error does not stop the wait. The first such styled line is preferred as text, else the last
// 200 characters of the board.
QString pano_hatasi(const QJsonValue& v) {
    QStringList metinler;
    QString hata_satiri;
    for (const QJsonValue& x : v.toArray()) {
        const QJsonObject o = x.toObject();
        const QString t = o.value(QStringLiteral("t")).toString();
        metinler << t;
        if (hata_satiri.isEmpty() && o.value(QStringLiteral("c")).toString().contains(QLatin1String("error")) && !t.trimmed().isEmpty())
            hata_satiri = t;
    }
    const QString hepsi = metinler.join(QLatin1Char(' '));
    if (!hepsi.contains(QStringLiteral("bulunamadı")) && !hepsi.contains(QStringLiteral("HATA OLUŞTU")) &&
        !hepsi.contains(QStringLiteral("İşlem kesildi")))
        return {};
    return (hata_satiri.isEmpty() ? hepsi.right(200) : hata_satiri).left(300);
}

} // namespace

Json _fatura_detay_indir(Surucu& s, const QString& kod, const Json& satirlar, const QStringList& bilinen, const QString& indirme) {
    const QStringList numaralar = aen_dokum_numaralari(satirlar, bilinen);
    // Nothing to ask for, an excluded source or no download folder gives an empty record without
    // an error, since no dump was attempted.
    if (numaralar.isEmpty() || _FATURA_DOKUM_YOK().contains(kod) || indirme.isEmpty()) return kayit(Json::array(), {});
    Json rows = Json::array();
    QString hata;
    qsizetype yapilan = 0;
    // Cuts the numbers into batches of 10: 25 numbers give 10, 10 and 5. An error ends the whole
    // loop, while rows of earlier batches stay in the record.
    for (qsizetype bas = 0; bas < numaralar.size(); bas += _FATURA_DOKUM_PARTI) {
        const QStringList parti = numaralar.mid(bas, _FATURA_DOKUM_PARTI);
        // The folder is emptied before every batch, because the wait below takes whichever
        // workbook it finds and would accept the previous batch's file.
        klasoru_bosalt(indirme);
        const std::optional<QJsonValue> v = aen_icerde(s, QStringLiteral("aen_dokum_sec"), {QJsonValue(QJsonArray::fromStringList(parti))});
        const int secilen = v && v->isDouble() ? v->toInt() : -1;
        if (secilen <= 0) continue;
        _aen_cagir(s, QStringLiteral("gonder"), {QStringLiteral("excel")});
        // The time allowed grows with the ticked rows: for 10 of them `gib_530` gets 120 + 150 =
        // 270 seconds, other sources 40 + 60 = 100.
        const int sinir_sn = kod == QLatin1String("gib_530") ? 120 + 15 * secilen : 40 + 6 * secilen;
        const qint64 son = simdi_ms() + sure(sinir_sn * 1000);
        QString dosya, parti_hatasi;
        while (simdi_ms() < son) {
            uyu(sure(1500));
            if (const QString d = indirilen_dokum(indirme); !d.isEmpty()) {
                uyu(sure(800));
                dosya = d;
                break;
            }
            // Watching the board ends the wait as soon as Velon reports a failure, instead of
            // running to the limit.
            if (const std::optional<QJsonValue> p = aen_icerde(s, QStringLiteral("aen_pano")))
                if (const QString h = pano_hatasi(*p); !h.isEmpty()) {
                    parti_hatasi = h;
                    break;
                }
        }
        // Runs after success, error and time-out alike, since the next batch's scripts need
        // Velon's tab to be the current one.
        _fatura_indirme_kapat(s);
        if (dosya.isEmpty()) {
            hata = parti_hatasi.isEmpty() ? QStringLiteral("Velon fatura dökümünü zamanında vermedi (zaman aşımı).") : parti_hatasi;
            break;
        }
        try {
            for (const Json& r : fatura_dokum_oku(dosya)) rows.push_back(r);
        } catch (const std::exception& e) {
            hata = QStringLiteral("Excel okunamadı (%1)").arg(QString::fromUtf8(e.what()));
            break;
        }
        yapilan += parti.size();
        yaz(QStringLiteral("  … %1: fatura dökümü %2/%3").arg(kod).arg(yapilan).arg(numaralar.size()));
    }
    aen_icerde(s, QStringLiteral("aen_dokum_sec"), {QJsonValue()});
    return kayit(rows, hata);
}

Json fatura_dokum_oku(const QString& yol) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    // The exception carries the reader's sentence; _fatura_detay_indir catches it and turns it
    // into the record's error text.
    if (!kitap) throw std::runtime_error(kitap.hata().cumle().toStdString());
    auto sayfa = kitap->sayfa(0);
    if (!sayfa) throw std::runtime_error(sayfa.hata().cumle().toStdString());
    Json l = Json::array();
    if (sayfa->satir_sayisi() == 0) return l;
    QStringList basliklar;
    for (int c = 0; c < sayfa->sutun_sayisi(); ++c) {
        const altyapi::HucreDegeri& h = sayfa->hucre(0, c);
        // The first row names the keys. Blank headings stay in the list so that positions still
        // match the columns, and their cells are skipped later.
        basliklar << (h.metin_mi() ? h.metin() : h.yazi()).trimmed();
    }
    for (int r = 1; r < sayfa->satir_sayisi(); ++r) {
        Json o = Json::object();
        for (int c = 0; c < basliklar.size(); ++c) {
            const QString& b = basliklar.at(c);
            if (b.isEmpty()) continue;
            const altyapi::HucreDegeri& h = sayfa->hucre(r, c);
            // Empty cells leave their key out, so readers of a row must expect absent keys.
            if (h.bos_mu() || (h.metin_mi() && h.metin().isEmpty())) continue;
            if (h.tarih_mi()) {
                o[ss(b)] = ss(h.gun().toString(QStringLiteral("dd/MM/yyyy")));
            } else if (h.sayi_mi()) {
                const double d = h.sayi();
                // Below 9.0e15 a double still holds whole numbers exactly and fits into qint64, so
                // the conversion loses nothing; infinities and NaN are ruled out first.
                const bool tam = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
                // A heading may be broken over lines or written in small letters, so it is evened
                // out for the test alone; the key keeps its original form. Under a heading
                // starting with VKN, 1234567890.0 becomes the text "1234567890"; elsewhere 12.0
                // becomes the integer 12, and 12.5 stays a fraction.
                const QString ust = QString(b).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' ')).toUpper();
                if (tam && ust.startsWith(QLatin1String("VKN")))
                    o[ss(b)] = ss(QString::number(qint64(d)));
                else if (tam)
                    o[ss(b)] = qint64(d);
                else
                    o[ss(b)] = d;
            } else if (h.mantik_mi()) {
                o[ss(b)] = h.mantik();
            } else {
                o[ss(b)] = ss(h.metin());
            }
        }
        // A row without any filled cell under a heading is dropped.
        if (!o.empty()) l.push_back(o);
    }
    return l;
}

void _fatura_indirme_kapat(Surucu& s) {
    QStringList sekmeler;
    try {
        sekmeler = s.pencereler();
    } catch (...) {
    }
    for (const QString& sekme : sekmeler) {
        QString adres;
        try {
            s.pencereye_gec(sekme);
            adres = s.adres();
        } catch (...) {
            // A tab may vanish between listing and switching; it is passed over so the remaining
            // ones are still checked.
            continue;
        }
        if (adres.startsWith(QLatin1String("edge://downloads")) || adres.startsWith(QLatin1String("chrome://downloads"))) {
            try {
                // Closes the tab by its window handle, which serves as the target id here.
                s.cdp(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), sekme}});
            } catch (...) {
            }
        }
    }
    // The loop leaves the driver on the last tab visited, possibly a closed one, so switching back
    // is needed even when no downloads tab was found.
    try {
        _velon_penceresine_gec(s, 15);
    } catch (const Durdurma&) {
        throw;
    } catch (...) {
    }
}

} // namespace velon_robot
