/*
 * Lists approved declarations on a Velon screen through an attached browser, if asked after having
 * Velon fetch them from GİB, and can then have their documents downloaded. _beyanname_takip runs
 * the stages over one BeyannameKosusu, which carries the driver, rows, notes and stage names. Page
 * scripts go through _bt_ustte, which switches to the top document and restores the driver's
 * place. Smaller failures become notes, a doubtful screen or filter stops the run, and a lost
 * session returns an exit code. The result file doubles as a checkpoint that a later run in the
 * same folder builds on.
 */
#include "Velon_Gonder/beyanname.h"
#include "Altyapi/sistem_nedeni.h"

#include "Velon_Gonder/beyanname_indir.h"
#include "Velon_Gonder/musteri_tablosu.h"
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
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace velon_robot {

using altyapi::Json;

namespace {

const QString EKRAN = QStringLiteral("GİB Beyanname Takibi");
const QString EKRAN_ADRESI = QStringLiteral("gibBeyannameTakip.do");
const QString EBILDIRGE_ADRESI = QStringLiteral("eBildirgeTopluGonderimAction.do?ISLEM=1");
const QString ANA_SAYFA = QStringLiteral("musteriBilgileri.do");
// This text and the ones below are searched for in what the page shows, so they must match its
// wording letter for letter, including the Turkish characters.
const QString GETIR_BITTI = QStringLiteral("listeyi yenilemek");
// Also contained in PAKET_SORGULANDI, so counting it gives the finished steps of all kinds,
// packages included.
const QString SORGULANDI = QStringLiteral("sorgulandı");
const QString PAKET_SORGULANDI = QStringLiteral("Paket içindeki beyannameler sorgulandı");
const QString PAKET_SORGULANIYOR = QStringLiteral("Paket içindeki beyannameler sorgulanıyor");
const QString SONUC_YOK = QStringLiteral("bulunmamaktadır");
const QString EN_FAZLA = QStringLiteral("En fazla");

// Names ending in _MS hold milliseconds; those ending in _SN hold seconds and are multiplied by
// 1000 where they are used.
constexpr int ACILIS_MS = 2000;
constexpr int HAZIR_SN = 30;
constexpr int ILK_SATIR_SN = 20;
constexpr int HAZIR_YOKLAMA_MS = 600;
constexpr int FILTRE_TEKRAR = 6;
constexpr int FILTRE_ARALIK_MS = 800;
constexpr int LISTE_SN = 60;
constexpr int LISTE_YOKLAMA_MS = 500;
constexpr int LISTE_SONRASI_MS = 1000;
constexpr int ISYERI_SN = 30;
constexpr int ISYERI_YOKLAMA_MS = 800;
constexpr int PANO_YOKLAMA_MS = 2000;
constexpr int PENCERE_SN = 30;

// The driver's exceptions carry their text as a QString, so they are asked for it directly; other
// exceptions fall back to what(), read as UTF-8.
QString hata_yazisi(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ZamanAsimi*>(&e)) return z->mesaj();
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->mesaj();
    return QString::fromUtf8(e.what());
}

// Opens an address in the content frame through the menu frame's own `aktar`.
bool aktar(Surucu& s, const QString& adres) {
    // False covers both a script that declined and one that threw, so callers cannot tell the two
    // apart.
    try {
        return _bt_ustte(s, betik_metni(QStringLiteral("menu_aktar")), {adres}).toBool();
    } catch (...) {
        return false;
    }
}

std::optional<Json> json_dosyasi(const QString& yol, QString* hata) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        if (hata) *hata = f.errorString();
        return std::nullopt;
    }
    return altyapi::json_coz(f.readAll(), hata);
}

