#include "Cekirdek/firma/defter.h"
#include "Altyapi/sistem_nedeni.h"

#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace cekirdek::defter {

using altyapi::Json;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.defter")); }

const char* const TUR_ANAHTARI = "defter_turu";
const char* const UNVAN_ANAHTARI = "unvan";

// The type code as the file or a caller writes it: trimmed and lower-cased.
QString ham_kod(const QString& tur) { return tur.trimmed().toLower(); }

bool bilinen_kod_mu(const QString& kod) { return kod == BILANCO || kod == ISLETME; }

const TurBilgisi& bilgi(const QString& tur) {
    const QString kod = gecerli(tur);
    for (const TurBilgisi& t : TURLER())
        if (t.kod == kod) return t;
    return TURLER().front();
}

// The file's content as an object (anything else counts as empty). False when the file
// exists but cannot be read now: a writer must not replace it from an empty content.
bool icerik_oku(const QString& yol, Json& icerik) {
    sema::Durum durum = sema::Durum::yok;
    Json veri = sema::oku(yol, SEMA, {}, Json::object(), &durum);
    if (durum == sema::Durum::okunamadi) {
        log_().warning(QStringLiteral("Firma bilgileri okunamadığı için yazılmadı: %1").arg(gunluk::yol_maskele(yol)));
        return false;
    }
    icerik = veri.is_object() ? std::move(veri) : Json::object();
    return true;
}

// Makes the rule folder of the file inside the company, before its store lock is taken (the
// lock makes no folder chain); false, logged, when it cannot be made. The company folder is
// never made here: the write guard has found it there.
bool bilgi_klasoru_kur(const firma::FirmaYazimi& yazim, const QString& yol) {
    if (altyapi::klasor_olustur(QFileInfo(yazim.depo(yol)).absolutePath()).isEmpty()) return true;
    log_().warning(QStringLiteral("Firma bilgileri yazılamadı (%1): klasör oluşturulamadı").arg(gunluk::yol_maskele(yol)));
    return false;
}

bool kaydet(const QString& yol, const Json& icerik) { return sema::yaz(yol, icerik, SEMA); }

// One change of the company's information file: under the company's write guard (a company
// that was deleted is refused, "Firma bulunamadı: …", and never comes back holding this file
// alone; the deletion waits for the write) and the file's lock. `degistir` changes the
// content and says whether it changed anything; an unchanged file is not written. False when
// the file could not be read or written.
bool bilgi_degistir(const QString& dizin, const std::function<bool(Json&)>& degistir) {
    const QString yol = dosya_yolu(dizin);
    try {
        const firma::FirmaYazimi yazim(dizin);
        if (!bilgi_klasoru_kur(yazim, yol)) return false;
        KayitKilidi kilit(yol);
        Json icerik;
        if (!icerik_oku(yol, icerik)) return false;
        if (!degistir(icerik)) return true;
        return kaydet(yol, icerik);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Firma bilgileri yazılamadı (%1): %2")
                           .arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return false;
    }
}

// White space runs collapsed into one blank, trimmed.
QString sadelestir(const QString& metin) { return metin.simplified(); }

} // namespace

const QList<TurBilgisi>& TURLER() {
    static const QList<TurBilgisi> t{
        {BILANCO, QStringLiteral("Bilanço esası"),
         QStringLiteral("Çift taraflı kayıt: banka aktarımı, POS masrafı, Z raporu ve fatura modüllerinin tamamı açıktır.")},
        {ISLETME, QStringLiteral("İşletme defteri"),
         QStringLiteral("İşletme hesabı esası: Z raporu girişi ve giderler menüsü açılır; banka · POS · fatura "
                        "modülleri görünmez.")},
    };
    return t;
}

const QMap<QString, QStringList>& MODULLER() {
    static const QMap<QString, QStringList> m{
        {BILANCO, {QStringLiteral("banka"), QStringLiteral("pos"), QStringLiteral("z"), QStringLiteral("fatura"),
                   QStringLiteral("serbest"), QStringLiteral("hesap")}},
        {ISLETME, {QStringLiteral("zgiris"), QStringLiteral("gider")}},
    };
    return m;
}

const QMap<QString, QString>& KISA_AD() {
    static const QMap<QString, QString> m{{BILANCO, QStringLiteral("Bilanço")}, {ISLETME, QStringLiteral("İşletme")}};
    return m;
}

QString dosya_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA_ADI);
}

QString gecerli(const QString& tur) {
    const QString kod = ham_kod(tur);
    return bilinen_kod_mu(kod) ? kod : BILANCO;
}

Kayit oku(const QString& dizin) {
    Kayit k;
    try {
        const Json veri = sema::oku(dosya_yolu(dizin), SEMA);
        if (!veri.is_object()) return k;
        const auto it = veri.find(TUR_ANAHTARI);
        if (it == veri.end() || !it->is_string()) return k;
        const QString kod = ham_kod(altyapi::qs(it->get<std::string>()));
        k.defter_turu = gecerli(kod);
        k.kayitli = bilinen_kod_mu(kod);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Firma bilgileri okunamadı (%1): %2")
                           .arg(gunluk::yol_maskele(dosya_yolu(dizin)), QString::fromUtf8(e.what())));
    }
    return k;
}

QString turu(const QString& dizin) { return oku(dizin).defter_turu; }

bool kayitli_mi(const QString& dizin) { return oku(dizin).kayitli; }

bool yaz(const QString& dizin, const QString& tur) {
    const QString kod = ham_kod(tur);
    if (!bilinen_kod_mu(kod)) return false;
    return bilgi_degistir(dizin, [&](Json& icerik) {
        const auto it = icerik.find(TUR_ANAHTARI);
        if (it != icerik.end() && it->is_string() && altyapi::qs(it->get<std::string>()) == kod) return false;
        icerik[TUR_ANAHTARI] = altyapi::ss(kod);
        return true;
    });
}

QString unvan(const QString& dizin) {
    try {
        const Json veri = sema::oku(dosya_yolu(dizin), SEMA);
        if (!veri.is_object()) return {};
        const auto it = veri.find(UNVAN_ANAHTARI);
        if (it == veri.end() || !it->is_string()) return {};
        return altyapi::qs(it->get<std::string>()).trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

bool unvan_yaz(const QString& dizin, const QString& metin) {
    const QString temiz = sadelestir(metin);
    return bilgi_degistir(dizin, [&](Json& icerik) {
        const auto it = icerik.find(UNVAN_ANAHTARI);
        if (temiz.isEmpty()) {
            if (it == icerik.end()) return false;
            icerik.erase(it);
        } else {
            if (it != icerik.end() && it->is_string() && altyapi::qs(it->get<std::string>()) == temiz) return false;
            icerik[UNVAN_ANAHTARI] = altyapi::ss(temiz);
        }
        return true;
    });
}

QString tur_adi(const QString& tur) { return bilgi(tur).ad; }

QString tur_aciklamasi(const QString& tur) { return bilgi(tur).aciklama; }

QString kisa_ad(const QString& tur) { return KISA_AD().value(gecerli(tur)); }

QStringList moduller(const QString& tur) { return MODULLER().value(gecerli(tur)); }

} // namespace cekirdek::defter
