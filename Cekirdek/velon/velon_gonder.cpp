#include "Cekirdek/velon/velon_gonder.h"

#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/velon/kimlik.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <mutex>

namespace cekirdek::velon_gonder {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.velon_gonder")); }

// The prefix a test set; empty: the executable's own.
std::mutex& onek_kilidi() {
    static std::mutex m;
    return m;
}
QStringList& test_oneki() {
    static QStringList l;
    return l;
}

QString programin_robotu() {
#ifdef Q_OS_WIN
    const QString ad = QString::fromLatin1(surum::DOSYA_ADI) + QStringLiteral(".exe");
#else
    const QString ad = QString::fromLatin1(surum::DOSYA_ADI);
#endif
    return QDir(paket::KOK()).filePath(ad);
}

// A (value, option) pair when the value is not empty.
void secenek_ekle(QStringList& komut, const QString& secenek, const QString& deger) {
    if (deger.isEmpty()) return;
    komut << secenek << deger;
}

// Up to six parts joined by `ayirac`; more become the first, `orta` and the last.
QString kisa_liste(const QStringList& parcalar, const QString& ayirac, const QString& orta) {
    if (parcalar.size() <= 6) return parcalar.join(ayirac);
    return parcalar.first() + orta + parcalar.last();
}

QString hucre_yazisi(const altyapi::HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun().toString(QStringLiteral("dd.MM.yyyy"));
    return h.yazi().trimmed();
}

} // namespace

// ---- Readiness -------------------------------------------------------------------------------

bool dondurulmus() { return true; }

QString robot_yolu() {
    const QStringList onek = robot_oneki();
    return onek.isEmpty() ? programin_robotu() : onek.first();
}

std::pair<bool, QString> robot_hazir() {
    const QString yol = robot_yolu();
    if (QFileInfo(yol).isFile()) return {true, {}};
    return {false, QStringLiteral("Robot bulunamadı: %1").arg(QDir::toNativeSeparators(yol))};
}

bool arka_plan_hazir() {
    try {
        return kimlik::kayitli_mi(VELON);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Velon giriş bilgileri okunamadı: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// ---- Command lines ---------------------------------------------------------------------------

QStringList robot_oneki() {
    {
        std::lock_guard<std::mutex> k(onek_kilidi());
        if (!test_oneki().isEmpty()) return test_oneki();
    }
    return {programin_robotu(), ROBOT_KIPI};
}

void robot_oneki_ayarla(const QStringList& onek) {
    std::lock_guard<std::mutex> k(onek_kilidi());
    test_oneki() = onek;
}

QStringList robot_komutu(const QStringList& ek) { return robot_oneki() + ek; }

QStringList gonder_komutu(const QString& xlsx, const QString& musteri_adi, const QString& vergi_no,
                          const QString& donem_yili, const QString& sirket_id) {
    QStringList k = robot_komutu({xlsx, QStringLiteral("--firma"), musteri_adi, QStringLiteral("--bagli"),
                                  QStringLiteral("--sormadan")});
    secenek_ekle(k, QStringLiteral("--vergi-no"), vergi_no);
    secenek_ekle(k, QStringLiteral("--donem"), donem_yili);
    secenek_ekle(k, QStringLiteral("--sirket-id"), sirket_id);
    return k;
}

QStringList rapor_komutu(const QString& tur, const QString& musteri_adi, const QString& hedef,
                         const QString& sirket_id, const QStringList& ek) {
    QStringList k = robot_komutu({QStringLiteral("--rapor-indir"), tur, QStringLiteral("--hedef"), hedef});
    secenek_ekle(k, QStringLiteral("--firma"), musteri_adi);
    secenek_ekle(k, QStringLiteral("--sirket-id"), sirket_id);
    return k + ek;
}

QStringList oturum_ac_komutu(bool kimlikle, bool gizli, bool goster) {
    QStringList k = robot_komutu({QStringLiteral("--oturum-ac")});
    if (kimlikle) {
        // The security code is bridged only for the robot's own login; a user logging in by
        // hand answers it in the browser.
        k << QStringLiteral("--kimlikle") << QStringLiteral("--captcha-koprusu");
        if (gizli) k << QStringLiteral("--gizli");
    }
    if (goster) k << QStringLiteral("--pencere-goster");
    return k;
}

QStringList oturum_tazele_komutu() { return robot_komutu({QStringLiteral("--oturum-tazele")}); }
QStringList pencere_gizle_komutu() { return robot_komutu({QStringLiteral("--pencere-gizle")}); }
QStringList oturum_kapat_komutu() { return robot_komutu({QStringLiteral("--oturum-kapat")}); }

// ---- Around a send ---------------------------------------------------------------------------

QString donem_yili(const QString& donem) {
    const QString d = donem.trimmed();
    if (d.size() < 4) return {};
    const QString yil = d.left(4);
    for (const QChar c : yil)
        if (c < u'0' || c > u'9') return {};
    return yil;
}

QList<QPair<QString, QString>> fis_kunyeleri(const QString& xlsx) {
    QList<QPair<QString, QString>> kunyeler;
    try {
        const auto kitap = altyapi::XlsxKitap::ac(xlsx);
        if (!kitap) return {};
        QSet<QString> gorulen;
        const altyapi::Durum d = kitap->sayfa_tara(
            kitap->etkin_sayfa(),
            [&](int satir, altyapi::XlsxSatiri&& s) {
                if (satir < 1) return;  // the header row
                const QString no = hucre_yazisi(s[0]);
                if (no.isEmpty() || gorulen.contains(no)) return;
                gorulen.insert(no);
                kunyeler.append({no, hucre_yazisi(s[1])});
            },
            [&](qsizetype) {
                kunyeler.clear();
                gorulen.clear();
            });
        if (!d) log_().warning(QStringLiteral("Fiş dosyası sonuna kadar okunamadı (%1): %2")
                                   .arg(gunluk::yol_maskele(xlsx), d.hata().ayrinti));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fiş dosyası okunamadı (%1): %2")
                           .arg(gunluk::yol_maskele(xlsx), QString::fromUtf8(e.what())));
    }
    return kunyeler;
}

QString gonderim_raporu(const QList<QPair<QString, QString>>& kunyeler, const QStringList& velon_nolari) {
    QStringList parcalar;
    for (const auto& [no_ham, tarih_ham] : kunyeler) {
        const QString no = no_ham.trimmed();
        if (no.isEmpty()) continue;
        const QString tarih = tarih_ham.trimmed();
        parcalar << (tarih.isEmpty() ? no : QStringLiteral("%1 (%2)").arg(no, tarih));
    }
    QStringList nolar;
    for (const QString& n : velon_nolari)
        if (!n.trimmed().isEmpty()) nolar << n.trimmed();

    if (!parcalar.isEmpty())
        return QStringLiteral("✔ Velon'a işlendi — %1 fiş: %2")
            .arg(QString::number(parcalar.size()), kisa_liste(parcalar, QStringLiteral(" · "), QStringLiteral(" · … · ")));
    if (!nolar.isEmpty())
        return QStringLiteral("✔ Velon'a işlendi — %1 fiş (Velon no: %2)")
            .arg(QString::number(nolar.size()), kisa_liste(nolar, QStringLiteral(", "), QStringLiteral(" … ")));
    return QStringLiteral("✔ Velon'a işlendi.");
}

} // namespace cekirdek::velon_gonder
