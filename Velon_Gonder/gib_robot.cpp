// The tax-portal robot: command line and dispatch, addresses, its own browser and settings,
// requests through the portal's session token, the login with the user's security code and
// the office account's session. The client queries are in gib_robot_sorgu.cpp.
#include "Velon_Gonder/gib_robot.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/kullanici.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/geri_donus.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTime>
#include <QUrl>
#include <cmath>

namespace gib_robot {

namespace vr = velon_robot;

namespace {

const QString DURDU = QStringLiteral("DURDU: ");
const QString GIRIS_ACILMADI = QStringLiteral("GİB giriş sayfası açılmadı.");
const QString ALTI_RAKAM = QStringLiteral(
    "GİB şifre kutusu yalnız 6 RAKAM kabul ediyor — kayıtlı şifrede harf var. Şifre bilgisini kontrol edin (Dijital "
    "Vergi Dairesi şifresi).");
const QString KOD_GIRILMEDI = QStringLiteral("güvenlik kodu girilmedi — GİB'de hiçbir şey değişmedi.");
const QString MM_YOK =
    QStringLiteral("Mali müşavir e-Beyanname bilgileri girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyanname.");

// Options that take a value, and flags.
const QStringList DEGERLI{QStringLiteral("--cikti"),     QStringLiteral("--sorgu"),    QStringLiteral("--belge-dizin"),
                          QStringLiteral("--belge-id"),  QStringLiteral("--hedefler"), QStringLiteral("--yillar")};
const QStringList BAYRAK{QStringLiteral("--captcha-koprusu"), QStringLiteral("--belge-oto"), QStringLiteral("--yenile")};

int dur(const QString& cumle, int kod) {
    _yaz(DURDU + cumle);
    return kod;
}

bool rakam_mi(const QString& s) {
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

QString taban(QString a) {
    while (a.endsWith(QLatin1Char('/'))) a.chop(1);
    return a;
}

// Debian's /usr/bin/chromium is a launcher script; the browser itself lies beside its files.
QString tarayici_programi(const QString& yol) {
#ifndef Q_OS_WIN
    if (QFileInfo(yol).fileName() == QLatin1String("chromium")) {
        const QString gercek = QStringLiteral("/usr/lib/chromium/chromium");
        if (QFileInfo(gercek).isExecutable()) return gercek;
    }
#endif
    return yol;
}

QJsonValue betik(Surucu& s, const QString& govde, const QJsonArray& arg = {}) { return s.betik(govde, arg); }

// The request script: token from the page's storage, the call with it as bearer.
const QString ISTEK_BETIGI = QStringLiteral(R"JS(
var adres = arguments[0], yontem = arguments[1], govde = arguments[2], bitti = arguments[arguments.length - 1];
var t = null;
try { t = window.sessionStorage.getItem('token'); } catch (e) {}
if (!t) { try { t = window.localStorage.getItem('token'); } catch (e) {} }
if (!t) { bitti(['TOKEN_YOK', '']); return; }
var o = {method: yontem, headers: {'Content-Type': 'application/json', 'Authorization': 'Bearer ' + t}};
if (govde) o.body = govde;
fetch(adres, o).then(function (r) {
  return r.text().then(function (x) { bitti([String(r.status), x]); });
}).catch(function (e) { bitti(['HATA', String(e)]); });
)JS");

const QString CIKIS_BETIGI = QStringLiteral(R"JS(
try { window.sessionStorage.clear(); } catch (e) {}
try { window.localStorage.removeItem('token'); } catch (e) {}
return true;
)JS");

const QString CAPTCHA_BETIGI = QStringLiteral(R"JS(
var i = document.querySelector('img[alt="captchaImg"]');
var s = i ? (i.getAttribute('src') || '') : '';
return s.indexOf('data:image') === 0 ? s : '';
)JS");

const QString HATA_BETIGI = QStringLiteral(R"JS(
var secim = arguments[0], l = [];
secim.forEach(function (c) {
  document.querySelectorAll(c).forEach(function (e) {
    var t = (e.innerText || e.textContent || '').trim();
    if (t && l.indexOf(t) < 0) l.push(t);
  });
});
return l.join(' · ');
)JS");

const QString DUGME_BETIGI = QStringLiteral(R"JS(
var ad = arguments[0], l = document.querySelectorAll('button, input[type=submit], input[type=button], a');
for (var i = 0; i < l.length; i++) {
  var t = (l[i].innerText || l[i].textContent || l[i].value || '').trim();
  if (t === ad) { l[i].click(); return true; }
}
return false;
)JS");

} // namespace

// ---- Lines ----

void _yaz(const QString& satir) { vr::yaz(satir); }

void _bekle(double sn) { vr::uyu(int(std::lround(sn * 1000.0 * vr::_TEMPO()))); }

// ---- The command line ----

QString kullanim() {
    return QStringLiteral(
        "kullanım: Kalemto --velon-gonder --gib-sorgu <VKN/TCKN|ofis> --cikti <dosya> [--sorgu tebligat,borc,sicil,levha"
        "|ebeyan|ebeyan-eksik|ebeyan-donem|ebeyan-token] [--captcha-koprusu] [--belge-dizin <klasör>] [--belge-id "
        "<id,…>] [--belge-oto] [--hedefler <dosya>] [--yillar <yıl,…>] [--yenile]");
}

std::optional<Komut> komutu_coz(const QStringList& argv, QString* neden) {
    Komut k;
    bool kimlik_var = false;
    const auto hata = [&](const QString& n) -> std::optional<Komut> {
        if (neden) *neden = n;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < argv.size(); ++i) {
        QString a = argv.at(i);
        std::optional<QString> deger;
        if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
            deger = a.mid(a.indexOf(QLatin1Char('=')) + 1);
            a = a.left(a.indexOf(QLatin1Char('=')));
        }
        if (DEGERLI.contains(a)) {
            if (!deger) {
                if (i + 1 >= argv.size()) return hata(QStringLiteral("%1 bir değer ister").arg(a));
                deger = argv.at(++i);
            }
            if (a == QLatin1String("--cikti")) k.cikti = *deger;
            else if (a == QLatin1String("--sorgu")) k.sorgu = *deger;
            else if (a == QLatin1String("--belge-dizin")) k.belge_dizin = *deger;
            else if (a == QLatin1String("--hedefler")) k.hedefler = *deger;
            else if (a == QLatin1String("--yillar")) k.yillar = yil_listesi(*deger);
            else if (a == QLatin1String("--belge-id")) {
                for (const QString& p : deger->split(QLatin1Char(',')))
                    if (!p.trimmed().isEmpty()) k.belge_idler << p.trimmed();
            }
        } else if (BAYRAK.contains(a)) {
            if (deger) return hata(QStringLiteral("%1 değer almaz").arg(a));
            if (a == QLatin1String("--captcha-koprusu")) k.kopru = true;
            else if (a == QLatin1String("--belge-oto")) k.belge_oto = true;
            else k.yenile = true;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return hata(QStringLiteral("tanınmayan seçenek: %1").arg(a));
        } else if (!kimlik_var) {
            k.kimlik = a;
            kimlik_var = true;
        } else {
            return hata(QStringLiteral("fazla argüman: %1").arg(a));
        }
    }
    if (!kimlik_var || k.kimlik.trimmed().isEmpty()) return hata(QStringLiteral("VKN/TCKN (ya da 'ofis') gerekli"));
    if (k.cikti.trimmed().isEmpty()) return hata(QStringLiteral("--cikti gerekli"));
    return k;
}

QStringList sorgu_listesi(const QString& liste) {
    QStringList l;
    for (const QString& p : liste.split(QLatin1Char(','))) {
        const QString ad = p.trimmed();
        if (SORGU_ADLARI.contains(ad)) l << ad;
    }
    if (l.isEmpty()) l = {QStringLiteral("tebligat"), QStringLiteral("borc")};
    return l;
}

QList<int> yil_listesi(const QString& liste) {
    QList<int> l;
    for (const QString& p : liste.split(QLatin1Char(','))) {
        const QString y = p.trimmed();
        if (rakam_mi(y)) l << y.toInt();
    }
    return l;
}

int main(const QStringList& argv) {
    QString neden;
    const std::optional<Komut> k = komutu_coz(argv, &neden);
    if (!k) {
        vr::hata_yaz(kullanim());
        vr::hata_yaz(QStringLiteral("gib_robot: hata: ") + neden);
        return SIFRE_YOK;
    }
    try {
        const QString is = k->sorgu.trimmed();
        if (is == QLatin1String("ebeyan-token")) return ebeyan_token(k->cikti, k->yenile, k->kopru);
        if (is == QLatin1String("ebeyan-eksik")) return ebeyan_eksik(k->cikti, k->hedefler, k->kopru);
        if (is == QLatin1String("ebeyan-donem")) return ebeyan_donem(k->cikti, k->hedefler, k->kopru);
        if (is == QLatin1String("ebeyan")) return ebeyan(k->kimlik, k->cikti, k->yillar, k->kopru);
        return sorgula(k->kimlik, k->cikti, sorgu_listesi(is), k->kopru, k->belge_dizin, k->belge_idler, k->belge_oto);
    } catch (const GibHatasi& h) {
        return dur(h.cumle(), HATA);
    }
}

void kaydet() {
    if (!vr::gib_sorgu_girisi()) vr::gib_sorgu_girisi() = [](const QStringList& a) { return gib_robot::main(a); };
}

// ---- Addresses ----

QString _test_adresi(const char* ortam) {
    const QString test = qEnvironmentVariable(ortam).trimmed();
    if (test.isEmpty()) return {};
    const QUrl u(test, QUrl::StrictMode);
    const QString sema = u.scheme().toLower();
    if (u.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && u.userInfo().isEmpty() &&
        cekirdek::geri_donus_mu(u.host()))
        return taban(test);
    // The address itself is outside input: only its name goes to the log.
    cekirdek::gunluk::gunlukcu(QStringLiteral("gib_robot"))
        .warning(QStringLiteral("%1 yok sayıldı: yalnız bu bilgisayarın adresleri (127.0.0.1, ::1, localhost) kabul "
                                "edilir")
                     .arg(QString::fromLatin1(ortam)));
    return {};
}

QString dvd_adresi() {
    if (const QString test = _test_adresi(TEST_ADRESI_ORTAMI); !test.isEmpty()) return test;
    return taban(cekirdek::ebeyan_api::dijital_vd_adresi());
}
QString giris_adresi() { return dvd_adresi() + GIRIS_YOLU; }
QString portal_adresi() { return dvd_adresi() + PORTAL_YOLU; }
QString servis_adresi() { return dvd_adresi() + SERVIS_YOLU; }

// ---- Settings and browser ----

QString _ayar_dosyasi() { return QDir(cekirdek::ayarlar::yerel_dizin()).filePath(AYAR_DOSYA_ADI); }

QJsonObject _ayar_oku() {
    QFile f(_ayar_dosyasi());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll());
    return d.isObject() ? d.object() : QJsonObject();
}

