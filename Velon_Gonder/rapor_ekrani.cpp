/*
 * Drives Velon's report screens through the browser. Most work in the content frame goes through
 * one wrapper that enters the frame from the top document and leaves it again, so the form
 * operations can follow each other without tracking where the driver stands. Reading helpers turn
 * a failure into an empty answer, the field writer reports it under `_hata`, and steps that cannot
 * go on end in `durdur`. A download is recognised by comparing two states of a folder, so the
 * folder has to be set up and its first state taken before 'Rapor' is pressed; the folder is given
 * back last. The session gate comes before all of this and hands over the driver or an exit code.
 */
#include "Velon_Gonder/rapor_ekrani.h"

#include "Altyapi/sistem.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <algorithm>

namespace velon_robot {

// The string is built on the first call, so the namespace-level reference to it further down binds
// to a finished object during static initialisation, whatever the order of the source files.
const QString& ICERIK_CERCEVESI() {
    static const QString s = QStringLiteral("frame[name='frm3'], iframe[name='frm3']");
    return s;
}

namespace {

// Runs `calistir` in the document of the content frame and comes back to the top document,
// also when it raises.
QJsonValue icerik_cercevesinde(Surucu& s, const std::function<QJsonValue()>& calistir) {
    QJsonValue v;
    try {
        // A selector search sees only the document the driver stands in; started inside another
        // frame it would miss `frm3`.
        s.ust_belgeye();
        const std::optional<Oge> cerceve = s.bul(ICERIK_CERCEVESI());
        // A missing frame is raised like a failing script, so callers need only one way of
        // handling both.
        if (!cerceve) throw SurucuHatasi(QStringLiteral("no such frame"), QStringLiteral("frm3 yok"));
        s.cerceveye(*cerceve);
        v = calistir();
    } catch (...) {
        // The way back comes before the rethrow: whoever catches the error goes on from the top
        // document, not from inside the frame.
        _ust_belgeye_don(s);
        throw;
    }
    _ust_belgeye_don(s);
    return v;
}

} // namespace

QJsonValue icerikte(Surucu& s, const QString& betik, const QJsonArray& argumanlar) {
    return icerik_cercevesinde(s, [&] { return s.betik(betik, argumanlar); });
}

QJsonValue icerikte_async(Surucu& s, const QString& betik, const QJsonArray& argumanlar) {
    return icerik_cercevesinde(s, [&] { return s.async_betik(betik, argumanlar); });
}

namespace {

const QString CEVAP_YOK = QStringLiteral("cevap_yok");
// Upper-case MM is the month; lower-case mm would be read as minutes.
const QString TARIH_BICIMI = QStringLiteral("dd/MM/yyyy");
const QString& ICERIK = ICERIK_CERCEVESI();

// The same, answering `yedek` on any failure.
QJsonValue icerikte_sessiz(Surucu& s, const QString& betik, const QJsonArray& argumanlar, const QJsonValue& yedek) {
    // The fallback also covers a missing frame, so a caller cannot tell "nothing there" from
    // "could not look".
    try {
        return icerikte(s, betik, argumanlar);
    } catch (...) {
        return yedek;
    }
}

// Text that is no real date, such as "" or "31/02/2024", gives an invalid QDate; callers test
// isValid() instead of catching an error.
QDate tarih_oku(const QString& metin) { return QDate::fromString(metin.trimmed(), TARIH_BICIMI); }

// The file name part of a path written with either separator.
qsizetype ad_baslangici(const QString& yol) {
    // lastIndexOf gives -1 for an absent separator, so a bare name starts at -1 + 1 = 0; with
    // mixed separators the later one counts.
    return std::max(yol.lastIndexOf(QLatin1Char('/')), yol.lastIndexOf(QLatin1Char('\\'))) + 1;
}

// The extension of the path's name with its dot, or empty.
QString uzanti(const QString& yol) {
    const QString ad = yol.mid(ad_baslangici(yol));
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    // Only the name part is searched, so "a.b/rapor" has no extension. A dot at position 0 does
    // not count either: ".xls" is a name without an extension.
    return nokta > 0 ? ad.mid(nokta) : QString();
}

// Finds the browser context of the attached tab, so the download setting reaches that context and
// not the default one. When the browser does not tell, the object stays empty and the command goes
// out without an id.
QJsonObject tarayici_baglami(const DevToolsKomutu& komut) {
    QJsonObject baglam;
    try {
        const QString k = komut(QStringLiteral("Target.getTargetInfo"), {})
                              .value(QStringLiteral("targetInfo"))
                              .toObject()
                              .value(QStringLiteral("browserContextId"))
                              .toString();
        if (!k.isEmpty()) baglam.insert(QStringLiteral("browserContextId"), k);
    } catch (...) {
    }
    return baglam;
}

// The returned function holds a reference to the driver and must not outlive it; the callers here
// use it up within a single call.
DevToolsKomutu surucunun(Surucu& s) {
    return [&s](const QString& komut, const QJsonObject& p) { return s.cdp(komut, p); };
}

} // namespace

const QStringList& IZLENEN_UZANTILAR() {
    static const QStringList l{QStringLiteral(".xls"), QStringLiteral(".xlsx"), QStringLiteral(".pdf"), QStringLiteral(".rtf"),
                               QStringLiteral(".zip")};
    return l;
}

// --- Screens and menus -------------------------------------------------------------------

MenuKayitlari _menu_kayitlari(Surucu& s) {
    MenuKayitlari en_uzun;
    // Frames without the menu array answer something other than an array and are skipped. Of two
    // equally long lists the first one read stays, because only a longer one replaces it.
    for (const QJsonValue& v : _her_belgede(s, betik_metni(QStringLiteral("menu_kayitlari")))) {
        if (!v.isArray()) continue;
        MenuKayitlari l;
        // A record with fewer than two parts yields empty strings here, not an error; an empty
        // address is passed over later by `menu_adresi_ipucu`.
        for (const QJsonValue& p : v.toArray()) l.append({p.toArray().at(0).toString(), p.toArray().at(1).toString()});
        if (l.size() > en_uzun.size()) en_uzun = l;
    }
    return en_uzun;
}

QString menu_adresi_ipucu(const MenuKayitlari& kayitlar, const QString& ipucu) {
    for (const auto& [etiket, adres] : kayitlar) {
        Q_UNUSED(etiket);
        if (adres.isEmpty() || adres.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) continue;
        // The hint is matched with its case, and the first hit in menu order wins, so a hint must
        // be specific enough not to fit an earlier entry.
        if (adres.contains(ipucu)) return adres;
    }
    return {};
}

bool menu_adresini_ac(Surucu& s, const QString& adres) {
    bool acildi = false;
    try {
        s.ust_belgeye();
        // An error and a false answer are treated alike: both leave `acildi` false and lead to the
        // second way below.
        acildi = s.betik(betik_metni(QStringLiteral("menu_aktar")), {adres}).toBool();
    } catch (...) {
    }
    if (!acildi) {
        // The stamp makes the address different on each call, so a cached page cannot answer it.
        // "x?a=1" becomes "x?a=1&time=…", while "x" becomes "x?time=…".
        const QString damgali = adres + (adres.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                                QStringLiteral("time=") + QString::number(QDateTime::currentMSecsSinceEpoch());
        try {
            s.ust_belgeye();
            acildi = !s.betik(betik_metni(QStringLiteral("ekran_yukle")), {damgali}).toString().isEmpty();
        } catch (...) {
        }
    }
    _ust_belgeye_don(s);
    return acildi;
}

void _ekrani_ac(Surucu& s, const QString& ipucu, const QString& etiket) {
    const QString adres = menu_adresi_ipucu(_menu_kayitlari(s), ipucu);
    if (adres.isEmpty())
        durdur(QStringLiteral("DURDU: menüde '%1' ekranı bulunamadı — bu Velon hesabında yetki olmayabilir.").arg(etiket));
    if (!menu_adresini_ac(s, adres)) durdur(QStringLiteral("DURDU: '%1' ekranı açılamadı.").arg(etiket));
    yaz(QStringLiteral("  … '%1' açılıyor").arg(etiket));
    // Success so far means only that the address was taken, not that the screen has loaded. The
    // pause gives the frame time to start; callers still have to look for the form themselves.
    uyu(sure(2000));
}

// --- Report forms ----------------------------------------------------------------------------

QString _FORM_BUL_JS() { return betik_metni(QStringLiteral("form_bul")); }
QString _FORM_VAR_JS() { return betik_metni(QStringLiteral("form_var")); }
QString _SECIM_METNI_JS() { return betik_metni(QStringLiteral("secim_metni")); }
QString _FORM_KUR_JS() { return betik_metni(QStringLiteral("form_kur")); }
QString _TARIH_ALANLARI_JS() { return betik_metni(QStringLiteral("tarih_alanlari")); }
QString _ISL_DONEM_JS() { return betik_metni(QStringLiteral("isl_donem")); }
QString _PANO_JS() { return betik_metni(QStringLiteral("pano")); }
QString _FIS_TIPI_JS() { return betik_metni(QStringLiteral("fis_tipi")); }

// Empty also while the frame is missing or its script fails, so this can be asked repeatedly while
// a screen loads.
QString _form_bul(Surucu& s) { return icerikte_sessiz(s, _FORM_BUL_JS(), {}, QString()).toString(); }

bool _form_var(Surucu& s, const QString& form) { return icerikte_sessiz(s, _FORM_VAR_JS(), {form}, false).toBool(); }

QString _secim_metni(Surucu& s, const QString& metin) {
    return icerikte_sessiz(s, _SECIM_METNI_JS(), {metin}, QString()).toString();
}

// Errors come back as data: test for `_hata` before reading any field, since a failed call holds
// no field values at all.
QJsonObject _form_kur(Surucu& s, const QString& form, const QJsonObject& alanlar, bool sadece_oku) {
    try {
        return icerikte(s, _FORM_KUR_JS(), {form, alanlar, sadece_oku}).toObject();
    } catch (const SurucuHatasi& h) {
        return QJsonObject{{QStringLiteral("_hata"), h.mesaj()}};
    } catch (const std::exception& e) {
        return QJsonObject{{QStringLiteral("_hata"), QString::fromUtf8(e.what())}};
    }
}

QStringList _tarih_alanlari(Surucu& s) {
    QStringList l;
    for (const QJsonValue& v : icerikte_sessiz(s, _TARIH_ALANLARI_JS(), {}, QJsonArray()).toArray()) l << v.toString();
    return l;
}

std::optional<QPair<QString, QString>> _isl_donem(Surucu& s) {
    const QJsonArray a = icerikte_sessiz(s, _ISL_DONEM_JS(), {}, QJsonValue()).toArray();
    // A failed read arrives as null, becomes an empty array and ends here too. The two texts are
    // not checked as dates; `donem_icine_kirp` does that.
    if (a.size() != 2) return std::nullopt;
    return QPair<QString, QString>{a.at(0).toString(), a.at(1).toString()};
}

std::optional<Pano> _pano(Surucu& s) {
    const QJsonValue v = icerikte_sessiz(s, _PANO_JS(), {}, QJsonValue());
    // No board gives nothing, while a board without errors gives `hata` 0, so the two cases stay
    // apart.
    if (!v.isObject()) return std::nullopt;
    return Pano{v.toObject().value(QStringLiteral("metin")).toString(), v.toObject().value(QStringLiteral("hata")).toInt()};
}

// --- Voucher types ---------------------------------------------------------------------------

bool fis_tipi_tutuyor(const QString& okunan, const QStringList& istenen) {
    // With nothing wanted any value holds, even "Tümü"; this test must therefore come before the
    // one that refuses "Tümü".
    if (istenen.isEmpty()) return true;
    const QString o = okunan.trimmed();
    if (o.isEmpty() || o == QStringLiteral("Tümü")) return false;
    QStringList okunanlar;
    for (const QString& k : o.split(QLatin1Char(','))) okunanlar << k.trimmed();
    QStringList beklenen;
    for (const QString& k : istenen) beklenen << k.trimmed();
    okunanlar.sort();
    beklenen.sort();
    // Sorted lists are compared, not sets: "3, 1,2" holds for 1, 2, 3, but "1,2" does not, and a
    // repeated code as in "1,1" does not hold for a single 1.
    return okunanlar == beklenen;
}

void _fis_tipi_kur(Surucu& s, const QString& kutu, const QStringList& istenen, const QString& kayit_dizini) {
    QJsonObject c;
    try {
        c = icerikte(s, _FIS_TIPI_JS(), {kutu, QJsonArray::fromStringList(istenen)}).toObject();
    } catch (const SurucuHatasi& h) {
        c = QJsonObject{{QStringLiteral("_hata"), h.mesaj()}};
    } catch (const std::exception& e) {
        c = QJsonObject{{QStringLiteral("_hata"), QString::fromUtf8(e.what())}};
    }
    const QString deger = c.value(QStringLiteral("deger")).toString();
    const QString hata = c.value(QStringLiteral("_hata")).toString();
    // `_hata` is tested on its own because an empty wish list would accept the empty value a
    // failed script leaves behind.
    if (c.contains(QStringLiteral("_hata")) || !fis_tipi_tutuyor(deger, istenen)) {
        // The dump is taken before the stop, while the screen still shows the choice that did not
        // hold.
        _dokum_al(s, kayit_dizini, QStringLiteral("fis_tipi"));
        const QString ekranda = QLatin1Char('\'') + (c.contains(QStringLiteral("_hata")) ? hata : deger) + QLatin1Char('\'');
        durdur(QStringLiteral("DURDU: mizan ekranında Fiş Tipi seçimi kurulamadı (ekranda: %1) — kapanış fişi hariç mizan "
                              "alınamadı, 'Rapor' düğmesine basılmadı. (Ekran dökümü: %2)")
                   .arg(ekranda, kayit_dizini));
    }
    yaz(QStringLiteral("  [OK] Fiş tipi: ") + deger);
}

// --- The report button and downloads ---------------------------------------------------------

bool _rapor_dugmesine_bas(Surucu& s) {
    // Collects the elements whose whole caption is 'Rapor': an input by its exact value, a button
    // by its text with blanks collapsed. A longer caption that merely contains the word does not
    // match.
    static const QString BUL = QStringLiteral(
        "var l = [], o = document.querySelectorAll('input, button');"
        "for (var i = 0; i < o.length; i++) {"
        "  var e = o[i], t = String(e.type || '').toLowerCase();"
        "  if (e.tagName === 'INPUT' ? ((t === 'button' || t === 'submit') && e.value === 'Rapor')"
        "      : String(e.textContent || '').replace(/\\s+/g, ' ').trim() === 'Rapor') l.push(e);"
        "}"
        "return l;");
    const bool betikle = _ekran_disi(s);
    bool basildi = false;
    try {
        s.ust_belgeye();
        // The frame is entered by hand rather than through `icerikte`, which would leave it before
        // the press; the found elements can be used only while the driver is inside their
        // document.
        const std::optional<Oge> cerceve = s.bul(ICERIK);
        if (cerceve) {
            s.cerceveye(*cerceve);
            for (const QJsonValue& v : s.betik(BUL).toArray()) {
                const std::optional<Oge> o = Oge::jsondan(v);
                if (!o) continue;
                try {
                    if (betikle)
                        s.betik(QStringLiteral("arguments[0].click(); return true;"), {o->json()});
                    else
                        s.tikla(*o);
                    // The first press that raises nothing ends the search, since a second one
                    // could start a second download and `yeni_indirilen` refuses two new files.
                    // True says that the press went through, not that a report started.
                    basildi = true;
                    break;
                } catch (...) {
                    // The next button.
                }
            }
        }
    } catch (...) {
    }
    _ust_belgeye_don(s);
    return basildi;
}

QString _indirilenler_dizini() { return altyapi::indirilenler_dizini(); }

QString indirme_klasoru_kur(const DevToolsKomutu& komut) {
    QTemporaryDir gecici(QDir::temp().filePath(QLatin1String(INDIRME_ONEKI) + QStringLiteral("XXXXXX")));
    if (!gecici.isValid()) return _indirilenler_dizini();
    // The folder has to outlive this object, as the browser writes into it after the return. From
    // here on deleting it is up to `indirme_klasoru_birak`, or to the last step below.
    gecici.setAutoRemove(false);
    const QString dizin = gecici.path();
    QJsonObject p = tarayici_baglami(komut);
    p.insert(QStringLiteral("behavior"), QStringLiteral("allow"));
    p.insert(QStringLiteral("downloadPath"), QDir::toNativeSeparators(dizin));
    // No download events are needed: the finished file is found by comparing folder states.
    p.insert(QStringLiteral("eventsEnabled"), false);
    try {
        komut(QStringLiteral("Browser.setDownloadBehavior"), p);
        yaz(QStringLiteral("  … indirme klasörü: geçici (Browser)"));
        return dizin;
    } catch (...) {
    }
    // Second way for a browser that refuses the browser-wide command; this one takes no context
    // id.
    try {
        komut(QStringLiteral("Page.setDownloadBehavior"),
              {{QStringLiteral("behavior"), QStringLiteral("allow")}, {QStringLiteral("downloadPath"), QDir::toNativeSeparators(dizin)}});
        yaz(QStringLiteral("  … indirme klasörü: geçici (Page)"));
        return dizin;
    } catch (...) {
    }
    // Neither command was accepted. The caller gets the Downloads path and never learns of this
    // folder, so it must be removed here.
    QDir(dizin).removeRecursively();
    return _indirilenler_dizini();
}

QString _indirme_klasoru_kur(Surucu& s) { return indirme_klasoru_kur(surucunun(s)); }

void indirme_klasoru_birak(const DevToolsKomutu& komut, const QString& dizin) {
    // The behaviour is reset before the folder goes, so that the browser is not left pointing at a
    // deleted path.
    QJsonObject p = tarayici_baglami(komut);
    p.insert(QStringLiteral("behavior"), QStringLiteral("default"));
    try {
        komut(QStringLiteral("Browser.setDownloadBehavior"), p);
    } catch (...) {
    }
    // The reset above is wanted even without a folder, but deletion is not: QDir takes an empty
    // path for the current directory.
    if (dizin.isEmpty()) return;
    const QFileInfo bilgi(dizin);
    // Only a folder of our own making: never the Downloads folder, never through a link.
    if (!bilgi.fileName().startsWith(QLatin1String(INDIRME_ONEKI)) || bilgi.isSymLink() || !bilgi.isDir()) return;
    QDir(dizin).removeRecursively();
}

void _indirme_klasoru_birak(Surucu& s, const QString& dizin) { indirme_klasoru_birak(surucunun(s), dizin); }

DosyaDurumu _dosya_durumu(const QString& dizin) {
    DosyaDurumu d;
    QDirIterator it(dizin, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        // Links are left out, so a link that appears during the wait cannot pass for the download.
        // Subfolders are not searched.
        if (!f.isFile() || f.isSymLink()) continue;
        d.insert(f.fileName(), f.size());
    }
    return d;
}

QString yeni_indirilen(const DosyaDurumu& onceki, const DosyaDurumu& simdiki, const QStringList& uzantilar) {
    QString bulunan;
    for (auto it = simdiki.constBegin(); it != simdiki.constEnd(); ++it) {
        // New means a name that was not there before; a file rewritten under its old name is not
        // noticed. With a.xls before and a.xls, b.XLSX and c.xlsx.crdownload now, the answer is
        // b.XLSX.
        if (onceki.contains(it.key())) continue;
        const QString kucuk = it.key().toLower();
        if (!std::any_of(uzantilar.begin(), uzantilar.end(), [&](const QString& u) { return kucuk.endsWith(u.toLower()); }))
            continue;
        // Two new files: moving the wrong one under the report's name is worse than none.
        if (!bulunan.isEmpty()) return {};
        bulunan = it.key();
    }
    return bulunan;
}

QString hedef_yolu_kur(const QString& hedef, const QString& kaynak_ad, const VarMi& var_mi, const Saat& simdi) {
    if (hedef.isEmpty()) return {};
    const VarMi var = var_mi ? var_mi : VarMi([](const QString& yol) { return QFileInfo::exists(yol); });
    const bool ayracla_biter = hedef.endsWith(QLatin1Char('/')) || hedef.endsWith(QLatin1Char('\\'));
    // A target without an extension counts as a folder even if it does not exist yet, so
    // "D:\Raporlar" receives the download's own name. A folder with a dot in its name is
    // recognised only when it is on the disk or ends in a separator.
    const bool klasor = ayracla_biter || uzanti(hedef).isEmpty() || QFileInfo(hedef).isDir();
    QString yol = hedef;
    if (klasor) {
        // The joining separator follows the target's style: a backslash only when the target has
        // backslashes and no slash.
        const QChar ayrac = hedef.contains(QLatin1Char('\\')) && !hedef.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                                   : QLatin1Char('/');
        yol = (ayracla_biter ? hedef : hedef + ayrac) + kaynak_ad;
    }
    if (!var(yol)) return yol;
    const QString ek = uzanti(yol);
    const QString kok = yol.left(yol.size() - ek.size());
    const QDateTime an = simdi ? simdi() : QDateTime::currentDateTime();
    // An existing "mizan.xlsx" leads to "mizan 20240305_141502.xlsx", and if that is taken too, to
    // "mizan 20240305_141502_2.xlsx".
    const QString damgali = kok + QLatin1Char(' ') + an.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString aday = damgali + ek;
    // Within the same second: a counter after the stamp.
    for (int n = 2; var(aday); ++n) aday = damgali + QLatin1Char('_') + QString::number(n) + ek;
    return aday;
}

// --- Session gate and content tests ----------------------------------------------------------

RaporOturumu _rapor_oturumu() {
    // Look at `kod` before touching `surucu`: with a code other than 0 the driver may be null,
    // either never attached or released on the way.
    RaporOturumu r;
    const Oturum o = oturum_kontrol();
    if (!o.acik()) {
        _sebep_bas(oturum_sebebi(o.durum));
        yaz(QStringLiteral("BAĞLANILAMADI — ") + o.mesaj);
        r.kod = o.durum == QLatin1String("pencere_yok") ? OTURUM_PENCERE_YOK : OTURUM_GIRIS_YOK;
        return r;
    }
    r.surucu = _bagli_surucu();
    if (const std::optional<int> kod = _oturumu_dogrula(r.surucu)) r.kod = *kod;
    return r;
}

// Goes from the cheapest remedy to the most drastic: probe, wake the tabs and probe again if any
// was woken, wait out a busy server, and only then renew the session. Each step runs only while
// the answer is still "cevap_yok"; a dropped session found at any step goes straight to the
// renewal.
std::optional<int> _oturumu_dogrula(std::unique_ptr<Surucu>& s) {
    QString sonuc = _oturum_yokla(*s);
    if (sonuc == CEVAP_YOK && _sekmeleri_uyandir(s->port(), true) > 0) sonuc = _oturum_yokla(*s);
    if (sonuc == CEVAP_YOK) sonuc = _mesgul_bekle(*s);
    if (sonuc == QLatin1String("dustu")) return _oturumu_tazele(s, QStringLiteral("Velon oturumu düşmüş (giriş sayfası döndü)"));
    if (sonuc == CEVAP_YOK)
        return _oturumu_tazele(s,
                               QStringLiteral("Velon oturumu %1 sn içinde cevap vermedi — takılmış bir istek oturumu "
                                              "kilitlemiş olabilir")
                                   .arg(_YOKLAMA_SN),
                               CEVAP_YOK);
    // An unexpected answer does not prove the session lost, so it is only reported and the job
    // goes on.
    if (sonuc == QLatin1String("hata")) yaz(QStringLiteral("  [!] oturum yoklaması beklenmeyen cevap verdi — iş yine de deneniyor"));
    return std::nullopt;
}

QString _mesgul_bekle(Surucu& s, double sure_sn) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    // The time is checked only before a probe, so the last one may end after the limit, and a
    // limit of 0 returns without probing. There is no pause of its own; the probe sets the pace.
    while (simdi_ms() < son) {
        yaz(QStringLiteral("  … Velon robotun oturumuna yanıt vermiyor — önceki bir istek sunucuda bekliyor olabilir, bekleniyor"));
        const QString sonuc = _oturum_yokla(s);
        if (sonuc != CEVAP_YOK) return sonuc;
    }
    return CEVAP_YOK;
}

// False also after a failed read, so it does not prove that the screen has finished loading.
bool _frm3_yukleniyor(Surucu& s) {
    bool yukleniyor = false;
    try {
        s.ust_belgeye();
        yukleniyor = s.betik(betik_metni(QStringLiteral("icerik_yukleniyor"))).toBool();
    } catch (...) {
    }
    _ust_belgeye_don(s);
    return yukleniyor;
}

bool icerik_dustu_mu(const QStringList& metinler) {
    // The status is fixed at 200 and the second argument left empty, so the page text alone
    // decides, by the same rule that judges a session renewal.
    return std::any_of(metinler.begin(), metinler.end(),
                       [](const QString& m) { return tazeleme_sonucu(200, {}, m) == QLatin1String("dustu"); });
}

bool _icerik_dustu_mu(Surucu& s) {
    try {
        return icerik_dustu_mu(_pencere_metinleri(s));
    } catch (...) {
        // Unreadable texts count as not dropped, so a failed read is not taken for a lost session.
        return false;
    }
}

QString _icerik_yetki_hatasi(Surucu& s) {
    try {
        for (const QString& m : _pencere_metinleri(s))
            if (const QString c = yetki_hatasi(m); !c.isEmpty()) return c;
    } catch (...) {
    }
    return {};
}

QString yetki_durdu_metni(const QString& velon_cumlesi, const QString& ekran) {
    // The screen fills %1 and Velon's sentence %2, the reverse of the parameter order. Both go
    // into one arg() call, so a "%1" inside Velon's sentence is not replaced in turn.
    return QStringLiteral("DURDU: Velon '%1' ekranını açmadı — Velon'un mesajı: \"%2\". Robotun girdiği Velon kullanıcısının bu "
                          "ekrana YETKİSİ YOK (oturum açık, yeniden giriş çözmez). Velon'da Yönetici › Kullanıcı İşlemleri'nden "
                          "bu kullanıcıya yetki verin ya da Admin yapın; veya Ayarlar › Muhasebe Programı'na yetkili bir "
                          "kullanıcı yazın. Velon'da hiçbir şey değişmedi.")
        .arg(ekran, velon_cumlesi);
}

// --- Dates -------------------------------------------------------------------------------

QPair<QString, QString> donem_icine_kirp(const QString& ilk, const QString& son, const QString& bas, const QString& bit) {
    const QPair<QString, QString> aynen{ilk, son};
    const QDate b = tarih_oku(bas), e = tarih_oku(bit);
    // Without a usable period there is nothing to clip against, so the texts go back exactly as
    // they came, even unreadable ones.
    if (!b.isValid() || !e.isValid() || b > e) return aynen;
    const QDate i = tarih_oku(ilk), s = tarih_oku(son);
    // An unreadable side takes the period's own edge. In the period 01/01/2024–31/12/2024,
    // 15/12/2023–10/02/2024 becomes 01/01/2024–10/02/2024.
    const QDate yeni_ilk = i.isValid() ? std::max(i, b) : b;
    const QDate yeni_son = s.isValid() ? std::min(s, e) : e;
    // The sides cross when the range lies outside the period: 01/03/2023–30/06/2023 would become
    // 01/01/2024–30/06/2023. It is returned unchanged, as is a range whose start lies after its
    // end.
    if (yeni_ilk > yeni_son) return aynen;
    return {yeni_ilk.toString(TARIH_BICIMI), yeni_son.toString(TARIH_BICIMI)};
}

} // namespace velon_robot
