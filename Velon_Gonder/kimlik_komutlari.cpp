#include "Velon_Gonder/kimlik_komutlari.h"

#include "Cekirdek/hizmet/hata_metni.h"
#include "Velon_Gonder/satir.h"

#include <QRegularExpression>

namespace velon_robot {

namespace kimlik = cekirdek::kimlik;

namespace {

constexpr int ETIKET_GENISLIGI = 14;

// The name of the built-in TOTP generator in the missing-component sentence.
const QString TOTP_BILESENI = QStringLiteral("TOTP üreticisi");

// The sentence of a failure: the wrapper's own sentences unchanged.
QString neden() { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()); }

// The prompt stays on the line of the answer: written without a line feed.
QString sor(const QString& istem, bool gizli) {
    yaz_satirsiz(istem);
    return satir_oku(gizli);
}

} // namespace

void _kimlik() {
    try {
        (void)kimlik::_kasa_bileseni();
    } catch (...) {
        durdur(QStringLiteral("Giriş bilgileri kasası okunamadı (%1).\n  Kimlik, uygulamanın Ayarlar › Muhasebe "
                              "Programı bölümünden girilir.")
                   .arg(neden()));
    }
}

std::optional<Kimlik> kimlik_oku() {
    try {
        _kimlik();
    } catch (const Durdurma&) {
        return std::nullopt;
    }
    const kimlik::Degerler d = kimlik::oku(PROGRAM);
    Kimlik k{d.value(QStringLiteral("uye_no")), d.value(QStringLiteral("kullanici_adi")), d.value(QStringLiteral("parola"))};
    if (k.uye_no.isEmpty() || k.kullanici_adi.isEmpty() || k.parola.isEmpty()) return std::nullopt;
    return k;
}

QString _totp_kod() {
    try {
        _kimlik();
    } catch (const Durdurma&) {
        return {};
    }
    return kimlik::ikifa_kodu(PROGRAM);
}

int kimlik_tanimla() {
    _kimlik();
    yaz(QStringLiteral("Velon kimlik bilgileri Windows Kimlik Bilgisi Yöneticisi'ne kaydedilir."));
    yaz(QStringLiteral("(Aynı işi uygulamada Ayarlar › Muhasebe Programı bölümü yapar.)"));
    kimlik::Degerler degerler;
    for (const kimlik::Alan& a : kimlik::alanlar(PROGRAM)) {
        if (a.kod == kimlik::IKIFA) continue;
        QString istem = a.etiket.leftJustified(ETIKET_GENISLIGI) + QStringLiteral(": ");
        if (a.gizli) istem += QStringLiteral("(görünmez) ");
        degerler.insert(a.kod, sor(istem, a.gizli));
    }
    try {
        kimlik::kaydet(PROGRAM, degerler);
    } catch (...) {
        durdur(QStringLiteral("Hiçbir şey kaydedilmedi: ") + neden());
    }
    yaz(QStringLiteral("Kaydedildi. Silmek için: --unut"));
    yaz();
    yaz(QStringLiteral("İKİ AŞAMALI DOĞRULAMA (2FA) — otomatik girişin ŞARTI:"));
    yaz(QStringLiteral("  Velon'da 2FA KAPALIYSA her girişte CAPTCHA çıkar ve robot"));
    yaz(QStringLiteral("  duraklayıp size sorar. 2FA AÇIKSA captcha kalkar ve robot"));
    yaz(QStringLiteral("  6 haneli kodu KENDİSİ üretir (arka planda tam otomatik)."));
    yaz(QStringLiteral("  Anahtarı '--2fa-tanimla' ile ayrıca kaydedin."));
    return 0;
}

int ikifa_tanimla() {
    _kimlik();
    if (!kimlik::totp_bileseni_var())
        durdur(QStringLiteral("İki aşamalı doğrulama için gereken bileşen kurulu değil (%1).").arg(TOTP_BILESENI));
    yaz(QStringLiteral("Velon'un iki aşamalı doğrulama kurulum ekranında QR kodunun altında ya da yanında yazan"));
    yaz(QStringLiteral("gizli anahtarı yazın (Base32: harf ve rakamlar, arada boşluk olabilir)."));
    yaz(QStringLiteral("Anahtar yalnız Windows Kimlik Bilgisi Yöneticisi'nde saklanır;"));
    yaz(QStringLiteral("hiçbir dosyaya ya da günlüğe yazılmaz."));
    QString anahtar = sor(QStringLiteral("2FA gizli anahtarı (görünmez): "), true);
    anahtar.remove(QRegularExpression(QStringLiteral("\\s")));
    anahtar = anahtar.toUpper();
    if (anahtar.isEmpty()) durdur(QStringLiteral("Boş anahtar — hiçbir şey kaydedilmedi."));
    const QString kod = kimlik::ikifa_kodu_uret(anahtar);
    if (kod.isEmpty()) durdur(QStringLiteral("Anahtar geçersiz görünüyor — kaydedilmedi."));
    yaz();
    yaz(QStringLiteral("  Bu anahtardan ÜRETİLEN kod: ") + kod);
    yaz(QStringLiteral("  Telefonunuzdaki Authenticator uygulaması ŞU AN aynı kodu"));
    yaz(QStringLiteral("  gösteriyorsa anahtar doğrudur."));
    const QString cevap = sor(QStringLiteral("  Aynı mı? (e/h): "), false).toLower();
    if (!cevap.startsWith(QLatin1Char('e'))) durdur(QStringLiteral("Doğrulanmadı — kaydedilmedi. Anahtarı kontrol edin."));
    try {
        kimlik::kaydet(PROGRAM, {{kimlik::IKIFA, anahtar}});
    } catch (...) {
        durdur(QStringLiteral("Kaydedilmedi: ") + neden());
    }
    yaz(QStringLiteral("Kaydedildi. Artık robot 6 haneli kodu kendisi üretecek."));
    return 0;
}

int kimlik_unut() {
    kimlik::sil(PROGRAM);
    yaz(QStringLiteral("Velon kimlik bilgileri (2FA anahtarı dahil) silindi."));
    return 0;
}

} // namespace velon_robot
