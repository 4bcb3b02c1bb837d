// The declaration page's tax-portal jobs of the main window: the e-Beyanname completion of the
// declarations whose files did not come from Velon. Only one tax-portal job runs at a time (the
// busy gate); the job is one robot process watched by the tax-portal runner, and the page's job
// strip shows its steps and its summary. Everything here runs on the GUI thread.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Altyapi/sayi_eki.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Arayuz/beyanname/parca_ebeyan_eksik.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Cekirdek/velon/velon_sifre.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStatusBar>
#include <QTemporaryDir>

namespace arayuz {

namespace bt = cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

const QString TAMAMLA_ASAMASI = QStringLiteral("e-Beyanname'den tamamla");
const QString ROBOT_SESSIZ = QStringLiteral("robot sonuç vermeden durdu");
const QString SATIR_AYRACI = QStringLiteral("  │  ");

QString modul_adi() { return cekirdek::modul_adlari::BEYANNAME_TAKIBI.toString(); }

void klasoru_sil(QString& yol) {
    if (!yol.isEmpty()) QDir(yol).removeRecursively();
    yol.clear();
}

} // namespace

QString AnaPencere::gib_mesgul() const { return gib_kilidi::mesgul(); }

std::pair<QString, QString> AnaPencere::ebeyan_ozeti(const bt::EbeyanSonucu* r, const QString& sebep,
                                                     bool durduruldu) {
    if (r) {
        QStringList parcalar{QStringLiteral("e-Beyanname: %1 tamamlandı").arg(r->indi)};
        if (r->bulunamadi > 0) parcalar << QStringLiteral("%1 bulunamadı").arg(r->bulunamadi);
        if (const qsizetype diger = r->hatalar.size() - r->bulunamadi; diger > 0)
            parcalar << QStringLiteral("%1 sorun").arg(diger);
        return {parcalar.join(QStringLiteral(", ")),
                r->hatalar.isEmpty() ? QStringLiteral("tamam") : QStringLiteral("uyari")};
    }
    if (durduruldu) return {QStringLiteral("e-Beyanname tamamlaması durduruldu"), QStringLiteral("uyari")};
    return {QStringLiteral("e-Beyanname'den alınamadı: %1").arg(sebep.isEmpty() ? ROBOT_SESSIZ : sebep),
            QStringLiteral("hata")};
}

bool AnaPencere::_ebeyan_eksik_baslat(const QVariantMap& sorgu, const QStringList& anahtarlar_,
                                      const QString& velon_ozeti) {
    _ebeyan_not.clear();
    const auto tamsayi = [&](const char* ad) {
        bool tamam = false;
        const int d = sorgu.value(QLatin1String(ad)).toInt(&tamam);
        return tamam ? d : 0;
    };
    const int yil = tamsayi("yil"), ay = tamsayi("ay");
    QStringList anahtarlar;
    for (const QString& a : anahtarlar_.isEmpty() ? _beyanname_son_istek.value(QStringLiteral("anahtarlar")).toStringList()
                                                  : anahtarlar_)
        if (!a.isEmpty()) anahtarlar << a;

    Json hedefler, atlanan = Json::array();
    try {
        bool okunamadi = false;
        const Json havuz = bt::havuz_oku({}, &okunamadi);
        if (okunamadi) return false;
        hedefler = bt::ebeyan_hedefleri(havuz, {}, yil, ay, anahtarlar, {}, &atlanan);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        return false;
    }
    if (!hedefler.is_array() || hedefler.empty()) {
        if (atlanan.is_array() && !atlanan.empty()) {
            QString en_erken;
            for (const Json& a : atlanan) {
                const QString s = a.contains("sonraki") && a["sonraki"].is_string() ? altyapi::qs(a["sonraki"]) : QString();
                if (!s.isEmpty() && (en_erken.isEmpty() || s < en_erken)) en_erken = s;
            }
            _ebeyan_not = QStringLiteral("%1 kayıt e-Beyanname'de az önce bulunamadı — %2 sonra yeniden denenir")
                              .arg(QString::number(atlanan.size()), altyapi::sayi_ekli(bt::saat_tr(en_erken), altyapi::SayiEki::Ayrilma));
        }
        return false;
    }
    const QString sayi = QString::number(hedefler.size());
    if (!cekirdek::musteri_sifre::ebeyan_kayitli()) {
        _ebeyan_not = QStringLiteral("%1 beyannamenin dosyası Velon'dan inmedi — e-Beyanname'den almak için Ayarlar › "
                                     "Ofis İşlemleri › e-Beyanname bilgilerini girin")
                          .arg(sayi);
        statusBar()->showMessage(_ebeyan_not + QLatin1Char('.'));
        return false;
    }
    if (const QString mesgul = gib_mesgul(); !mesgul.isEmpty()) {
        _ebeyan_not = QStringLiteral("%1 beyanname e-Beyanname'den alınamadı — %2").arg(sayi, gib_kilidi::mesgul_metni(mesgul));
        return false;
    }
    if (ekransiz_mi()) return false;

    // The targets name clients: the folder is private (QTemporaryDir makes it for the user only).
    QTemporaryDir gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("ebeyan_eksik_XXXXXX")));
    if (!gecici.isValid()) return false;
    gecici.setAutoRemove(false);
    QString klasor = gecici.path();
    const QString hedef_yolu = QDir(klasor).filePath(QStringLiteral("hedefler.json"));
    if (!altyapi::atomik_yaz(hedef_yolu, altyapi::json_metni(hedefler, 1))) {
        klasoru_sil(klasor);
        return false;
    }
    const QString cikti = QDir(klasor).filePath(QStringLiteral("sonuc.json"));
    klasoru_sil(_ebeyan_gecici);
    _ebeyan_gecici = klasor;

    auto* is = new EbeyanEksikIsi(bt::ebeyan_komutu(cikti, hedef_yolu), cikti, this);
    for (const Json& h : hedefler)
        if (h.contains("anahtar") && h["anahtar"].is_string()) is->anahtarlar << altyapi::qs(h["anahtar"]);
    is->velon_ozeti = velon_ozeti;
    _ebeyan_isi = is;
    connect(is, &EbeyanEksikIsi::adim, this, &AnaPencere::_ebeyan_eksik_adim);
    connect(is, &EbeyanEksikIsi::bitti, this, &AnaPencere::_ebeyan_eksik_bitti);
    ekran_beyanname->is_durumu(true, QStringLiteral("Velon'dan inmeyen %1 beyanname e-Beyanname'den alınıyor…").arg(sayi));
    ekran_beyanname->is_ilerleme({{QStringLiteral("ekle"), TAMAMLA_ASAMASI}});
    is->basla();
    return true;
}

