/*
 * Collects a year's income and expense vouchers from Velon through the browser driver and writes
 * them, with the names of their codes, into one JSON file. Each list goes through the same chain:
 * open it from the menu, send the date range, poll until the ids arrive, then fetch the details by
 * id in groups. The steps share one driver and the page it stands on, so the filter needs the
 * opened list and the details need the ids. Code names come after both lists, because reading them
 * opens voucher pages. A dropped session travels up as an exit code, other failures stop the job
 * through durdur.
 */
#include "Velon_Gonder/isletme_detay.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <functional>

namespace velon_robot {

namespace {

// `tur` is the value sent to Velon as TUR and stored in each voucher; `etiket` appears in messages
// only.
struct ListeTuru {
    QString tur;
    QString etiket;
};
// The order here is the order of the vouchers in the file. isletme_ozeti relies on "0" meaning
// income.
const QList<ListeTuru>& LISTELER() {
    static const QList<ListeTuru> l{{QStringLiteral("0"), QStringLiteral("Gelir")}, {QStringLiteral("1"), QStringLiteral("Gider")}};
    return l;
}

// Fields whose code and name are taken from an opened voucher page. ad_temsilcileri chooses pages
// by the first three; the other two are picked up from whichever pages those choices open.
const QStringList& AD_ALANLARI() {
    static const QStringList l{QStringLiteral("BEYAN_BELGE_TURU"), QStringLiteral("ALIS_SATIS_TURU"), QStringLiteral("KAYIT_ALT_TURU"),
                               QStringLiteral("TABLO_TURU"), QStringLiteral("BELGE_TURU")};
    return l;
}

// An exception counts as "not there yet", so a poll through bekle tries again instead of ending
// the job while the frame is still loading.
bool icerik_var(Surucu& s, const QString& kimlik) {
    try {
        return icerikte(s, QStringLiteral("return !!document.getElementById(arguments[0]);"), {kimlik}).toBool();
    } catch (...) {
        return false;
    }
}

// A throwing script and an answer that is not an object both give an empty object, which the
// polling callers take as "not ready".
QJsonObject nesne_oku(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {}) {
    try {
        return icerikte(s, betik, argumanlar).toObject();
    } catch (...) {
        return {};
    }
}

// Waits up to the (scaled) limit, testing every `aralik_ms`, until `kosul` holds.
bool bekle(int sure_sn, int aralik_ms, const std::function<bool()>& kosul) {
    return kosul_bekle(sure(sure_sn * 1000), aralik_ms, kosul);
}

// Velon's interface gone, or the tab or its content frame on the login page: the session
// dropped.
bool oturum_dustu(Surucu& s) {
    // A driver that cannot answer counts as a dropped session, so callers renew the session rather
    // than report a missing list.
    try {
        return !_velon_arayuzu_hazir(s) || _oturum_dustu_mu(s) || _icerik_dustu_mu(s);
    } catch (...) {
        return true;
    }
}

// Errors are swallowed because success is judged by the caller, which polls for something on the
// new page. The driver is put back to the top document even after a failure.
void menu_aktar(Surucu& s, const QString& adres) {
    try {
        s.ust_belgeye();
        s.betik(betik_metni(QStringLiteral("menu_aktar")), {adres});
    } catch (...) {
    }
    _ust_belgeye_don(s);
}

// Does nothing when the frame `frm2` or its `fkapat` is absent, so it can be called whether or not
// the voucher page opened.
void menu_kapat(Surucu& s) {
    try {
        s.ust_belgeye();
        s.betik(QStringLiteral("var m = window.frames['frm2']; if (m && typeof m.fkapat === 'function') m.fkapat(); return true;"));
    } catch (...) {
    }
    _ust_belgeye_don(s);
}

// One call of the detail script: id -> voucher (a failing call gives nothing).
QJsonObject detay_getir(Surucu& s, const QStringList& idler, const QString& tur) {
    // After a failure the ids of the group are simply absent from the answer, which is how the
    // retry passes of isletme_detaylari recognise them.
    try {
        return icerikte_async(s, _ISL_DETAY_JS(), {QJsonArray::fromStringList(idler), tur}).toObject();
    } catch (...) {
        return {};
    }
}

// A missing id also counts as failed, since `value()` then gives an undefined value, which is no
// object. Only the presence of "hata" matters, not its content.
bool hatali(const QJsonValue& v) { return !v.isObject() || v.toObject().contains(QLatin1String("hata")); }

// QJsonDocument holds only an object or an array at the top, so the value travels in a one-element
// array: the text A becomes ["A"] and is unwrapped again. Parsing is told not to throw; text it
// cannot read yields null.
altyapi::Json json_e(const QJsonValue& v) {
    const QByteArray b = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    const altyapi::Json j = altyapi::Json::parse(b.constData(), b.constData() + b.size(), nullptr, false);
    return j.is_array() && !j.empty() ? j.at(0) : altyapi::Json();
}

} // namespace

QString _ISL_FILTRE_JS() { return betik_metni(QStringLiteral("isl_filtre")); }
QString _ISL_LISTE_JS() { return betik_metni(QStringLiteral("isl_liste")); }
QString _ISL_DETAY_JS() { return betik_metni(QStringLiteral("isl_detay")); }
QString _ISL_FAALIYET_JS() { return betik_metni(QStringLiteral("isl_faaliyet")); }
QString _ISL_METIN_JS() { return betik_metni(QStringLiteral("isl_metin")); }

// The year given by the user wins and is returned trimmed, without a check of its digits. Next
// comes a bracketed year in the window title, so "X [ 2023 ]" gives 2023, and last the year of
// `bugun`.
QString isletme_yili(const QString& yil, const QString& pencere_basligi, const QDate& bugun) {
    if (const QString y = yil.trimmed(); !y.isEmpty()) return y;
    static const QRegularExpression koseli(QStringLiteral("\\[\\s*(\\d{4})\\s*\\]"));
    if (const QRegularExpressionMatch m = koseli.match(pencere_basligi); m.hasMatch()) return m.captured(1);
    return QString::number(bugun.year());
}

// Returns indexes of vouchers that together show the code combinations in use, so that few pages
// need opening. If vouchers 0, 1 and 2 share their header codes and have row codes {5}, {5,7} and
// {7,5}, the result is 0 and 1. Combinations first met beyond `en_cok` vouchers are dropped.
QList<int> ad_temsilcileri(const QJsonArray& fisler, int en_cok) {
    QSet<QString> gorulen;
    QList<int> temsilciler;
    for (qsizetype i = 0; i < fisler.size(); ++i) {
        const QJsonObject f = fisler.at(i).toObject();
        const QString tur = f.value(QLatin1String("tur")).toString();
        const QJsonObject b = f.value(QLatin1String("baslik")).toObject();
        QStringList alt;
        for (const QJsonValue& s : f.value(QLatin1String("satirlar")).toArray()) {
            const QString k = s.toObject().value(QLatin1String("KAYIT_ALT_TURU")).toString();
            if (!alt.contains(k)) alt << k;
        }
        // Sorted so that the same row codes in another order give the same key.
        std::sort(alt.begin(), alt.end());
        const QStringList belge{b.value(QLatin1String("BEYAN_BELGE_TURU")).toString(), b.value(QLatin1String("ALIS_SATIS_TURU")).toString()};
        for (const auto& [tip, degerler] : {std::pair{QStringLiteral("B"), belge}, std::pair{QStringLiteral("K"), alt}}) {
            // Skips a group with no codes to name. This also covers a voucher without rows, as
            // all_of holds for an empty list, and one whose details failed.
            if (std::all_of(degerler.begin(), degerler.end(), [](const QString& d) { return d.isEmpty(); })) continue;
            // The separators keep neighbouring values apart: without them "1","23" and "12","3"
            // would give one key.
            const QString anahtar = tur + QChar(0x1F) + tip + QChar(0x1F) + degerler.join(QChar(0x1E));
            if (gorulen.contains(anahtar)) continue;
            gorulen.insert(anahtar);
            // One voucher can bring both a new B key and a new K key, yet its page needs opening
            // once.
            if (!temsilciler.contains(int(i))) temsilciler << int(i);
        }
    }
    return temsilciler.mid(0, en_cok);
}

// An unread voucher counts on its own side as well: three income vouchers, one of them unread, and
// two expense ones give 3 gelir, 2 gider, 1 okunamadı.
QString isletme_ozeti(const QJsonArray& fisler) {
    int gelir = 0, gider = 0, okunamayan = 0;
    for (const QJsonValue& v : fisler) {
        const QJsonObject f = v.toObject();
        (f.value(QLatin1String("tur")).toString() == QLatin1String("0") ? gelir : gider)++;
        if (f.contains(QLatin1String("hata"))) ++okunamayan;
    }
    return QStringLiteral("Fiş detayları okundu: %1 gelir · %2 gider%3")
        .arg(QString::number(gelir), QString::number(gider),
             okunamayan ? QStringLiteral(" · %1 okunamadı").arg(okunamayan) : QString());
}

// The page must be fully loaded, its `bayrak` unset and its text that of a list. A missing
// `bayrak` reads as unset, while a missing `hazir` or `metin` fails the test.
bool isletme_listesi_geldi(const QJsonObject& durum) {
    return durum.value(QLatin1String("hazir")).toString() == QLatin1String("complete") && !durum.value(QLatin1String("bayrak")).toBool() &&
           _kat(durum.value(QLatin1String("metin")).toString()).contains(QLatin1String("LISTES"));
}

namespace {

// What the steps of one collection share.
struct IsletmeKosusu {
    // The owning pointer is kept by reference because _oturumu_tazele takes it. `s` is the same
    // driver and is not to be used once that call has been made. The references need the caller's
    // variables to outlive this struct.
    std::unique_ptr<Surucu>& sp;
    Surucu& s;
    const QString& kayit_dizini;
    QString yil;
    // The run folder, made when something is first written to it.
    QString dizin() const {
        altyapi::klasor_olustur(kayit_dizini);
        return kayit_dizini;
    }
};

// 1. The year.
QString isletme_yili_oku(Surucu& s, const QString& yil_alani) {
    // An unreadable title stays empty, which leaves the choice to the given year or, without one,
    // to today's.
    QString baslik;
    try {
        s.ust_belgeye();
        baslik = s.baslik();
    } catch (...) {
    }
    return isletme_yili(yil_alani, baslik, QDate::currentDate());
}

// A list opened from the menu. A session that fell ends the job with its exit code.
std::optional<int> isletme_listesi_ac(IsletmeKosusu& r, const MenuKayitlari& menu, const ListeTuru& l) {
    // The list counts as open once the date field `tarih1` exists in the content.
    Surucu& s = r.s;
    const QString adres = menu_adresi_ipucu(menu, QStringLiteral("getIsletmeFisFilitreAction.do?TUR=") + l.tur);
    if (adres.isEmpty()) durdur(QStringLiteral("DURDU: menüde Gelir/Gider Listesi bulunamadı — bu firma işletme defteri olmayabilir."));
    menu_aktar(s, adres);
    yaz(QStringLiteral("  … %1 listesi açılıyor").arg(l.etiket));
    const bool kutu = bekle(20, 600, [&] {
        return icerik_var(s, QStringLiteral("tarih1"));
    });
    if (!kutu) {
        // The dump is taken first, while the driver still stands on the page that failed; only
        // then is it decided between renewing the session and stopping.
        _dokum_al(s, r.dizin(), QStringLiteral("liste_yok"));
        if (oturum_dustu(s)) return _oturumu_tazele(r.sp, QStringLiteral("liste açılırken oturum düştü"));
        durdur(QStringLiteral("DURDU: Gelir/Gider listesi gelmedi (Ekran dökümü: %1)").arg(r.kayit_dizini));
    }
    return std::nullopt;
}

// 4. The range clipped into the open period: Velon lists nothing for a date outside it.
// 5. The filter. The range the list was asked for.
QPair<QString, QString> isletme_filtresi(IsletmeKosusu& r, const ListeTuru& l) {
    Surucu& s = r.s;
    const std::optional<QPair<QString, QString>> donem = _isl_donem(s);
    // With no period known both bounds are empty, and the refusal message shows them as "?".
    const QString bas = donem ? donem->first : QString(), bit = donem ? donem->second : QString();
    // For 2024 with an open period of April to June, the list is asked for April to June only.
    const auto [ilk, son] = donem_icine_kirp(QStringLiteral("01/01/") + r.yil, QStringLiteral("31/12/") + r.yil, bas, bit);
    const QJsonObject f = nesne_oku(s, _ISL_FILTRE_JS(), {ilk, son});
    if (f.value(QLatin1String("reddedildi")).toBool())
        durdur(QStringLiteral("DURDU: Velon %1 listesini %2–%3 aralığıyla vermedi: 'Yalnızca bulunduğunuz döneme ait fişleri "
                              "listeleyebilirsiniz' (açık dönem: %4–%5).")
                   .arg(l.etiket, ilk, son, bas.isEmpty() ? QStringLiteral("?") : bas, bit.isEmpty() ? QStringLiteral("?") : bit));
    // The caller uses the range just for its messages; the filter has already been sent.
    return {ilk, son};
}

// 6. The list: the ids of its vouchers into `idler`. A session that fell ends the job with its
// exit code.
std::optional<int> isletme_fis_idleri(IsletmeKosusu& r, const ListeTuru& l, const QPair<QString, QString>& aralik, QStringList& idler) {
    // A list with no vouchers is a valid result: the wait succeeds with `idler` empty, and the
    // later steps have nothing to do.
    Surucu& s = r.s;
    const auto& [ilk, son] = aralik;
    const bool geldi = bekle(60, 800, [&] {
        const QJsonObject o = nesne_oku(s, _ISL_LISTE_JS());
        if (o.isEmpty() || o.contains(QLatin1String("hata"))) return false;
        if (!isletme_listesi_geldi(o)) return false;
        // Cleared first so that `idler` holds the ids of this reading alone, whatever the caller
        // passed in.
        idler.clear();
        for (const QJsonValue& v : o.value(QLatin1String("idler")).toArray()) idler << v.toString();
        return true;
    });
    if (!geldi) {
        _dokum_al(s, r.dizin(), QStringLiteral("liste_sonuc_yok"));
        if (oturum_dustu(s)) return _oturumu_tazele(r.sp, QStringLiteral("liste beklenirken oturum düştü"));
        durdur(QStringLiteral("DURDU: %1 listesi (%2–%3) gelmedi (Ekran dökümü: %4)").arg(l.etiket, ilk, son, r.kayit_dizini));
    }
    // 7.
    yaz(QStringLiteral("  [OK] %1: %2 fiş (%3–%4)").arg(l.etiket, QString::number(idler.size()), ilk, son));
    return std::nullopt;
}

// 8. Details, a group at a time. 9. Retry passes, one page at a time. The answer of every id
// that gave one.
QJsonObject isletme_detaylari(Surucu& s, const QStringList& idler, const QString& tur) {
    QJsonObject sonuclar;
    // Rounded up so that a last partial group is fetched: 45 ids in groups of 20 give (45 + 19) /
    // 20 = 3. No ids give 0 groups.
    const qsizetype gruplar = (idler.size() + _ISL_GRUP - 1) / _ISL_GRUP;
    for (qsizetype g = 0; g < gruplar; ++g) {
        const QStringList grup = idler.mid(g * _ISL_GRUP, _ISL_GRUP);
        const QJsonObject r = detay_getir(s, grup, tur);
        // Only ids that were asked for are taken; those without an answer stay absent for the
        // retries.
        for (const QString& id : grup)
            if (r.contains(id)) sonuclar.insert(id, r.value(id));
        // Progress appears at each fourth group and at the last. The minimum stops the last figure
        // from passing the total, as 3 groups of 20 would show 60 for 45 ids.
        if ((g + 1) % 4 == 0 || g + 1 == gruplar)
            yaz(QStringLiteral("  … detay %1/%2").arg(QString::number(qMin<qsizetype>((g + 1) * _ISL_GRUP, idler.size())),
                                                     QString::number(idler.size())));
    }
    // Each pass asks again only for ids that are absent or carry an error, and the passes end
    // early when none is left.
    for (int gecis = 1; gecis <= _ISL_TEKRAR; ++gecis) {
        QStringList eksik;
        for (const QString& id : idler)
            if (!sonuclar.contains(id) || hatali(sonuclar.value(id))) eksik << id;
        if (eksik.isEmpty()) break;
        // The wait grows with the pass, one second then two before scaling, to give the server
        // more time.
        uyu(sure(gecis * 1000));
        for (const QString& id : eksik) {
            const QJsonObject r = detay_getir(s, {id}, tur);
            // A new answer replaces the old one even if it is an error too, so an id that keeps
            // failing ends with its latest error.
            if (r.contains(id)) sonuclar.insert(id, r.value(id));
            uyu(sure(250));
        }
    }
    return sonuclar;
}

// 10. Every voucher of the list with its details, or the note that none came.
void isletme_fisleri_ekle(QJsonArray& fisler, const QStringList& idler, const QJsonObject& sonuclar, const QString& tur) {
    for (const QString& id : idler) {
        QJsonObject fis{{QStringLiteral("tur"), tur}, {QStringLiteral("fid"), id}};
        const QJsonValue r = sonuclar.value(id);
        if (r.isObject()) {
            const QJsonObject o = r.toObject();
            // Inserting replaces, so a `tur` or `fid` in the answer would override the one set
            // above.
            for (auto it = o.begin(); it != o.end(); ++it) fis.insert(it.key(), it.value());
        } else {
            // The note makes the voucher count as unread in isletme_ozeti and in the check for
            // nothing readable.
            fis.insert(QStringLiteral("hata"), QStringLiteral("yanıt yok"));
        }
        fisler.append(fis);
    }
}

// One list (income or expense) into `fisler`. A session that fell ends the job with its exit code.
std::optional<int> isletme_listesi_topla(IsletmeKosusu& r, const MenuKayitlari& menu, const ListeTuru& l, QJsonArray& fisler) {
    // An exit code is passed on at once, before `r.s` is touched again, since the driver may be
    // gone by then.
    if (const std::optional<int> kod = isletme_listesi_ac(r, menu, l)) return kod;
    const QPair<QString, QString> aralik = isletme_filtresi(r, l);
    QStringList idler;
    if (const std::optional<int> kod = isletme_fis_idleri(r, l, aralik, idler)) return kod;
    isletme_fisleri_ekle(fisler, idler, isletme_detaylari(r.s, idler, l.tur), l.tur);
    return std::nullopt;
}

// 6. Names of codes, from a few detail pages opened on screen.
QJsonObject isletme_kod_adlari(Surucu& s, const QJsonArray& fisler) {
    // Built as operation, then field, then code, then name, because the same code is kept apart
    // for income and expense.
    QJsonObject adlar;
    const QList<int> temsilciler = ad_temsilcileri(fisler);
    for (const int i : temsilciler) {
        const QJsonObject f = fisler.at(i).toObject();
        const QString tur = f.value(QLatin1String("tur")).toString();
        menu_aktar(s, QStringLiteral("detayIsletmeFisGirisAction.do?fid=%1&TUR=%2").arg(f.value(QLatin1String("fid")).toString(), tur));
        QJsonObject metin;
        // If the page does not come in time, this voucher adds no names and the loop goes on;
        // names are an extra, not a reason to stop.
        if (bekle(15, 800, [&] {
                metin = nesne_oku(s, _ISL_METIN_JS());
                return metin.contains(QLatin1String("BELGE_TURU"));
            })) {
            // A second reading after a pause picks up texts the page fills in late; if it comes
            // back empty, the first is kept.
            uyu(sure(600));
            const QJsonObject yeni = nesne_oku(s, _ISL_METIN_JS());
            if (!yeni.isEmpty()) metin = yeni;
        }
        QJsonObject tur_adlari = adlar.value(tur).toObject();
        for (const QString& alan : AD_ALANLARI()) {
            const QJsonArray p = metin.value(alan).toArray();
            // For a field missing from the page the array is empty and `at` gives undefined
            // values, hence empty texts that the next line skips.
            const QString kod = p.at(0).toString(), ad = p.at(1).toString();
            if (kod.isEmpty() || ad.isEmpty()) continue;
            // Qt's JSON objects are copied by value, so each changed level has to be inserted back
            // into the one above it.
            QJsonObject a = tur_adlari.value(alan).toObject();
            a.insert(kod, ad);
            tur_adlari.insert(alan, a);
        }
        if (!tur_adlari.isEmpty()) adlar.insert(tur, tur_adlari);
        menu_kapat(s);
    }
    return adlar;
}

// 7. The file.
void isletme_dosyasi_yaz(const QString& hedef, const QString& yil, const QJsonArray& fisler, const QJsonObject& adlar,
                         const QString& faaliyet) {
    altyapi::Json veri = altyapi::Json::object();
    veri["yil"] = altyapi::ss(yil);
    veri["fisler"] = altyapi::Json::array();
    for (const QJsonValue& v : fisler) {
        const QJsonObject f = v.toObject();
        altyapi::Json j = altyapi::Json::object();
        // Only these keys reach the file; others in the script's answer are left out, and an
        // absent key is not written as null.
        for (const char* ad : {"tur", "fid", "baslik", "satirlar", "hata"})
            if (f.contains(QLatin1String(ad))) j[ad] = json_e(f.value(QLatin1String(ad)));
        veri["fisler"].push_back(std::move(j));
    }
    veri["adlar"] = json_e(adlar);
    veri["faaliyet_kodu"] = altyapi::ss(faaliyet);
    const QFileInfo h(hedef);
    kontrol_noktasi_yaz(h.absolutePath(), h.fileName(), veri);
}

} // namespace

IsletmeDetaySonucu _isletme_detay_topla(std::unique_ptr<Surucu>& sp, const QString& hedef, const QString& kayit_dizini,
                                        const QString& yil_alani) {
    Surucu& s = *sp;
    // Checked before any page is opened, so a missing target does not cost a whole collection.
    if (hedef.trimmed().isEmpty()) durdur(QStringLiteral("DURDU: fiş detayları için hedef dosya verilmedi (--hedef)."));
    IsletmeKosusu r{sp, s, kayit_dizini, isletme_yili_oku(s, yil_alani)};

    // 2. The menu; the limit of the asynchronous scripts.
    const MenuKayitlari menu = _menu_kayitlari(s);
    // Remembered because the limit belongs to the driver, which the caller goes on using after
    // this job.
    const int eski_sinir = s.betik_ms();
    s.sureleri_kur(std::nullopt, sure(_ISL_BETIK_SN * 1000));
    // Runs on each way out, exceptions included. `sp` is tested because a session renewal can
    // leave it empty, and errors are caught because one escaping from a guard's destructor would
    // end the program.
    const auto sinir_geri = qScopeGuard([&] {
        try {
            if (sp) sp->sureleri_kur(std::nullopt, eski_sinir);
        } catch (...) {
        }
    });

    // 3. Income, then expense.
    QJsonArray fisler;
    for (const ListeTuru& l : LISTELER())
        if (const std::optional<int> kod = isletme_listesi_topla(r, menu, l, fisler)) return {kod, {}, {}};

    // 4 of the whole: nothing readable at all.
    if (!fisler.isEmpty() && std::all_of(fisler.begin(), fisler.end(), [](const QJsonValue& v) { return hatali(v); })) {
        // Reached only when no voucher at all could be read. With some readable, the job goes on
        // and the failed ones keep their "hata" in the file; empty lists also pass and give a file
        // without vouchers.
        if (oturum_dustu(s)) return {_oturumu_tazele(sp, QStringLiteral("detaylar okunurken oturum düştü")), {}, {}};
        durdur(QStringLiteral("DURDU: fiş detayları okunamadı."));
    }

    // 5. The default activity code.
    QString faaliyet;
    // The activity code is optional: on failure it is written as an empty text.
    try {
        faaliyet = icerikte_async(s, _ISL_FAALIYET_JS()).toString();
    } catch (...) {
    }

    // The names are gathered while the arguments are built, so the file is written only after the
    // last page has been read.
    isletme_dosyasi_yaz(hedef, r.yil, fisler, isletme_kod_adlari(s, fisler), faaliyet);

    // 8.
    return {std::nullopt, isletme_ozeti(fisler), hedef};
}

} // namespace velon_robot