void _ayar_yaz(const QJsonObject& ayar) {
    try {
        altyapi::klasor_olustur(cekirdek::ayarlar::yerel_dizin());
        altyapi::atomik_yaz(_ayar_dosyasi(), QJsonDocument(ayar).toJson(QJsonDocument::Compact), QStringLiteral(".tmp"));
    } catch (...) {
        // A failed write never stops a job: the next run starts a browser of its own.
    }
}

TarayiciSecimi _tarayici() {
    const QList<vr::KuruluTarayici> kurulu = vr::kurulu_tarayicilar();
    if (kurulu.isEmpty()) throw GibHatasi(QStringLiteral("Microsoft Edge ya da Google Chrome bulunamadı."));
    vr::KuruluTarayici secilen = kurulu.first();
    for (const vr::KuruluTarayici& t : kurulu)
        if (t.anahtar == QLatin1String("chrome")) secilen = t;
    return {secilen.anahtar, secilen.ad, tarayici_programi(secilen.yol)};
}

QString _profil(const QString& tur) { return QDir(cekirdek::ayarlar::yerel_dizin()).filePath(PROFIL_ONEKI + tur); }

bool _kendi_tarayicisi_mi(quint16 port) {
    try {
        const QString profil = vr::hazir_komut(QDir::toNativeSeparators(_profil(QString())));
        const QString bayrak = QStringLiteral("--REMOTE-DEBUGGING-PORT=%1").arg(port);
        const auto bizim = [&](const QString& komut) {
            const QString k = vr::hazir_komut(komut);
            return k.contains(profil) && (k.contains(bayrak + QLatin1Char(' ')) || k.endsWith(bayrak));
        };
        // The listener's command line, when the process list knows it.
        const vr::SurecDokumu d = vr::_surec_dokumu();
        if (const qint64 pid = vr::_port_pid(port); pid > 0 && d.contains(pid)) return bizim(d.value(pid).komut);
        // Else the browser's own answer: it gives its command line to an automation client
        // (this robot starts its browser for one); any other browser counts as foreign.
        const std::optional<QJsonObject> surum = vr::devtools_surum(port, 3000);
        if (!surum) return false;
        vr::CdpBaglantisi b;
        if (!b.ac(QUrl(surum->value(QStringLiteral("webSocketDebuggerUrl")).toString()), 3000)) return false;
        const std::optional<QJsonObject> c = b.komut(QStringLiteral("Browser.getBrowserCommandLine"), {}, 3000);
        b.kapat();
        if (!c) return false;
        QStringList arg;
        for (const QJsonValue& v : c->value(QStringLiteral("result")).toObject().value(QStringLiteral("arguments")).toArray())
            arg << v.toString();
        return bizim(arg.join(QLatin1Char(' ')));
    } catch (...) {
        return false;
    }
}