// For the diagnostic text only: a field that could not be read shows as None, which keeps it apart
// from an empty field shown as ''.
QString tirnakli(const QJsonValue& v) {
    if (!v.isString()) return QStringLiteral("None");
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

using Filtre = QList<QPair<QString, QString>>;

// One writing of the filter: the values read back and whether a row was marked.
struct FiltreOkumasi {
    QJsonObject degerler;
    bool eski = false;
    QString deger(const QString& ad) const {
        const QJsonValue v = degerler.value(ad);
        return v.isString() ? v.toString() : QString();
    }
    // Stricter than deger(): a field that was not read back does not match, even when the wanted
    // value is empty. With "ay" missing, deger gives "" but tuttu("ay", "") is false.
    bool tuttu(const QString& ad, const QString& istenen) const {
        return degerler.value(ad).isString() && degerler.value(ad).toString() == istenen;
    }
};

FiltreOkumasi filtre_yaz(Surucu& s, const Filtre& filtre) {
    QJsonArray a;
    for (const auto& [ad, deger] : filtre) a.append(QJsonArray{ad, deger});
    FiltreOkumasi o;
    // One argument, the list of pairs (a braced QJsonArray alone would be copied, not wrapped).
    const QJsonObject j = _bt_ustte_sessiz(s, _BT_FILTRE_JS(), QJsonArray{QJsonValue(a)}).toObject();
    // If the script failed, the object is empty: no field matches and eski is false, so the caller
    // retries and finally stops.
    o.degerler = j.value(QLatin1String("degerler")).toObject();
    o.eski = j.value(QLatin1String("eski")).toBool();
    return o;
}

// The list state `_bt_liste_bekle` reads.
struct ListeDurumu {
    bool eski = false;
    int satir = 0;
    QStringList mesajlar, pencereler;
};

// Waits until the table belongs to the new query. If a row was marked when the filter was written,
// the list is new once the mark is gone; if there was no row to mark, it is new once a row
// appears. A "no results" text in a message or window ends the wait in both cases.
ListeDurumu _bt_liste_bekle(Surucu& s, bool eski_vardi, double sure_sn = LISTE_SN) {
    ListeDurumu son;
    const qint64 bitis = simdi_ms() + sure(int(sure_sn * 1000));
    for (;;) {
        try {
            const QJsonObject j = _bt_ustte(s, _BT_LISTE_DURUM_JS()).toObject();
            // An empty answer or an exception leaves the last good state in place and the polling
            // goes on.
            if (!j.isEmpty()) {
                ListeDurumu d;
                d.eski = j.value(QLatin1String("eski")).toBool();
                d.satir = j.value(QLatin1String("satir")).toInt();
                for (const QJsonValue& v : j.value(QLatin1String("mesajlar")).toArray()) d.mesajlar << v.toString();
                for (const QJsonValue& v : j.value(QLatin1String("pencereler")).toArray()) d.pencereler << v.toString();
                son = d;
                const bool sonuc_yok = (d.mesajlar + d.pencereler).join(QLatin1Char('\n')).contains(SONUC_YOK);
                if ((eski_vardi && !d.eski) || (!eski_vardi && d.satir > 0) || sonuc_yok) break;
            }
        } catch (...) {
        }
        // Running out of time is not an error here: the last state read is returned and the caller
        // goes on with it.
        if (simdi_ms() >= bitis) break;
        uyu(sure(LISTE_YOKLAMA_MS));
    }
    // One more pause follows in every case, before the caller reads the rows.
    uyu(sure(LISTE_SONRASI_MS));
    return son;
}

struct Listeleme {
    QList<Json> satirlar;
    bool sinir = false;
};

// The last two non-empty lines of a board part, joined and cut.
QString son_satirlar(const QString& parca) {
    // Gives the short reason for a failed fetch: "a", an empty line, "b" and "c" become "b | c".
    // The result is cut at 200 characters, and a part without text yields a fixed sentence
    // instead.
    QStringList l;
    for (const QString& s : parca.split(QLatin1Char('\n')))
        if (!s.trimmed().isEmpty()) l << s.trimmed();
    if (l.isEmpty()) return QStringLiteral("Velon cevap vermedi");
    return l.mid(std::max<qsizetype>(0, l.size() - 2)).join(QStringLiteral(" | ")).left(200);
}

// Waits for the end text in the part of the board written after the call.
QPair<bool, QString> _bt_pano_bekle(Surucu& s, const QString& once, const QString& son_metin, double sure_sn,
                                    const std::function<void(int, int)>& adim) {
    // Two limits run side by side: bitis bounds the whole wait, while son_degisim restarts
    // whenever the board changes and so bounds only the silence.
    const qint64 bas = simdi_ms();
    const qint64 bitis = bas + sure(int(sure_sn * 1000));
    qint64 son_degisim = bas;
    QString son_pano = once;
    QString yeni;
    for (;;) {
        // Starting from the previous text means that a failed read counts as silence, not as a
        // change.
        QString pano = son_pano;
        try {
            pano = _bt_ustte(s, _BT_PANO_TAM_JS()).toString();
        } catch (...) {
        }
        // Normally the board only grows, and the part behind the old text is new: "AB" followed by
        // "ABCD" gives "CD". If it no longer starts with the old text, it was cleared or
        // rewritten, and the whole of it counts as new.
        yeni = pano.startsWith(once) ? pano.mid(once.size()) : pano;
        const qint64 simdi = simdi_ms();
        if (pano != son_pano) {
            son_pano = pano;
            son_degisim = simdi;
            if (yeni.contains(SORGULANDI)) {
                yaz(QStringLiteral("  … GİB sorgusu sürüyor (%1 adım tamamlandı)").arg(yeni.count(SORGULANDI)));
                // The total is the number of packages whose query has begun so far, so it can grow
                // while the job runs. It is held at 1 or more to keep the progress from having a
                // total of zero.
                if (adim) adim(int(yeni.count(PAKET_SORGULANDI)), std::max<int>(1, int(yeni.count(PAKET_SORGULANIYOR))));
            }
        }
        // Tested before the limits, so an end text that arrives in the last reading still counts
        // as success.
        if (yeni.contains(son_metin)) return {true, yeni};
        if (simdi - son_degisim > adli_sinir("BT_SESSIZ", _BT_SESSIZ_SN * 1000) || simdi >= bitis) return {false, yeni};
        uyu(sure(PANO_YOKLAMA_MS));
    }
}

// Works in two steps: a script sets up the date window and reports what it holds, and only if that
// matches is the query started. False means that a note was added; the caller goes on to list
// whatever Velon already has.
bool _bt_gibden_getir(Surucu& s, const QString& bas, const QString& bit, QStringList& notlar,
                      const std::function<void(int, int)>& adim) {
    QJsonObject o;
    QString hata;
    QString cevap;
    try {
        const QJsonValue v = _bt_ustte(s, _BT_GETIR_KUR_JS(), {bas, bit});
        o = v.toObject();
        cevap = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        if (!v.isObject()) hata = QStringLiteral("pencere alanları okunamadı");
    } catch (const std::exception& e) {
        hata = hata_yazisi(e);
        cevap = hata;
    }
    // An error that the script reports itself is used when the call as such went through.
    if (hata.isEmpty() && o.contains(QLatin1String("hata"))) hata = o.value(QLatin1String("hata")).toString();
    // The dates are compared with what the fields show after the setup, so that a query for
    // another range is not started.
    const bool tuttu = o.value(QLatin1String("islev")).toBool() && o.value(QLatin1String("tarihBas")).toString() == bas &&
                       o.value(QLatin1String("tarihBit")).toString() == bit;
    if (!hata.isEmpty() || !tuttu) {
        notlar << QStringLiteral("GİB'den Getir başlatılamadı (%1)").arg(hata.isEmpty() ? QStringLiteral("pencere alanları okunamadı") : hata);
        yaz(QStringLiteral("  [!] GİB'den Getir başlatılamadı: %1").arg(cevap));
        return false;
    }
    yaz(QStringLiteral("  … Velon: beyannameler GİB'den getiriliyor (%1 – %2)").arg(bas, bit));
    // The board as it was before the start. Without it, the end text of an earlier fetch would be
    // taken for the end of this one.
    const QString once = o.value(QLatin1String("pano")).toString();
    if (!_bt_cagir(s, QStringLiteral("beyannameSorgula"))) {
        notlar << QStringLiteral("GİB'den Getir başlatılamadı (%1)").arg(QStringLiteral("pencere alanları okunamadı"));
        yaz(QStringLiteral("  [!] GİB'den Getir başlatılamadı: %1").arg(cevap));
        return false;
    }
    const auto [tamam, yeni] = _bt_pano_bekle(s, once, GETIR_BITTI, _BT_GETIR_SN, adim);
    if (tamam) {
        yaz(QStringLiteral("  [OK] GİB'den Getir tamamlandı"));
        return true;
    }
    const QString neden = son_satirlar(yeni);
    notlar << QStringLiteral("GİB'den Getir tamamlanmadı: %1").arg(neden);
    yaz(QStringLiteral("  [!] GİB'den Getir tamamlanmadı: %1").arg(neden));
    return false;
}

altyapi::Json _bt_sgk_isyerleri(Surucu& s, double sure_sn = ISYERI_SN) {
    // Leaves the content frame on the E-Bildirge screen, which is why this has to happen before
    // the declaration screen is opened.
    if (!aktar(s, EBILDIRGE_ADRESI)) throw std::runtime_error("E-Bildirge ekranı gelmedi");
    yaz(QStringLiteral("  … SGK işyeri listesi okunuyor (E-Bildirge ekranı)"));
    const qint64 bitis = simdi_ms() + sure(int(sure_sn * 1000));
    for (;;) {
        const QJsonValue v = _bt_ustte_sessiz(s, _BT_ISYERI_JS());
        QStringList adlar;
        for (const QJsonValue& a : v.toArray())
            if (!a.toString().trimmed().isEmpty()) adlar << a.toString().trimmed();
        // One non-empty name is enough to take the list. An empty list is polled again until the
        // limit and then treated like a screen that did not come, by throwing.
        if (!adlar.isEmpty()) return bt_isyeri_ayir(adlar);
        if (simdi_ms() >= bitis) break;
        uyu(sure(ISYERI_YOKLAMA_MS));
    }
    throw std::runtime_error("E-Bildirge ekranı gelmedi");
}

// One listing of the filter (`_listele`).
Listeleme _listele(BeyannameKosusu& k, const BtAlanlar& a, const QString& ay, const QString& yil, const QString& kod,
                   const QString& kimlik) {
    Surucu& s = k.surucu();
    // Fields that are not wanted are still written, as empty text, so each listing sets the
    // complete filter and does not depend on what an earlier one left behind.
    const Filtre filtre{{QStringLiteral("yuklemeZamaniBas"), a.tarih_ilk},
                        {QStringLiteral("yuklemeZamaniBit"), a.tarih_son},
                        {QStringLiteral("beyannameDurum"), BT_DURUM_ONAYLI},
                        {QStringLiteral("beyannameKodu"), kod},
                        {QStringLiteral("paketDurum"), QString()},
                        {QStringLiteral("onaylanabilir"), QString()},
                        {QStringLiteral("tcknVkn"), kimlik},
                        {QStringLiteral("ay"), ay},
                        {QStringLiteral("yil"), yil}};
    FiltreOkumasi o = filtre_yaz(s, filtre);
    const auto tutmadi = [&] { return (!yil.isEmpty() && !o.tuttu(QStringLiteral("yil"), yil)) || (!ay.isEmpty() && !o.tuttu(QStringLiteral("ay"), ay)); };
    // Year and month are the fields worth repeating for: up to six more writings, 800 ms apart,
    // for as long as a wanted one does not read back. Each repetition writes the full filter and
    // renews the old-row mark.
    for (int i = 0; i < FILTRE_TEKRAR && tutmadi(); ++i) {
        uyu(FILTRE_ARALIK_MS);
        o = filtre_yaz(s, filtre);
    }
    bool dogru = o.tuttu(QStringLiteral("beyannameDurum"), BT_DURUM_ONAYLI);
    const QList<QPair<QString, QString>> denetim{{QStringLiteral("yuklemeZamaniBas"), a.tarih_ilk}, {QStringLiteral("ay"), ay},
                                                {QStringLiteral("yil"), yil}, {QStringLiteral("beyannameKodu"), kod},
                                                {QStringLiteral("tcknVkn"), kimlik}};
    // Wanted values that are empty are not checked, since they do not narrow the list. The status
    // must match in any case.
    for (const auto& [ad, deger] : denetim)
        if (!deger.isEmpty() && !o.tuttu(ad, deger)) dogru = false;
    // Stopping is better than listing here: with a wrong filter the rows would look perfectly
    // normal. The screen is dumped first, because durdur ends the run.
    if (!dogru) {
        QStringList okunan;
        for (const auto& f : filtre) okunan << f.first + QLatin1Char('=') + tirnakli(o.degerler.value(f.first));
        k.dokum(QStringLiteral("beyanname_suzgeci"));
        durdur(QStringLiteral("DURDU: beyanname süzgeci kurulamadı (okunan: %1) — liste alınmadı.").arg(okunan.join(QStringLiteral(", "))));
    }
    // Text for the progress line only: month 3 with year 2024 gives "dönem 3/2024", a year alone
    // gives "yıl 2024".
    QString kapsam;
    if (!ay.isEmpty()) kapsam = QStringLiteral(" · dönem %1/%2").arg(ay, yil.isEmpty() ? QStringLiteral("?") : yil);
    else if (!yil.isEmpty()) kapsam = QStringLiteral(" · yıl %1").arg(yil);
    if (!kod.isEmpty()) kapsam += QStringLiteral(" · ") + kod;
    const QString soru = QStringLiteral("?");
    yaz(QStringLiteral("  … beyannameler listeleniyor (%1 – %2%3, %4)")
            .arg(a.tarih_ilk.isEmpty() ? soru : a.tarih_ilk, a.tarih_son.isEmpty() ? soru : a.tarih_son, kapsam,
                 QStringLiteral("yalnız onaylanmış")));
    if (!_bt_cagir(s, QStringLiteral("beyannameListele"))) {
        k.dokum(QStringLiteral("beyanname_listele_yok"));
        durdur(QStringLiteral("DURDU: %1 ekranında liste işlevi bulunamadı — Velon ekranı değişmiş olabilir. (Ekran dökümü: %2)")
                   .arg(EKRAN, k.kayit));
    }
    // Takes the mark from the last writing of the filter, because only that one describes the
    // table as it stood before the list call.
    const ListeDurumu d = _bt_liste_bekle(s, o.eski);
    QStringList metinler;
    // Uses the throwing variant on purpose of the result: a failed read must not pass for an empty
    // list.
    for (const QJsonValue& v : _bt_ustte(s, _BT_SATIRLAR_JS()).toArray()) metinler << v.toString();
    Listeleme l;
    l.satirlar = bt_satirlari_coz(metinler);
    // Judged by the number of raw texts, before unreadable ones are dropped, or by Velon's own
    // message. Counting the decoded rows could miss a list that was cut off.
    l.sinir = metinler.size() >= _BT_LISTE_SINIRI || d.mesajlar.join(QLatin1Char('\n')).contains(EN_FAZLA);
    return l;
}

} // namespace