void AnaPencere::_ebeyan_eksik_adim(const QString& mesaj) {
    ekran_beyanname->is_adimi(mesaj);
    statusBar()->showMessage(modul_adi() + QStringLiteral(" · ") + mesaj);
}

void AnaPencere::_ebeyan_eksik_bitti(const QString& yol, const QString& sebep) {
    EbeyanEksikIsi* is = qobject_cast<EbeyanEksikIsi*>(sender());
    if (!is) is = _ebeyan_isi.data();
    const bool durduruldu = is && is->durduruldu;
    const QStringList anahtarlar = is ? is->anahtarlar : QStringList();
    const QString velon_ozeti = is ? is->velon_ozeti : QString();

    std::pair<QString, QString> ozet;
    QStringList sorunlar;
    try {
        if (!yol.isEmpty()) {
            const bt::EbeyanSonucu r = bt::ebeyan_sonucunu_isle(yol);
            sorunlar = r.hatalar;
            ozet = ebeyan_ozeti(&r);
        } else {
            // A run without a result waits out the retry pause, so that the next fetch does not
            // ask for a security code again at once; a stop by the user is no attempt.
            if (!durduruldu) bt::ebeyan_denemesi_yaz(anahtarlar, sebep.isEmpty() ? ROBOT_SESSIZ : sebep);
            ozet = ebeyan_ozeti(nullptr, sebep, durduruldu);
        }
    } catch (...) {
        ozet = {QStringLiteral("e-Beyanname sonucu işlenemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi()),
                QStringLiteral("hata")};
    }
    // The targets and the result (which may hold client data) never outlive the job.
    klasoru_sil(_ebeyan_gecici);
    if (is) is->deleteLater();
    if (is == _ebeyan_isi) _ebeyan_isi.clear();

    const QString satir = velon_ozeti.isEmpty() ? ozet.first : velon_ozeti + SATIR_AYRACI + ozet.first;
    ekran_beyanname->is_durumu(false, satir, ozet.second);
    ekran_beyanname->yenile();
    QString bildirim = QStringLiteral("Beyanname takibi: ") + satir;
    if (!sorunlar.isEmpty()) bildirim += QStringLiteral(" — ") + sorunlar.mid(0, 3).join(QStringLiteral("; "));
    bildir(bildirim, QString::fromLatin1(ozet.second == QLatin1String("tamam") ? parca_bildirim::OK : parca_bildirim::UYARI));
}

// ---- The Velon fetch ----

namespace {

const QString VELON_MESGUL = QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin.");
const QString ISLE_ASAMASI = QStringLiteral("Dosyaları işle");
const QString SONUC_DOSYASI = QStringLiteral("beyanname_takip.json");

Json kayit_json(const QVariant& v) {
    const QByteArray b = QJsonDocument(QJsonObject::fromVariantMap(v.toMap())).toJson(QJsonDocument::Compact);
    try {
        return Json::parse(b.toStdString());
    } catch (...) {
        return Json::object();
    }
}

QString kayit_anahtari(const Json& k) {
    return k.is_object() && k.contains("anahtar") && k["anahtar"].is_string() ? altyapi::qs(k["anahtar"]) : QString();
}

QVariantMap sorgu_haritasi(const Json& sorgu) {
    QVariantMap m;
    for (const char* a : {"yil", "ay"}) {
        int d = 0;
        if (sorgu.is_object() && sorgu.contains(a)) {
            const Json& v = sorgu[a];
            if (v.is_number_integer()) d = v.get<int>();
            else if (v.is_string()) d = altyapi::qs(v).toInt();
        }
        m.insert(QLatin1String(a), d);
    }
    return m;
}

} // namespace

bool AnaPencere::_beyanname_al(const QVariantMap& istek, bool otomatik) {
    const QString uyari = QString::fromLatin1(parca_bildirim::UYARI);
    const auto [hazir, neden] = cekirdek::velon_gonder::robot_hazir();
    if (!hazir) {
        ekran_beyanname->is_durumu(false, neden, QStringLiteral("uyari"));
        bildir(neden, uyari);
        return false;
    }
    const bool isleniyor = _beyanname_yurutucu && _beyanname_yurutucu->calisiyor();
    if (ciktilar->is_seridi->mesgul() || isleniyor || (_ebeyan_isi && _ebeyan_isi->calisiyor())) {
        bildir(VELON_MESGUL, uyari);
        return false;
    }
    const QString kip = istek.value(QStringLiteral("kip")).toString().isEmpty() ? QStringLiteral("sorgu")
                                                                               : istek.value(QStringLiteral("kip")).toString();
    QList<Json> kayitlar;
    for (const QVariant& v : istek.value(QStringLiteral("kayitlar")).toList())
        if (Json k = kayit_json(v); k.is_object() && !k.empty()) kayitlar << k;
    QStringList ebeyan;
    for (const QString& a : istek.value(QStringLiteral("ebeyan")).toStringList())
        if (!a.isEmpty()) ebeyan << a;

    // Only e-Beyanname can give these: nothing for Velon.
    if (kip == QLatin1String("liste") && kayitlar.isEmpty() && !ebeyan.isEmpty()) {
        _beyanname_son_istek = {{QStringLiteral("kip"), kip}, {QStringLiteral("anahtarlar"), ebeyan}};
        const bool basladi = _ebeyan_eksik_baslat({}, ebeyan);
        if (!basladi)
            ekran_beyanname->is_durumu(false, _ebeyan_not.isEmpty() ? QStringLiteral("e-Beyanname'den alınacak kayıt kalmadı.")
                                                                    : _ebeyan_not,
                                       QStringLiteral("uyari"));
        return basladi;
    }

    const Json havuz = bt::havuz_oku();
    QTemporaryDir gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("velon_beyan_XXXXXX")));
    if (!gecici.isValid()) {
        bildir(QStringLiteral("Geçici klasör açılamadı."), uyari);
        return false;
    }
    gecici.setAutoRemove(false);
    QString klasor = gecici.path();
    const auto yaz = [&](const QString& ad, const Json& veri) {
        return altyapi::atomik_yaz(QDir(klasor).filePath(ad), altyapi::json_metni(veri, 1));
    };
    const QList<std::pair<QString, QString>> takilan = bt::takilan_kimlikler(havuz);
    if (!takilan.isEmpty()) {
        Json l = Json::array();
        for (const auto& [oid, tur] : takilan) l.push_back(Json::array({altyapi::ss(oid), altyapi::ss(tur)}));
        yaz(QStringLiteral("takilan.json"), l);
    }

    const int bu_yil = QDate::currentDate().year();
    int yil = istek.value(QStringLiteral("yil")).toInt(), ay = istek.value(QStringLiteral("ay")).toInt();
    if (otomatik && ay == 0) std::tie(yil, ay) = bt::onceki_ay();
    QStringList komut;
    QString liste_notu, kapsam;
    QStringList anahtarlar;
    const bool liste_kipi = kip == QLatin1String("liste") && !kayitlar.isEmpty();
    if (liste_kipi) {
        const bt::TarihAraligi aralik = bt::secim_araligi(kayitlar);
        const QString liste_yolu = QDir(klasor).filePath(QStringLiteral("liste.json"));
        yaz(QStringLiteral("liste.json"), bt::indir_listesi(kayitlar));
        komut = bt::sorgu_komutu(klasor, aralik.first, aralik.second, 0, QStringLiteral("liste"), liste_yolu, false, 0, 0, true);
        for (const Json& k : kayitlar)
            if (const QString a = kayit_anahtari(k); !a.isEmpty()) anahtarlar << a;
        kapsam = QStringLiteral("seçilen %1 kaydın dosyaları").arg(kayitlar.size());
        yil = ay = 0;
    } else {
        if (ay && !yil) yil = bu_yil;
        if (!yil) yil = bu_yil;
        const bt::TarihAraligi aralik = bt::donem_araligi(yil);
        const bool indir = ay && cekirdek::ayarlar::beyanname_sorguyla_indir();
        komut = bt::sorgu_komutu(klasor, aralik.first, aralik.second, bu_yil, indir ? QStringLiteral("tumu") : QString(), {},
                                 true, ay, ay ? yil : 0, true);
        if (!ay)
            liste_notu = QStringLiteral("yalnız liste alındı — dosyaları indirmek için bir ay seçip yeniden 'Velon'dan Al' deyin");
        else if (!indir)
            liste_notu = QStringLiteral("dosya indirme ayarı kapalı (Ayarlar › Ofis İşlemleri)");
        kapsam = ay ? QStringLiteral("%1 %2 dönemi%3")
                          .arg(bt::ay_adi(ay))
                          .arg(yil)
                          .arg(indir ? QStringLiteral(" · dosyalar baştan indirilecek")
                                     : QStringLiteral(" · yalnız liste (indirme ayarı kapalı)"))
                    : QStringLiteral("%1 yılının tamamı · yalnız liste (ay seçince dosyalar da iner)").arg(yil);
    }
    anahtarlar << ebeyan;
    // Pending before the start, so that an end reported at once still finds it.
    _beyanname_istek = {{QStringLiteral("gecici"), klasor}, {QStringLiteral("kip"), liste_kipi ? kip : QStringLiteral("sorgu")},
                        {QStringLiteral("liste_notu"), liste_notu}, {QStringLiteral("yil"), yil},
                        {QStringLiteral("ay"), ay}, {QStringLiteral("anahtarlar"), anahtarlar}};
    const bool basladi = ciktilar->is_seridi->rapor_baslat(QStringLiteral("Ofis"), bt::RAPOR_TURU,
                                                           modul_adi() + QStringLiteral(" · Velon"), {}, klasor, {}, {}, komut);
    if (!basladi) {
        _beyanname_istek.clear();
        klasoru_sil(klasor);
        bildir(QStringLiteral("Şu an başka bir Velon işi sürüyor."), uyari);
        return false;
    }
    ekran_beyanname->is_durumu(true, QStringLiteral("Velon'dan alınıyor — ") + kapsam);
    bildir(QStringLiteral("Beyannameler Velon'dan isteniyor — %1. Velon'da hiçbir şey değişmez, hiçbir beyanname onaylanmaz.")
               .arg(kapsam));
    return true;
}