std::unique_ptr<Surucu> _surucu() {
    const QJsonObject ayar = _ayar_oku();
    quint16 port = quint16(ayar.value(QStringLiteral("port")).toInt());
    QString tur = ayar.value(QStringLiteral("tarayici")).toString();
    bool yeni = true;
    if (port > 0 && vr::_devtools_mu(port)) {
        // Only a browser on this robot's own profile is reused: closing the office session
        // deletes every cookie of the browser it runs in.
        if (_kendi_tarayicisi_mi(port)) yeni = false;
        else _yaz(QStringLiteral("  … kayıtlı port %1 başka bir tarayıcının — GİB için yeni pencere açılıyor").arg(port));
    }
    if (yeni) {
        const TarayiciSecimi t = _tarayici();
        const QString baslamadi = QStringLiteral("%1 başlatılamadı.").arg(t.ad);
        port = vr::_bos_port();
        if (port == 0) throw GibHatasi(baslamadi);
        const QString profil = _profil(t.tur);
        altyapi::klasor_olustur(profil);
        QStringList arg{QStringLiteral("--remote-debugging-port=%1").arg(port),
                        QStringLiteral("--user-data-dir=") + QDir::toNativeSeparators(profil),
                        QStringLiteral("--no-first-run"),
                        QStringLiteral("--no-default-browser-check"),
                        QStringLiteral("--disable-sync"),
                        QStringLiteral("--disable-features=msImplicitSignin"),
                        QStringLiteral("--enable-automation"),
                        QStringLiteral("--start-minimized")};
#ifndef Q_OS_WIN
        // Chromium refuses to start its sandbox as root.
        if (altyapi::sistem_kullanici_adi() == QLatin1String("root")) arg << QStringLiteral("--no-sandbox");
#endif
        arg << giris_adresi();
        QProcess p;
        p.setProgram(t.yol);
        p.setArguments(arg);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        if (!p.startDetached()) throw GibHatasi(baslamadi);
        // The browser's start is waited for with its whole limit, however short the others are.
        const qint64 son = vr::simdi_ms() + vr::tarayici_siniri(30000);
        bool acildi = false;
        for (;;) {
            if (vr::_devtools_mu(port)) {
                acildi = true;
                break;
            }
            if (vr::simdi_ms() >= son) break;
            vr::uyu(800);
        }
        if (!acildi) throw GibHatasi(baslamadi);
        tur = t.tur;
        // Only these two keys: a remembered office identity never survives a new browser.
        _ayar_yaz(QJsonObject{{QStringLiteral("port"), int(port)}, {QStringLiteral("tarayici"), tur}});
        _yaz(QStringLiteral("  … GİB penceresi %1 ile arka planda açıldı").arg(t.ad));
    }
    vr::SurucuAyari a;
    a.port = port;
    a.tur = tur == QLatin1String("edge") ? QStringLiteral("edge") : QStringLiteral("chrome");
    a.sure_ms = vr::tarayici_siniri(40000);
    std::unique_ptr<Surucu> s;
    try {
        s = Surucu::baglan(a);
    } catch (const velon_robot::SurucuHatasi& h) {
        throw GibHatasi(QStringLiteral("GİB penceresine bağlanılamadı (%1).").arg(h.mesaj()));
    }
    s->sureleri_kur(vr::sure(60000), vr::sure(90000));
    _portal_sekmesi(*s);
    _kucult(*s);
    return s;
}