QString _BT_HAZIR_JS() { return betik_metni(QStringLiteral("bt_hazir")); }
QString _BT_FILTRE_JS() { return betik_metni(QStringLiteral("bt_filtre")); }
QString _BT_LISTE_DURUM_JS() { return betik_metni(QStringLiteral("bt_liste_durum")); }
QString _BT_SATIRLAR_JS() { return betik_metni(QStringLiteral("bt_satirlar")); }
QString _BT_ISYERI_JS() { return betik_metni(QStringLiteral("bt_isyeri")); }
QString _BT_GETIR_KUR_JS() { return betik_metni(QStringLiteral("bt_getir_kur")); }
QString _BT_PANO_TAM_JS() { return betik_metni(QStringLiteral("bt_pano_tam")); }
QString _BT_CAGIR_JS() { return betik_metni(QStringLiteral("bt_cagir")); }

// The driver is put back on both ways out, so that code after a failed script does not go on in
// the wrong document. The exception itself still reaches the caller.
QJsonValue _bt_ustte(Surucu& s, const QString& betik, const QJsonArray& argumanlar) {
    try {
        s.ust_belgeye();
        const QJsonValue v = s.betik(betik, argumanlar);
        _ust_belgeye_don(s);
        return v;
    } catch (...) {
        _ust_belgeye_don(s);
        throw;
    }
}