void AnaPencere::_beyanname_indi(const QString& yol_) {
    QVariantMap istek = _beyanname_istek;
    _beyanname_istek.clear();
    _beyanname_son_istek = istek;
    QString klasor = istek.value(QStringLiteral("gecici")).toString();
    QString yol = yol_;
    const QString hata = QString::fromLatin1(parca_bildirim::HATA);
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        QString sebep;
        try {
            sebep = ciktilar->is_seridi->son_sebep();
        } catch (...) {
        }
        const bool durduruldu = ciktilar->is_seridi->kullanici_durdurdu;
        const QString kismi = klasor.isEmpty() ? QString() : QDir(klasor).filePath(SONUC_DOSYASI);
        if (!kismi.isEmpty() && QFileInfo(kismi).isFile()) {
            yol = kismi;
            _beyanname_son_istek.insert(QStringLiteral("ebeyan_yok"), durduruldu);
            _beyanname_son_istek.insert(
                QStringLiteral("liste_notu"),
                durduruldu ? QStringLiteral("durduruldu — o ana kadar inenler işlendi")
                           : QStringLiteral("Velon yarıda kaldı (%1) — inenler işlendi, eksikler e-Beyanname'den alınıyor")
                                 .arg(sebep.isEmpty() ? QStringLiteral("bağlantı koptu") : sebep));
        } else if (istek.value(QStringLiteral("kip")).toString() != QLatin1String("liste") &&
                   istek.value(QStringLiteral("ay")).toInt() != 0 && !durduruldu) {
            klasoru_sil(klasor);
            const QString ozet = QStringLiteral("Velon'a bağlanılamadı%1").arg(sebep.isEmpty() ? QString() : QStringLiteral(" (") + sebep + u')');
            if (_ebeyan_eksik_baslat({{QStringLiteral("yil"), istek.value(QStringLiteral("yil"))},
                                      {QStringLiteral("ay"), istek.value(QStringLiteral("ay"))}},
                                     {}, ozet))
                return;
            const QString metin = _ebeyan_not.isEmpty() ? ozet : ozet + QStringLiteral(" — ") + _ebeyan_not;
            ekran_beyanname->is_durumu(false, metin, QStringLiteral("hata"));
            bildir(QStringLiteral("Beyannameler Velon'dan alınamadı — ") + metin, hata);
            return;
        } else {
            ekran_beyanname->is_durumu(false,
                                       QStringLiteral("Velon'dan alınamadı: %1")
                                           .arg(sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da") : sebep),
                                       QStringLiteral("hata"));
            bildir(QStringLiteral("Beyannameler Velon'dan alınamadı%1").arg(sebep.isEmpty() ? QStringLiteral(".") : QStringLiteral(" — ") + sebep),
                   hata);
            klasoru_sil(klasor);
            return;
        }
    }
    _beyanname_gecici = klasor;
    _beyanname_isle(yol);
}