void _portal_sekmesi(Surucu& s) {
    try {
        const QStringList sekmeler = s.pencereler();
        if (sekmeler.size() <= 1) return;
        const QString konak = QUrl(dvd_adresi()).host();
        const quint16 dvd_port = quint16(QUrl(dvd_adresi()).port(0));
        QString portal;
        for (const QString& t : sekmeler) {
            try {
                s.pencereye_gec(t);
                const QUrl u(s.adres());
                if (u.host() == konak && quint16(u.port(0)) == dvd_port) {
                    portal = t;
                    break;
                }
            } catch (...) {
            }
        }
        const QString kalan = portal.isEmpty() ? sekmeler.first() : portal;
        int acik = int(sekmeler.size());
        for (const QString& t : sekmeler) {
            if (t == kalan || acik <= 1) continue;
            try {
                s.pencereye_gec(t);
                s.pencereyi_kapat();
                --acik;
            } catch (...) {
            }
        }
        s.pencereye_gec(kalan);
    } catch (...) {
    }
}

void _kucult(Surucu& s) {
    try {
        const QJsonObject p = s.cdp(QStringLiteral("Browser.getWindowForTarget"));
        const int pencere = p.value(QStringLiteral("windowId")).toInt();
        const QString durum = p.value(QStringLiteral("bounds")).toObject().value(QStringLiteral("windowState")).toString();
        if (durum == QLatin1String("minimized")) return;
        s.cdp(QStringLiteral("Browser.setWindowBounds"),
              {{QStringLiteral("windowId"), pencere},
               {QStringLiteral("bounds"), QJsonObject{{QStringLiteral("windowState"), QStringLiteral("minimized")}}}});
    } catch (...) {
    }
}