QJsonValue _bt_ustte_sessiz(Surucu& s, const QString& betik, const QJsonArray& argumanlar) {
    try {
        return _bt_ustte(s, betik, argumanlar);
    } catch (...) {
        // The empty value turns into an empty object or array when converted, so callers simply
        // read "nothing there yet".
        return {};
    }
}

bool _bt_cagir(Surucu& s, const QString& islev) {
    try {
        return _bt_ustte(s, _BT_CAGIR_JS(), {islev}).toBool();
    } catch (...) {
        return false;
    }
}

// Lets an identifier be compared whether it arrives as text or as a number: 123 and "123" both
// give "123". Other kinds, such as null, true or a fraction, give empty text.
QString bt_metin(const Json& j) {
    if (j.is_string()) return altyapi::qs(j.get<std::string>());
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number_unsigned()) return QString::number(j.get<unsigned long long>());
    return {};
}

BtAlanlar bt_alanlari(const EkAlanlar& ek) {
    BtAlanlar a;
    // Maps field names to members of the local result, so one loop fills them. Unknown names yield
    // a null pointer and are ignored; if a name comes twice, the later value stays.
    const QHash<QString, QString*> alanlar{{QStringLiteral("TARIH_ILK"), &a.tarih_ilk},   {QStringLiteral("TARIH_SON"), &a.tarih_son},
                                           {QStringLiteral("YIL"), &a.yil},               {QStringLiteral("DONEM_AY"), &a.ay},
                                           {QStringLiteral("DONEM_YIL"), &a.donem_yil},   {QStringLiteral("GIBDEN_GETIR"), &a.getir},
                                           {QStringLiteral("INDIR"), &a.indir},           {QStringLiteral("ATLA"), &a.atla},
                                           {QStringLiteral("INDIR_LISTE"), &a.indir_liste}, {QStringLiteral("HEDEFLER"), &a.hedefler}};
    for (const auto& [ad, deger] : ek)
        if (QString* p = alanlar.value(ad)) *p = deger.trimmed();
    // Must follow the loop, since it normalises the month that was just stored; the filter and the
    // fetch condition both use this form.
    a.ay = bt_ay_metni(a.ay);
    return a;
}

