// The declaration page's tax-portal jobs of the main window: the e-Beyanname completion of the
// declarations whose files did not come from Velon. Only one tax-portal job runs at a time (the
// busy gate); the job is one robot process watched by the tax-portal runner, and the page's job
// strip shows its steps and its summary. Everything here runs on the GUI thread.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Arayuz/beyanname/parca_ebeyan_eksik.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QDir>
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
            _ebeyan_not = QStringLiteral("%1 kayıt e-Beyanname'de az önce bulunamadı — %2'ten sonra yeniden denenir")
                              .arg(QString::number(atlanan.size()), bt::saat_tr(en_erken));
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

void AnaPencere::_beyanname_durdur() {
    // The tax-portal runner of a completion stops at once; the Velon phase comes with its part.
    if (_ebeyan_isi && _ebeyan_isi->calisiyor()) return _ebeyan_isi->durdur();
    _henuz(QStringLiteral("Beyanname İndirme"));
}

} // namespace arayuz