// ---- Session ----

IstekSonucu _istek(Surucu& s, const QString& yol, const std::optional<Json>& govde, const QString& yontem_) {
    const QString yontem = !yontem_.isEmpty() ? yontem_ : govde ? QStringLiteral("POST") : QStringLiteral("GET");
    const QString metin = govde ? altyapi::qs(govde->dump(-1, ' ', false, Json::error_handler_t::replace)) : QString();
    QJsonArray cevap;
    try {
        cevap = s.async_betik(ISTEK_BETIGI, QJsonArray{QJsonValue(servis_adresi() + yol), QJsonValue(yontem), QJsonValue(metin)}).toArray();
    } catch (const velon_robot::SurucuHatasi&) {
        return {std::nullopt, QStringLiteral("GİB cevabı HATA"), QStringLiteral("HATA")};
    }
    const QString durum = cevap.at(0).toString();
    if (durum == QLatin1String("TOKEN_YOK")) return {std::nullopt, QStringLiteral("oturum yok"), durum};
    if (durum != QLatin1String("200")) return {std::nullopt, QStringLiteral("GİB cevabı %1").arg(durum), durum};
    const std::optional<Json> j = altyapi::json_coz(cevap.at(1).toString().toUtf8(), static_cast<QString*>(nullptr));
    if (!j) return {std::nullopt, QStringLiteral("GİB cevabı okunamadı"), durum};
    return {*j, {}, durum};
}