// Strips leading zeros: "03" becomes "3" and "10" stays. "00" becomes empty, which the rest of the
// code reads as no month chosen.
QString bt_ay_metni(const QString& ay) {
    const QString t = ay.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char('0')) ++i;
    return t.mid(i);
}

// A fetch needs a month, because the date range is derived from it. It is left out when a targets
// file is given or when the previous checkpoint already holds rows.
bool bt_getir_calisir(const BtAlanlar& a, bool onceki_satir_var) {
    return a.getir == QLatin1String("1") && !a.ay.isEmpty() && a.hedefler.isEmpty() && !onceki_satir_var;
}

// The order here is the order of the run, and the position of a stage in this list becomes its
// number in the progress messages.
QStringList bt_asamalar(bool musteri, bool getir, bool indir) {
    QStringList l;
    if (musteri) l << BT_ASAMA_MUSTERI;
    if (getir) l << BT_ASAMA_GETIR;
    l << BT_ASAMA_LISTE;
    if (indir) l << BT_ASAMA_INDIR;
    return l;
}

// The range is the whole month after the period: 12/2024 gives 01/01/2025 to 31/01/2025, and
// 1/2024 gives 01/02/2024 to 29/02/2024. A month outside 1 to 12 makes the date invalid and yields
// two empty texts.
QPair<QString, QString> bt_getir_araligi(int ay, int yil) {
    const QDate bas = QDate(yil, ay, 1).addMonths(1);
    if (!bas.isValid()) return {};
    const QString bicim = QStringLiteral("dd/MM/yyyy");
    return {bas.toString(bicim), bas.addDays(bas.daysInMonth() - 1).toString(bicim)};
}

// Month 0 stands for the whole year and gives twelve pairs; any other month gives just itself.
QList<QPair<int, int>> _bt_ay_araligi(int ay, int yil) {
    if (ay != 0) return {{ay, yil}};
    QList<QPair<int, int>> l;
    for (int m = 1; m <= 12; ++m) l.append({m, yil});
    return l;
}

Json bt_isyeri_ayir(const QStringList& adlar) {
    Json l = Json::array();
    const QString ayrac = QStringLiteral(" - ");
    for (const QString& ad : adlar) {
        // Splits at the first separator only, so "ABC - Merkez - 2" becomes company "ABC" and
        // workplace "Merkez - 2". A name without a separator is a company with an empty workplace.
        const qsizetype i = ad.indexOf(ayrac);
        const QString sirket = i < 0 ? ad.trimmed() : ad.left(i).trimmed();
        const QString isyeri = i < 0 ? QString() : ad.mid(i + ayrac.size()).trimmed();
        l.push_back({{"sirket", altyapi::ss(sirket)}, {"isyeri", altyapi::ss(isyeri)}});
    }
    return l;
}

// Empty text means that the row has no usable identity; the callers treat such rows separately
// instead of matching them with one another.
QString bt_kimlik(const Json& satir) {
    if (!satir.is_object() || !satir.contains("beyanOid")) return {};
    return bt_metin(satir["beyanOid"]);
}

// Merges by identity and keeps the order: rows 1, 2 joined with a newer 2 and a 3 give 1, newer 2,
// 3. Rows without an identity are appended each time, because nothing shows whether they are
// repeats.
void bt_satir_birlestir(QList<Json>& hedef, const QList<Json>& yeni) {
    QHash<QString, qsizetype> yer;
    for (qsizetype i = 0; i < hedef.size(); ++i) {
        const QString id = bt_kimlik(hedef.at(i));
        if (!id.isEmpty() && !yer.contains(id)) yer.insert(id, i);
    }
    for (const Json& r : yeni) {
        const QString id = bt_kimlik(r);
        if (!id.isEmpty() && yer.contains(id)) {
            hedef[yer.value(id)] = r;
            continue;
        }
        // The size before appending is the index the row is about to get, so this line has to come
        // before the append.
        if (!id.isEmpty()) yer.insert(id, hedef.size());
        hedef.append(r);
    }
}

// Texts that do not decode to a JSON object are dropped, so the result can be shorter than the
// input.
QList<Json> bt_satirlari_coz(const QStringList& metinler) {
    QList<Json> l;
    for (const QString& m : metinler) {
        std::optional<Json> j = altyapi::json_coz(m.toUtf8(), static_cast<QString*>(nullptr));
        if (j && j->is_object()) l.append(std::move(*j));
    }
    return l;
}

Json BeyannameKosusu::json(bool kismi) const {
    Json j = Json::object();
    j["sorgu"] = sorgu;
    j["yil"] = altyapi::ss(yil);
    j["musteriler"] = musteriler;
    j["satirlar"] = Json::array();
    for (const Json& r : satirlar) j["satirlar"].push_back(r);
    j["indirilen"] = indirilen;
    j["notlar"] = Json::array();
    for (const QString& n : notlar) j["notlar"].push_back(altyapi::ss(n));
    // Written only if the workplaces were read, so that an absent key can be told apart from an
    // empty list. In the same way "kismi" appears only in a partial result.
    if (sgk_isyerleri) j["sgk_isyerleri"] = *sgk_isyerleri;
    if (kismi) j["kismi"] = true;
    return j;
}