void AnaPencere::_beyanname_isle(const QString& yol) {
    auto* isci = new isciler::BeyannameIsleIscisi(yol);
    isci->gecici = _beyanname_gecici;
    isci->anahtarlar = _beyanname_son_istek.value(QStringLiteral("anahtarlar")).toStringList();
    isci->liste_notu = _beyanname_son_istek.value(QStringLiteral("liste_notu")).toString();
    auto* yurutucu = new isciler::IsYurutucu(isci, this);
    QList<QPointer<isciler::IsYurutucu>> kalan;
    for (const QPointer<isciler::IsYurutucu>& y : _beyanname_yurutuculer)
        if (y && y->calisiyor()) kalan << y;
    kalan << yurutucu;
    _beyanname_yurutuculer = kalan;
    _beyanname_yurutucu = yurutucu;
    connect(isci, &isciler::_Isci::bitti, this, &AnaPencere::_beyanname_islendi);
    connect(isci, &isciler::_Isci::hata, this, &AnaPencere::_beyanname_hata);
    connect(isci, &isciler::_Isci::ilerleme, this, &AnaPencere::_beyanname_ilerleme);
    ekran_beyanname->is_durumu(true, QStringLiteral("İndirilen dosyalar işleniyor — ZIP'ler açılıyor, tahakkuk fişleri okunuyor…"));
    ekran_beyanname->is_ilerleme({{QStringLiteral("ekle"), ISLE_ASAMASI}});
    yurutucu->basla();
}