QString _metin(const Json& j, const char* ad) {
    if (!j.is_object()) return {};
    const auto it = j.find(ad);
    if (it == j.end() || it->is_null()) return {};
    if (it->is_string()) return altyapi::qs(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<long long>());
    if (it->is_number()) return QString::number(it->get<double>(), 'f', 0);
    if (it->is_boolean()) return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString _oturumdaki_vkn(Surucu& s) {
    try {
        const QString adres = s.adres();
        if (!adres.contains(QLatin1String("/portal")) || adres.contains(QLatin1String("/login"))) return {};
        const IstekSonucu r = _istek(s, QStringLiteral("/api/sicil-bilgileri/kisisel-bilgiler"));
        if (!r.cevap) return {};
        const QString vkn = _metin(*r.cevap, "vkn");
        return vkn.isEmpty() ? _metin(*r.cevap, "tckn") : vkn;
    } catch (...) {
        return {};
    }
}

void _cikis(Surucu& s) {
    try {
        betik(s, CIKIS_BETIGI);
    } catch (...) {
    }
}

// ---- Login ----

QString giris_reddi(const QString& metin) {
    const QString k = vr::_kat(metin);
    const auto biri = [&](std::initializer_list<const char*> l) {
        for (const char* p : l)
            if (k.contains(QLatin1String(p))) return true;
        return false;
    };
    const bool kod = biri({"DOGRULAMA KOD", "GUVENLIK KOD", "CAPTCHA", "RESIMDEKI"});
    const bool sifre = biri({"SIFRE", "PAROLA", "KULLANICI KOD", "KULLANICI ADI", "HATALI KULLANICI"});
    if (kod && !sifre) return QStringLiteral("kod");
    if (sifre && !kod) return QStringLiteral("sifre");
    if (kod && sifre)
        return k.contains(QLatin1String("KULLANICI KOD")) && !k.contains(QLatin1String("DOGRULAMA")) &&
                       !k.contains(QLatin1String("GUVENLIK"))
                   ? QStringLiteral("sifre")
                   : QStringLiteral("kod");
    return {};
}

QString _captcha(Surucu& s, const QString& klasor) {
    try {
        if (klasor.isEmpty() || !altyapi::klasor_olustur(klasor).isEmpty()) return {};
        const QString yol =
            QDir(klasor).filePath(QStringLiteral("gib_captcha_%1.png").arg(QTime::currentTime().toString(QStringLiteral("HHmmss"))));
        QByteArray png;
        for (int i = 0; i < 20 && png.isEmpty(); ++i) {
            if (i > 0) vr::uyu(500);
            QString src;
            try {
                src = betik(s, CAPTCHA_BETIGI).toString();
            } catch (...) {
            }
            if (!src.isEmpty()) png = QByteArray::fromBase64(src.mid(src.indexOf(QLatin1Char(',')) + 1).toLatin1());
        }
        if (png.isEmpty()) png = s.ekran_goruntusu();
        if (png.isEmpty()) return {};
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(png) != png.size()) return {};
        return yol;
    } catch (...) {
        return {};
    }
}