QString BeyannameKosusu::kaydet(bool kismi) const { return kontrol_noktasi_yaz(hedef, BT_SONUC_DOSYASI, json(kismi)); }

void BeyannameKosusu::_asama(const QString& asama, int i, int n, const QString& metin) const {
    // A stage that is not part of this run is skipped silently, so callers need not check first.
    // Stage numbers start at 1.
    const qsizetype k = asamalar.indexOf(asama);
    if (k < 0) return;
    ilerleme_yaz(int(k) + 1, asamalar, i, n, metin);
}

void BeyannameKosusu::dokum(const QString& ad) {
    _dizin_ac(kayit);
    // Checks both the outer pointer and the driver behind it, since a run may have lost its driver
    // by the time it wants a dump.
    if (s && *s) _dokum_al(**s, kayit, ad);
}

namespace {

// Whether the previous checkpoint holds a list under `ad` with something in it.
bool bt_dolu_liste(const Json& onceki, const char* ad) { return onceki.contains(ad) && onceki.at(ad).is_array() && !onceki.at(ad).empty(); }

// The previous checkpoint of the output folder; an empty object when there is none.
Json bt_onceki_sonuc(const QString& hedef) {
    // A missing file, a broken one and one whose root is not an object all count as no checkpoint,
    // so the run starts from scratch instead of failing.
    Json onceki = json_dosyasi(QDir(hedef).filePath(BT_SONUC_DOSYASI), nullptr).value_or(Json::object());
    if (!onceki.is_object()) onceki = Json::object();
    return onceki;
}

// 4. Customers and SGK workplaces: those of the previous checkpoint, else read afresh. A
// session that went back ends the run with its exit code.
std::optional<int> bt_musteriler(BeyannameKosusu& k, const BtAlanlar& a, const Json& onceki) {
    // A reference to the owning pointer and not to the driver, because _oturumu_tazele below is
    // handed the owner itself.
    std::unique_ptr<Surucu>& s = *k.s;
    bool taze = false;
    // Customers found in the checkpoint are taken over as they are. The workplaces then come from
    // the same checkpoint or stay unset; they are not read again, because taze remains false.
    if (bt_dolu_liste(onceki, "musteriler")) {
        k.musteriler = onceki.at("musteriler");
        if (onceki.contains("sgk_isyerleri") && onceki.at("sgk_isyerleri").is_array()) k.sgk_isyerleri = onceki.at("sgk_isyerleri");
    } else {
        const QString metin_ = QStringLiteral("%1 yılı müşteri listesi okunuyor").arg(a.yil);
        k._asama(BT_ASAMA_MUSTERI, 0, 0, metin_);
        velon_robot::yaz(QStringLiteral("  … ") + metin_);
        const QString yol = QDir(k.hedef).filePath(BT_MUSTERI_DOSYASI);
        // A code other than 0 ends the whole run. A table that was written but cannot be read back
        // only adds a note, and the run goes on without customers.
        const int kod = musteri_tablosu(yol, a.yil, {});
        if (kod != 0) return kod;
        QString hata;
        const std::optional<Json> j = json_dosyasi(yol, &hata);
        if (j && j->is_object() && j->contains("kayitlar") && (*j)["kayitlar"].is_array())
            k.musteriler = (*j)["kayitlar"];
        else
            k.not_ekle(QStringLiteral("müşteri listesi okunamadı: %1").arg(hata.isEmpty() ? QStringLiteral("kayitlar yok") : hata));
        taze = true;
    }
    // Needed on both paths: the scripts that follow must run in the Velon window, whichever window
    // the driver was left in.
    try {
        _velon_penceresine_gec(*s, PENCERE_SN);
    } catch (const ZamanAsimi&) {
        return _oturumu_tazele(s, QStringLiteral("Velon penceresi bulunamadı"));
    }
    if (taze) {
        try {
            const Json l = _bt_sgk_isyerleri(*s);
            k.sgk_isyerleri = l;
            // A failure further up in this block costs only the workplaces; the declarations are
            // still listed, with a note about the gap.
            velon_robot::yaz(QStringLiteral("  [OK] %1 SGK işyeri okundu").arg(l.size()));
        } catch (const std::exception& e) {
            k.not_ekle(QStringLiteral("SGK işyeri listesi okunamadı: %1").arg(hata_yazisi(e)));
        }
    }
    return std::nullopt;
}

// 5. The screen, with its filter, its table and its first rows. A session that fell on the way
// ends the run with its exit code.
std::optional<int> bt_ekrani_ac(BeyannameKosusu& k) {
    std::unique_ptr<Surucu>& s = *k.s;
    if (!aktar(*s, EKRAN_ADRESI)) durdur(QStringLiteral("DURDU: %1 ekranı açılamadı (menü çerçevesi okunamadı).").arg(EKRAN));
    velon_robot::yaz(QStringLiteral("  … '%1' açılıyor").arg(EKRAN));
    uyu(sure(ACILIS_MS));
    bool hazir = false;
    const qint64 bitis = simdi_ms() + adli_sinir("BT_EKRAN", HAZIR_SN * 1000);
    for (;;) {
        const QJsonObject o = _bt_ustte_sessiz(*s, _BT_HAZIR_JS()).toObject();
        // Filter, table and the month field's own flag must all be there. Writing the filter
        // before that could leave values that do not hold.
        hazir = o.value(QLatin1String("filtre")).toBool() && o.value(QLatin1String("tablo")).toBool() &&
                o.value(QLatin1String("ay_hepsi")).toBool();
        if (hazir || simdi_ms() >= bitis) break;
        uyu(sure(HAZIR_YOKLAMA_MS));
    }
    if (!hazir) {
        k.dokum(QStringLiteral("beyanname_ekrani_yok"));
        // Starts as true, so that checks which throw count as a lost session. Only if they run
        // through and find the session intact is the screen itself blamed.
        bool dustu = true;
        try {
            dustu = !_velon_arayuzu_hazir(*s) || _oturum_dustu_mu(*s) || _icerik_dustu_mu(*s);
        } catch (...) {
        }
        if (dustu) return _oturumu_tazele(s, QStringLiteral("%1 açılırken Velon oturumu düştü").arg(EKRAN));
        durdur(QStringLiteral("DURDU: %1 ekranı gelmedi — Velon ekranı değişmiş olabilir. (Ekran dökümü: %2)").arg(EKRAN, k.kayit));
    }
    // Gives the first rows time to arrive, so that the filter script can find an old row to mark.
    // A table that stays empty is no error; the run goes on after the limit.
    const qint64 satir_bitis = simdi_ms() + sure(ILK_SATIR_SN * 1000);
    while (_bt_ustte_sessiz(*s, _BT_HAZIR_JS()).toObject().value(QLatin1String("satir")).toInt() <= 0 && simdi_ms() < satir_bitis)
        uyu(sure(HAZIR_YOKLAMA_MS));
    _duraksa();
    return std::nullopt;
}

// 6. The fetch from the revenue administration.
void bt_gibden_getir(BeyannameKosusu& k, const BtAlanlar& a) {
    // A month without a year is taken to lie in the current year.
    const int yil = a.donem_yil.isEmpty() ? QDate::currentDate().year() : a.donem_yil.toInt();
    const auto [bas, bit] = bt_getir_araligi(a.ay.toInt(), yil);
    k._asama(BT_ASAMA_GETIR, 0, 0, QStringLiteral("GİB'den getiriliyor (%1 – %2)").arg(bas, bit));
    // The result is not used: a failed fetch has already left its note in k.notlar, and the
    // listing follows in any case.
    _bt_gibden_getir(k.surucu(), bas, bit, k.notlar, [&](int tamam, int toplam) {
        k._asama(BT_ASAMA_GETIR, tamam, toplam, QStringLiteral("GİB'den getiriliyor — %1 paket sorgulandı").arg(tamam));
    });
    _duraksa();
}

// 7. The listing of a targets file: every query for every tax id, the rows merged.
QList<Json> bt_hedeflerle_listele(BeyannameKosusu& k, const BtAlanlar& a) {
    QList<Json> satirlar;
    QString hata;
    const std::optional<Json> h = json_dosyasi(a.hedefler, &hata);
    if (!h || !h->is_object()) {
        // Text that is valid JSON but not an object leaves no decoding error behind, so a reason
        // is supplied here.
        if (h) hata = QStringLiteral("bir JSON nesnesi değil");
        durdur(QStringLiteral("DURDU: HEDEFLER dosyası okunamadı: %1").arg(hata));
    }
    // A named empty array, because the two references below may bind to it and must stay valid
    // through the loops. Presence is tested before indexing, since a const object must not be
    // indexed with a missing key.
    const Json bos = Json::array();
    const Json& sorgular = h->contains("sorgular") && (*h)["sorgular"].is_array() ? (*h)["sorgular"] : bos;
    const Json& kimlikler = h->contains("kimlikler") && (*h)["kimlikler"].is_array() ? (*h)["kimlikler"] : bos;
    // Two queries with three tax ids make six listings. A declaration that several of them bring
    // is kept once, in its latest version.
    for (const Json& q : sorgular)
        for (const Json& kimlik : kimlikler) {
            const QString yil = q.is_object() && q.contains("yil") ? bt_metin(q["yil"]).trimmed() : QString();
            const QString kod = q.is_object() && q.contains("kod") ? bt_metin(q["kod"]).trimmed() : QString();
            bt_satir_birlestir(satirlar, _listele(k, a, {}, yil, kod, bt_metin(kimlik).trimmed()).satirlar);
            _duraksa(0.3, 0.8);
        }
    return satirlar;
}

// 8. The row limit of a year listing: the year again month by month, with the rows of the
// first listing that no month brought.
QList<Json> bt_ay_ay_listele(BeyannameKosusu& k, const BtAlanlar& a, const Listeleme& ilk) {
    // Without a period year, the last four characters of the end date serve: "31/12/2024" gives
    // "2024".
    const QString yil = !a.donem_yil.isEmpty() ? a.donem_yil : a.tarih_son.right(4);
    velon_robot::yaz(QStringLiteral("  [!] Velon %1 satır sınırına çarptı — %2 ay ay alınıyor")
                         .arg(QString::number(_BT_LISTE_SINIRI), yil.isEmpty() ? QStringLiteral("yıl") : yil));
    k.not_ekle(QStringLiteral("liste %1 sınırına çarptı, ay ay alındı").arg(_BT_LISTE_SINIRI));
    QList<Json> aylar;
    // Only the month numbers are used; the year part of the pairs is a dummy 0 and the real year
    // is passed below.
    for (const auto& [ay, _] : _bt_ay_araligi(0, 0)) {
        const Listeleme l = _listele(k, a, QString::number(ay), yil, {}, {});
        // There is no finer split than a month, so a month that also hits the limit is kept as it
        // came and named in the notes.
        if (l.sinir)
            k.not_ekle(QStringLiteral("%1/%2 ayı da %3 sınırına çarptı — eksik olabilir")
                           .arg(QString::number(ay), yil, QString::number(_BT_LISTE_SINIRI)));
        bt_satir_birlestir(aylar, l.satirlar);
        _duraksa();
    }
    QSet<QString> var;
    for (const Json& r : aylar) var.insert(bt_kimlik(r));
    for (const Json& r : ilk.satirlar) {
        const QString id = bt_kimlik(r);
        // Rows of the first listing without an identity are left out, since nothing shows whether
        // a month already brought them. Inserting the id also keeps repeats within the first
        // listing from being added twice.
        if (!id.isEmpty() && !var.contains(id)) {
            var.insert(id);
            aylar.append(r);
        }
    }
    return aylar;
}

// 7. The listing.
QList<Json> bt_listele(BeyannameKosusu& k, const BtAlanlar& a) {
    k._asama(BT_ASAMA_LISTE, 0, 0, QStringLiteral("Onaylı beyannameler listeleniyor"));
    // A targets file takes precedence over the period fields; those are not passed on to its
    // queries.
    if (!a.hedefler.isEmpty()) return bt_hedeflerle_listele(k, a);
    const Listeleme ilk = _listele(k, a, a.ay, a.donem_yil, {}, {});
    // Splitting helps only when no month was chosen. For a single month the rows are returned as
    // they are, even at the limit.
    if (ilk.sinir && a.ay.isEmpty()) return bt_ay_ay_listele(k, a, ilk);
    return ilk.satirlar;
}

// 11. Home page, the final result, the summary.
OzelSonuc bt_bitir(BeyannameKosusu& k, const BtAlanlar& a) {
    std::unique_ptr<Surucu>& s = *k.s;
    // Going back to the home page is a courtesy to the next job; its success is not checked, so it
    // cannot endanger the result.
    if (s) aktar(*s, ANA_SAYFA);
    OzelSonuc r;
    // Written to the same file as the checkpoint, now without the partial mark.
    r.yol = k.kaydet(false);
    r.ozet = QStringLiteral("%1 onaylı beyanname").arg(k.satirlar.size());
    if (!k.musteriler.empty()) r.ozet += QStringLiteral(" · %1 müşteri").arg(k.musteriler.size());
    if (!a.indir.isEmpty()) {
        int indi = 0, inmedi = 0;
        // The conditional picks the counter to raise: an entry with a missing or empty "zip"
        // counts as not downloaded.
        for (const Json& e : k.indirilen) (bt_metin(e.value("zip", Json())).isEmpty() ? inmedi : indi)++;
        r.ozet += QStringLiteral(" · %1 dosya seti indi").arg(indi);
        if (inmedi > 0) r.ozet += QStringLiteral(" · %1 inmedi").arg(inmedi);
    }
    return r;
}

} // namespace