isciler::BeyannameIsleIscisi* AnaPencere::_beyanname_isci() const {
    if (auto* i = qobject_cast<isciler::BeyannameIsleIscisi*>(sender())) return i;
    return _beyanname_yurutucu ? qobject_cast<isciler::BeyannameIsleIscisi*>(_beyanname_yurutucu->isci()) : nullptr;
}

void AnaPencere::_beyanname_ilerleme(int yuzde, const QString& mesaj) {
    ekran_beyanname->is_ilerleme({{QStringLiteral("ekle"), ISLE_ASAMASI}, {QStringLiteral("i"), yuzde}, {QStringLiteral("n"), 100}});
    ekran_beyanname->is_adimi(mesaj.isEmpty() ? QStringLiteral("Dosyalar işleniyor") : mesaj);
}

void AnaPencere::_beyanname_islendi(const QVariant& sonuc) {
    isciler::BeyannameIsleIscisi* isci = _beyanname_isci();
    QString gecici = isci ? isci->gecici : _beyanname_gecici;
    const QString liste_notu = isci ? isci->liste_notu : _beyanname_son_istek.value(QStringLiteral("liste_notu")).toString();
    klasoru_sil(gecici);
    if (isci && isci->gecici == _beyanname_gecici) _beyanname_gecici.clear();
    const bt::Sonuc S = sonuc.value<bt::Sonuc>();
    const QString velon_satiri = EkranBeyanname::sonuc_metni(S, liste_notu);
    if (!ciktilar->is_seridi->mesgul()) ciktilar->is_seridi->sonuc_bildir(S.ozet());
    ekran_beyanname->yenile();
    const QString liste_son = _beyanname_son_istek.value(QStringLiteral("liste_notu")).toString();
    if (!_beyanname_son_istek.value(QStringLiteral("ebeyan_yok")).toBool() &&
        _ebeyan_eksik_baslat(sorgu_haritasi(S.sorgu), {}, QStringLiteral("Son alma: ") + velon_satiri))
        return;
    const QString ek = _ebeyan_not;
    const bool uyarili = !S.hatalar.isEmpty() || !ek.isEmpty();
    ekran_beyanname->sonuc_bildir(S, ek, liste_notu.isEmpty() ? liste_son : liste_notu,
                                  uyarili ? QStringLiteral("uyari") : QStringLiteral("tamam"));
    bildir(QStringLiteral("Beyanname takibi: ") + velon_satiri + (ek.isEmpty() ? QString() : QStringLiteral(" — ") + ek),
           QString::fromLatin1(uyarili ? parca_bildirim::UYARI : parca_bildirim::OK));
}

void AnaPencere::_beyanname_hata(const QString& mesaj) {
    isciler::BeyannameIsleIscisi* isci = _beyanname_isci();
    QString gecici = isci ? isci->gecici : _beyanname_gecici;
    klasoru_sil(gecici);
    if (isci && isci->gecici == _beyanname_gecici) _beyanname_gecici.clear();
    ekran_beyanname->is_durumu(false, QStringLiteral("İndirilenler işlenemedi: %1").arg(mesaj), QStringLiteral("hata"));
    bildir(QStringLiteral("Beyanname dosyaları işlenemedi — %1").arg(mesaj), QString::fromLatin1(parca_bildirim::HATA));
}

void AnaPencere::_beyanname_durdur() {
    // An API run finishes its current download and files what it has; the tax-portal runner of
    // a completion stops at once; a Velon job through the strip ends with an empty path, which
    // comes back as a user stop. Processing is never interrupted.
    if (_ebeyan_api_yurutucu && _ebeyan_api_yurutucu->calisiyor()) {
        if (auto* i = qobject_cast<isciler::EbeyanApiIscisi*>(_ebeyan_api_yurutucu->isci())) i->durdur();
        return ekran_beyanname->is_adimi(QStringLiteral("Durduruluyor — o ana dek inenler listeye işlenecek"));
    }
    if (_ebeyan_isi && _ebeyan_isi->calisiyor()) return _ebeyan_isi->durdur();
    if (ciktilar->is_seridi->mesgul()) return ciktilar->is_seridi->durdur();
    if (_beyanname_yurutucu && _beyanname_yurutucu->calisiyor())
        return ekran_beyanname->is_durumu(
            false, QStringLiteral("Durduruldu — indirilen dosyalar arka planda işlenip listeye eklenecek."), QStringLiteral("uyari"));
    ekran_beyanname->is_durumu(false, QStringLiteral("Durduruldu."));
}

// ---- The e-declaration API runs ----

namespace {
bool ekrandaki_is(const QObject* gonderen, const QPointer<isciler::IsYurutucu>& y, bool* otomatik) {
    const auto* i = qobject_cast<const isciler::EbeyanApiIscisi*>(gonderen);
    if (!i && y) i = qobject_cast<const isciler::EbeyanApiIscisi*>(y->isci());
    *otomatik = i && i->otomatik;
    return i != nullptr;
}
QString simdi_metni() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
} // namespace