QString _hata_metni(Surucu& s) {
    try {
        return betik(s, HATA_BETIGI,
                     QJsonArray{QJsonValue(QJsonArray{QStringLiteral("[role=alert]"), QStringLiteral(".MuiAlert-message"),
                                                      QStringLiteral(".notistack-SnackbarContainer"), QStringLiteral(".Mui-error"),
                                                      QStringLiteral("p.MuiFormHelperText-root")})})
            .toString()
            .trimmed();
    } catch (...) {
        return {};
    }
}

int giris(Surucu& s, const Giris& g, const QString& klasor, bool kopru) {
    for (int deneme = 1; deneme <= _CAPTCHA_DENEME; ++deneme) {
        try {
            s.yukle(giris_adresi());
        } catch (const velon_robot::SurucuHatasi&) {
            // The form's wait below decides.
        }
        _kucult(s);
        std::optional<velon_robot::Oge> kullanici;
        const qint64 son = vr::simdi_ms() + vr::sure(20000);
        for (;;) {
            try {
                kullanici = s.bul(QStringLiteral("#userid"));
            } catch (...) {
            }
            if (kullanici || vr::simdi_ms() >= son) break;
            vr::uyu(500);
        }
        if (!kullanici) return dur(GIRIS_ACILMADI, HATA);
        if (!vr::_alani_yaz(s, *kullanici, g.kullanici)) return dur(QStringLiteral("'userid' alanı yazılamadı."), HATA);
        std::optional<velon_robot::Oge> sifre;
        try {
            sifre = s.bul(QStringLiteral("#sifre"));
        } catch (...) {
        }
        if (!sifre || !vr::_alani_yaz(s, *sifre, g.parola)) {
            if (sifre && !rakam_mi(g.parola)) return dur(ALTI_RAKAM, GIRIS_REDDI);
            return dur(QStringLiteral("'sifre' alanı yazılamadı."), HATA);
        }
        _yaz(QStringLiteral("[OK] kullanıcı kodu ve şifre girildi"));

        const QString resim = _captcha(s, klasor);
        QString kod;
        if (kopru) {
            kod = vr::_captcha_sor(resim);
        } else {
            _yaz(QStringLiteral("CAPTCHA_RESMI: ") + resim);
            kod = vr::satir_oku();
        }
        if (kod.trimmed().isEmpty()) return dur(KOD_GIRILMEDI, KOD_YOK);
        std::optional<velon_robot::Oge> dk;
        try {
            dk = s.bul(QStringLiteral("#dk"));
        } catch (...) {
        }
        if (!dk || !vr::_alani_yaz(s, *dk, kod.trimmed()))
            return dur(QStringLiteral("güvenlik kodu kutusuna yazılamadı."), HATA);
        try {
            betik(s, DUGME_BETIGI, QJsonArray{QStringLiteral("Giriş Yap")});
        } catch (...) {
        }
        _yaz(QStringLiteral("  … giriş yapılıyor"));

        QString hata;
        const qint64 bitis = vr::simdi_ms() + vr::sure(25000);
        for (;;) {
            QString adres;
            try {
                adres = s.adres();
            } catch (...) {
            }
            if (adres.contains(QLatin1String("/portal")) && !adres.contains(QLatin1String("/login"))) {
                _yaz(QStringLiteral("[OK] GİB'e giriş yapıldı"));
                _bekle(2);
                return TAMAM;
            }
            hata = _hata_metni(s);
            if (!hata.isEmpty()) {
                vr::uyu(500);
                if (const QString yeni = _hata_metni(s); !yeni.isEmpty()) hata = yeni;
                break;
            }
            if (vr::simdi_ms() >= bitis) break;
            vr::uyu(700);
        }
        if (hata.isEmpty()) hata = _hata_metni(s);
        if (giris_reddi(hata) == QLatin1String("sifre"))
            return dur(QStringLiteral("GİB girişi reddetti: %1 — Şifre Bilgileri'ni kontrol edin (aynı şifreyle yeniden "
                                      "denenmedi).")
                           .arg(hata),
                       GIRIS_REDDI);
        if (deneme < _CAPTCHA_DENEME)
            _yaz(QStringLiteral("  [!] güvenlik kodu tutmadı%1 — yeni kod isteniyor (%2/%3)")
                     .arg(hata.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(hata), QString::number(deneme),
                          QString::number(_CAPTCHA_DENEME)));
    }
    return dur(QStringLiteral("güvenlik kodu %1 kez tutmadı.").arg(_CAPTCHA_DENEME), GIRIS_REDDI);
}