OzelSonuc _beyanname_takip(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini, const EkAlanlar& ek) {
    // 1. Fields, the folder, the previous checkpoint.
    const BtAlanlar a = bt_alanlari(ek);
    if (hedef.trimmed().isEmpty()) durdur(QStringLiteral("DURDU: beyanname takibi için çıktı klasörü (--hedef) verilmedi."));
    BeyannameKosusu k;
    k.s = &s;
    k.hedef = QFileInfo(hedef.trimmed()).absoluteFilePath();
    k.kayit = kayit_dizini;
    if (!altyapi::klasor_olustur(k.hedef).isEmpty()) durdur(QStringLiteral("DURDU: çıktı klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(k.hedef)));
    // Has to be read before the first save, which overwrites this very file.
    const Json onceki = bt_onceki_sonuc(k.hedef);

    // 2. The stages.
    const bool getir = bt_getir_calisir(a, bt_dolu_liste(onceki, "satirlar"));
    // The stage list must be final before it is announced, because later progress messages refer
    // to positions in it.
    k.asamalar = bt_asamalar(!a.yil.isEmpty(), getir, !a.indir.isEmpty());
    asamalar_yaz(k.asamalar);

    // 3. The result.
    k.sorgu = {{"ilk", altyapi::ss(a.tarih_ilk)}, {"son", altyapi::ss(a.tarih_son)}, {"durum", altyapi::ss(BT_DURUM_ONAYLI)},
               {"ay", altyapi::ss(a.ay)}, {"yil", altyapi::ss(a.donem_yil)}};
    k.yil = a.yil;

    // Comes before the screen is opened, since reading the workplaces takes the content frame to
    // another page. A returned code ends the run without touching the previous checkpoint.
    if (!a.yil.isEmpty())
        if (const std::optional<int> kod = bt_musteriler(k, a, onceki)) return {*kod, {}, {}};
    if (const std::optional<int> kod = bt_ekrani_ac(k)) return {*kod, {}, {}};
    if (getir) bt_gibden_getir(k, a);

    // 9. The rows and the first checkpoint.
    k.satirlar = bt_listele(k, a);
    // Saved before the downloads, marked as partial: if they break off, the next run in this
    // folder finds rows and does not fetch from GİB again.
    k.kaydet(true);
    velon_robot::yaz(QStringLiteral("  [OK] %1 onaylı beyanname satırı okundu").arg(k.satirlar.size()));

    // 10. The documents.
    if (!a.indir.isEmpty() && !k.satirlar.isEmpty())
        if (const std::optional<int> kod = bt_dosyalari_indir(k, a.atla, a.indir_liste)) return {*kod, {}, {}};

    // An empty list also ends up here, since the download step is skipped for it; the result file
    // is then written without rows.
    return bt_bitir(k, a);
}

} // namespace velon_robot