bool AnaPencere::_ebeyan_api_istek(const QVariantMap& istek) {
    namespace api = cekirdek::ebeyan_api;
    bool etkin = false, kayitli = false;
    try {
        etkin = api::etkin();
        kayitli = etkin && api::kayitli();
    } catch (...) {
    }
    if (!etkin) return false;
    if (!kayitli) {
        const QString m = QStringLiteral("e-Beyan API anahtarı girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyan API bölümüne "
                                         "Dijital Vergi Dairesi'nden aldığınız anahtarı girin.");
        ekran_beyanname->is_durumu(false, m, QStringLiteral("uyari"));
        bildir(m, QString::fromLatin1(parca_bildirim::UYARI));
        if (!ekransiz_mi()) _ayarlar();
        return false;
    }
    const int yil = istek.value(QStringLiteral("yil")).toInt();
    return _ebeyan_api_al(yil ? yil : QDate::currentDate().year(), istek.value(QStringLiteral("ay")).toInt());
}

bool AnaPencere::_ebeyan_api_al(int yil, int ay, bool otomatik) {
    if ((_ebeyan_api_yurutucu && _ebeyan_api_yurutucu->calisiyor()) || ekran_beyanname->_calisiyor) {
        if (!otomatik)
            bildir(QStringLiteral("Şu an başka bir beyanname işi sürüyor — bitince tekrar deneyin."),
                   QString::fromLatin1(parca_bildirim::UYARI));
        return false;
    }
    auto* isci = new isciler::EbeyanApiIscisi(
        QStringLiteral("donem"),
        {{QStringLiteral("yil"), yil}, {QStringLiteral("ay"), ay}, {QStringLiteral("kok"), ekran_beyanname->kok},
         {QStringLiteral("klasor"), ekran_beyanname->klasor()}, {QStringLiteral("otomatik"), otomatik}});
    auto* yurutucu = new isciler::IsYurutucu(isci, this);
    connect(isci, &isciler::EbeyanApiIscisi::bitti, this, &AnaPencere::_ebeyan_api_bitti);
    connect(isci, &isciler::EbeyanApiIscisi::hata, this, &AnaPencere::_ebeyan_api_hata);
    connect(isci, &isciler::EbeyanApiIscisi::ilerleme, this, &AnaPencere::_ebeyan_api_adim);
    // The executor is the window's child: it outlives its thread, and a new run never destroys
    // the thread of an earlier one.
    _ebeyan_api_yurutucu = yurutucu;
    const QString donem = ay ? QStringLiteral("%1 %2").arg(bt::ay_adi(ay)).arg(yil)
                             : QStringLiteral("%1 yılı (yalnız liste)").arg(yil);
    if (otomatik)
        statusBar()->showMessage(QStringLiteral("GİB e-Beyan'dan beyannameler alınıyor (otomatik) — ") + donem);
    else
        ekran_beyanname->is_durumu(true, QStringLiteral("GİB e-Beyan'dan alınıyor — ") + donem);
    yurutucu->basla();
    return true;
}

void AnaPencere::_ebeyan_api_adim(const QString& mesaj) {
    bool otomatik = false;
    ekrandaki_is(sender(), _ebeyan_api_yurutucu, &otomatik);
    if (otomatik) statusBar()->showMessage(QStringLiteral("e-Beyan: ") + mesaj);
    else ekran_beyanname->is_adimi(mesaj);
}

void AnaPencere::_ebeyan_api_bitti(const QVariant& sonuc) {
    bool otomatik = false;
    ekrandaki_is(sender(), _ebeyan_api_yurutucu, &otomatik);
    try {
        cekirdek::ayarlar::ebeyan_api_zamanlama_ayarla({}, {}, {}, {}, simdi_metni());
    } catch (...) {
    }
    Json r = Json::object();
    try {
        r = Json::parse(sonuc.toString().toStdString());
    } catch (...) {
    }
    QString satir = cekirdek::ebeyan_api::ozet_cumlesi(r);
    bool muhsgk = false;
    if (r.contains("bulunan_turler") && r["bulunan_turler"].is_array())
        for (const Json& t : r["bulunan_turler"])
            if (t.is_string() && altyapi::qs(t) == bt::MUHSGK) muhsgk = true;
    if (muhsgk) satir += QStringLiteral(" · SGK tahakkukları için 'Velon'dan Al'");
    const bool sorunlu = r.contains("hatalar") && r["hatalar"].is_array() && !r["hatalar"].empty();
    const auto sayi = [&](const char* a) { return r.contains(a) && r[a].is_number() ? r[a].get<long long>() : 0LL; };
    const QString seviye = QString::fromLatin1(sorunlu ? parca_bildirim::UYARI : parca_bildirim::OK);
    if (otomatik) {
        statusBar()->showMessage(satir, 15000);
        if (sayi("indi") || sayi("yeni") || sorunlu) bildir(satir, seviye);
        if (yigin && yigin->currentWidget() == ekran_beyanname && !ekran_beyanname->_calisiyor) ekran_beyanname->yenile();
        return;
    }
    ekran_beyanname->is_durumu(false, QStringLiteral("Son alma: ") + satir, sorunlu ? QStringLiteral("uyari") : QStringLiteral("tamam"));
    ekran_beyanname->yenile();
    bildir(satir, seviye);
}