// ---- The office account's session ----

std::pair<std::unique_ptr<Surucu>, int> _mm_oturumu(bool kopru) {
    QMap<QString, QString> hesap;
    try {
        hesap = cekirdek::musteri_sifre::ebeyan_oku();
    } catch (...) {
        return {nullptr, dur(_hata_cumlesi(), SIFRE_YOK)};
    }
    const QString kullanici = hesap.value(QStringLiteral("kullanici"));
    const QString sifre = hesap.value(QStringLiteral("sifre")).isEmpty() ? hesap.value(QStringLiteral("parola"))
                                                                         : hesap.value(QStringLiteral("sifre"));
    if (kullanici.isEmpty() || sifre.isEmpty()) return {nullptr, dur(MM_YOK, SIFRE_YOK)};
    std::unique_ptr<Surucu> s;
    try {
        s = _surucu();
    } catch (...) {
        return {nullptr, dur(_hata_cumlesi(), HATA)};
    }
    const QString acik = _oturumdaki_vkn(*s);
    const QString hatirlanan = _ayar_oku().value(QStringLiteral("mm_kimlik")).toString();
    if (!acik.isEmpty() && acik == hatirlanan) {
        _yaz(QStringLiteral("[OK] mali müşavir oturumu zaten açık"));
        return {std::move(s), TAMAM};
    }
    _cikis(*s);
    const int kod = giris(*s, {kullanici, sifre}, QDir(vr::kayit_koku()).filePath(QStringLiteral("gib_mm")), kopru);
    if (kod != TAMAM) return {std::move(s), kod};
    QJsonObject ayar = _ayar_oku();
    ayar.insert(QStringLiteral("mm_kimlik"), _oturumdaki_vkn(*s));
    _ayar_yaz(ayar);
    return {std::move(s), TAMAM};
}

bool _mm_oturumunu_kapat(Surucu& s) {
    bool tamam = true;
    try {
        s.yukle(portal_adresi());
    } catch (...) {
        tamam = false;
    }
    try {
        betik(s, CIKIS_BETIGI);
    } catch (...) {
        tamam = false;
    }
    try {
        s.cdp(QStringLiteral("Network.clearBrowserCookies"));
    } catch (...) {
        tamam = false;
    }
    try {
        s.yukle(giris_adresi());
    } catch (...) {
        tamam = false;
    }
    _kucult(s);
    QJsonObject ayar = _ayar_oku();
    if (!ayar.value(QStringLiteral("mm_kimlik")).toString().isEmpty()) {
        ayar.insert(QStringLiteral("mm_kimlik"), QString());
        _ayar_yaz(ayar);
    }
    _yaz(tamam ? QStringLiteral("  … mali müşavir oturumu kapatıldı")
               : QStringLiteral("  [!] mali müşavir oturumu tam kapatılamadı"));
    return tamam;
}

QString _hata_cumlesi(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const GibHatasi& h) {
        return h.cumle();
    } catch (...) {
        try {
            return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        } catch (...) {
            return QStringLiteral("beklenmeyen bir engel (ayrıntı günlükte)");
        }
    }
}

} // namespace gib_robot