void AnaPencere::_ebeyan_api_hata(const QString& mesaj) {
    bool otomatik = false;
    ekrandaki_is(sender(), _ebeyan_api_yurutucu, &otomatik);
    if (otomatik) {
        statusBar()->showMessage(QStringLiteral("e-Beyan otomatik sorgu: ") + mesaj, 15000);
        return;
    }
    ekran_beyanname->is_durumu(false, QStringLiteral("e-Beyan: ") + mesaj, QStringLiteral("hata"));
    bildir(QStringLiteral("e-Beyan: ") + mesaj, QString::fromLatin1(parca_bildirim::HATA));
}

bool AnaPencere::_ebeyan_api_zamanli() { return _ebeyan_api_zamanli_an(QDateTime::currentDateTime()); }

bool AnaPencere::_ebeyan_api_zamanli_an(const QDateTime& simdi) {
    namespace api = cekirdek::ebeyan_api;
    try {
        if (!api::etkin()) return false;
        const cekirdek::ayarlar::EbeyanZamanlama z = cekirdek::ayarlar::ebeyan_api_zamanlama();
        if (!api::zamani_geldi(z, simdi, z.son)) return false;
        if (!api::kayitli() || api::erisim_yok_mu(simdi)) return false;
        const QList<std::pair<int, int>> donem = api::otomatik_donem(simdi.date());
        if (donem.isEmpty()) return false;
        if (!_ebeyan_api_al(donem.first().first, donem.first().second, true)) return false;
        // Stored at once: the next tick does not start the run again while it runs.
        cekirdek::ayarlar::ebeyan_api_zamanlama_ayarla({}, {}, {}, {},
                                                       simdi.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return true;
    } catch (...) {
        return false;
    }
}

// ---- The API key ----

namespace {
const QString ANAHTAR_TURU = QStringLiteral("gib-api-anahtari");
QString jmetin(const Json& j, const char* a) {
    return j.is_object() && j.contains(a) && j[a].is_string() ? altyapi::qs(j[a]) : QString();
}
QString bildirim_seviyesi(const QString& cumle) {
    return QString::fromLatin1(cumle.startsWith(u'✔') ? parca_bildirim::OK : parca_bildirim::UYARI);
}
} // namespace

bool AnaPencere::_api_anahtar_al() {
    bool velon = true;
    try {
        velon = cekirdek::ayarlar::muhasebe_programlari().contains(QStringLiteral("velon"));
    } catch (...) {
    }
    if (velon && cekirdek::velon_gonder::robot_hazir().first) {
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_anahtar_"));
        if (!hedef.isEmpty()) {
            const QStringList komut = cekirdek::velon_gonder::rapor_komutu(ANAHTAR_TURU, {}, hedef);
            _api_anahtar_hedef = hedef;
            if (ciktilar->is_seridi->rapor_baslat(QStringLiteral("Ofis"), ANAHTAR_TURU, QStringLiteral("e-Beyan anahtarı · Velon"),
                                                  {}, hedef, {}, {}, komut)) {
                bildir(QStringLiteral("Velon'daki 'GIB Servis API KEY' okunuyor — Velon'da hiçbir şey değişmez."));
                return true;
            }
            _api_anahtar_hedef.clear();
            cekirdek::ebeyan_api::sonuc_oku(hedef);  // the reserved private folder goes
            bildir(VELON_MESGUL, QString::fromLatin1(parca_bildirim::UYARI));
            return false;
        }
    }
    return _api_token_gib();
}

QString AnaPencere::_api_anahtar_kaydet(const QString& anahtar, const QString& tc, const QString& kaynak, bool tc_kesin) {
    namespace api = cekirdek::ebeyan_api;
    QString vkn;
    try {
        const QString kayitli = api::bilgi_oku().vkn;
        vkn = (tc_kesin && !tc.isEmpty()) ? tc : (!kayitli.isEmpty() ? kayitli : tc);
        api::bilgi_kaydet(anahtar, vkn, false);
    } catch (...) {
        return QStringLiteral("✕ Anahtar kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
    }
    if (vkn.isEmpty())
        return QStringLiteral("✔ %1 alındı ve kaydedildi — VKN/TCKN'nizi Ayarlar › Ofis İşlemleri › e-Beyan API'ye yazın.").arg(kaynak);
    const bicim::bekleme_imleci imlec;
    try {
        return QStringLiteral("✔ %1 alındı ve kaydedildi — %2").arg(kaynak, api::baglanti_sina());
    } catch (const api::ApiHatasi& e) {
        return QStringLiteral("⚠ %1 alındı ve kaydedildi, ama sınama: %2").arg(kaynak, e.metin());
    } catch (...) {
        return QStringLiteral("⚠ %1 alındı ve kaydedildi, ama sınama: %2").arg(kaynak, cekirdek::hata_metni::kullanici_cumlesi());
    }
}

void AnaPencere::_api_anahtar_velon_bitti(const QString& yol) {
    // The result is read once and goes with its folder, also after a failed or stopped job.
    const QString okunacak = !yol.isEmpty() ? yol : _api_anahtar_hedef;
    const Json r = cekirdek::ebeyan_api::sonuc_oku(okunacak);
    if (!_api_anahtar_hedef.isEmpty() && _api_anahtar_hedef != okunacak) cekirdek::ebeyan_api::sonuc_oku(_api_anahtar_hedef);
    _api_anahtar_hedef.clear();
    if (jmetin(r, "durum") == QLatin1String("var") && !jmetin(r, "anahtar").isEmpty()) {
        const bool duzenleyen = r.contains("duzenleyen") && r["duzenleyen"].is_boolean() && r["duzenleyen"].get<bool>();
        const QString cumle = _api_anahtar_kaydet(jmetin(r, "anahtar"), jmetin(r, "tc"),
                                                  QStringLiteral("Velon'daki e-Beyan anahtarı"), duzenleyen);
        return bildir(cumle, bildirim_seviyesi(cumle));
    }
    bildir(QStringLiteral("Velon'da e-Beyan anahtarı bulunamadı — GİB'de oluşturmak için Dijital Vergi Dairesi'ne giriliyor."));
    _api_token_gib();
}

bool AnaPencere::_api_token_gib(bool yenile) {
    const QString uyari = QString::fromLatin1(parca_bildirim::UYARI);
    if (!cekirdek::musteri_sifre::ebeyan_kayitli()) {
        bildir(QStringLiteral("e-Beyan anahtarı Velon'da yok; GİB'de oluşturmak için Ayarlar › Ofis İşlemleri › e-Beyanname "
                              "(Mali Müşavir) bilgilerini girin ya da anahtarı elle yapıştırın."),
               uyari);
        return false;
    }
    if (const QString m = gib_mesgul(); !m.isEmpty()) {
        bildir(QStringLiteral("Başka bir GİB işi sürüyor (%1) — bitince tekrar deneyin.").arg(m), uyari);
        return false;
    }
    bool erisim = false;
    {
        const bicim::bekleme_imleci imlec;
        try {
            erisim = cekirdek::ebeyan_api::erisim_sina();
        } catch (...) {
        }
    }
    if (!erisim) {
        bildir(QStringLiteral("Velon'da e-Beyan anahtarı yok; GİB'de token oluşturulmadı — ") + cekirdek::ebeyan_api::ERISIM_YOK, uyari);
        return false;
    }
    const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_token_"));
    if (hedef.isEmpty()) return false;
    auto* is = new EbeyanEksikIsi(cekirdek::ebeyan_api::token_komutu(hedef, yenile), hedef, this);
    _api_token_isi = is;
    connect(is, &EbeyanEksikIsi::adim, this, &AnaPencere::_api_token_adim);
    connect(is, &EbeyanEksikIsi::bitti, this, &AnaPencere::_api_token_bitti);
    statusBar()->showMessage(QStringLiteral("GİB e-Beyan: token için Dijital Vergi Dairesi'ne giriliyor (güvenlik kodu sorulacak)…"));
    is->basla();
    return true;
}

void AnaPencere::_api_token_adim(const QString& mesaj) { statusBar()->showMessage(QStringLiteral("GİB e-Beyan token: ") + mesaj); }

void AnaPencere::_api_token_bitti(const QString& yol, const QString& sebep) {
    EbeyanEksikIsi* is = qobject_cast<EbeyanEksikIsi*>(sender());
    if (!is) is = _api_token_isi.data();
    const QString hedef = is ? is->cikti : QString();
    Json r = yol.isEmpty() ? Json::object() : cekirdek::ebeyan_api::sonuc_oku(yol);
    // The private folder goes whatever the end.
    if (!hedef.isEmpty() && hedef != yol) cekirdek::ebeyan_api::sonuc_oku(hedef);
    if (is) is->deleteLater();
    if (is == _api_token_isi) _api_token_isi.clear();
    const QString durum = yol.isEmpty() ? QStringLiteral("hata") : jmetin(r, "durum");
    if (durum == QLatin1String("olusturuldu") && !jmetin(r, "token").isEmpty()) {
        const QString cumle = _api_anahtar_kaydet(jmetin(r, "token"), {}, QStringLiteral("GİB'de oluşturulan e-Beyan anahtarı")) +
                              QStringLiteral(" Velon'da da kullanmak için Ayarlar › e-Beyan API › 'Anahtarı Kopyala'.");
        return bildir(cumle, bildirim_seviyesi(cumle));
    }
    if (durum == QLatin1String("var")) {
        if (bicim::onay_sor(this, QStringLiteral("GİB'de token zaten var"),
                            QStringLiteral("GİB'de bu hesaba ait bir e-Beyan tokeni zaten var, ama ne Velon'da bulundu ne de GİB "
                                           "onu bir daha gösteriyor.\n\nMevcut token SİLİNİP yenisi oluşturulsun mu?"),
                            QStringLiteral("Sil ve Yeniden Oluştur"),
                            QStringLiteral("Silinen token onu kullanan başka programı (ör. başka bir bilgisayardaki muhasebe "
                                           "programı) DURDURUR; o programa yeni tokeni girmeniz gerekir."),
                            true, true)) {
            _api_token_gib(true);
            return;
        }
        return bildir(QStringLiteral("Token oluşturulmadı. Anahtarı biliyorsanız Ayarlar › e-Beyan API'ye yapıştırabilirsiniz."));
    }
    QString neden = jmetin(r, "sebep");
    if (neden.isEmpty()) neden = sebep;
    if (neden.isEmpty()) neden = QStringLiteral("bilinmeyen sebep");
    bildir(QStringLiteral("e-Beyan tokeni alınamadı: %1").arg(neden), QString::fromLatin1(parca_bildirim::UYARI));
}

} // namespace arayuz
