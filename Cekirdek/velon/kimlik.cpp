/*
 * Keeps a program's login fields in the credential vault, one entry per field, and makes the
 * six-digit two-factor code from the stored secret. The field table ALANLAR() drives the work:
 * reading, status, checking, saving and deleting loop over what alanlar() gives for the program.
 * Reads go through _oku_ham, which turns a failure into an empty text, whereas kaydet reports
 * failures by throwing KimlikHatasi. kaydet runs dogrula first and writes only when that returns
 * no sentence. No values are cached here, so each query asks the vault again.
 */
#include "Cekirdek/velon/kimlik.h"

#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QtEndian>

namespace cekirdek::kimlik {

namespace {

const QString KASA_BILESENI = QStringLiteral("kimlik kasası");

QString kod_temiz(const QString& program) { return program.trimmed().toLower(); }

// Every whitespace character removed, upper case: the stored form of a two-factor secret.
QString anahtar_bicimi(const QString& anahtar) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    QString a = anahtar;
    // "abcd efgh" becomes "ABCDEFGH". This has to run before base32_coz, which accepts neither
    // blanks nor lower case.
    a.remove(bosluk);
    return a.toUpper();
}

// RFC 4648 Base32 (upper-case alphabet); padding optional. Nothing for an invalid text.
std::optional<QByteArray> base32_coz(QString metin) {
    while (metin.endsWith(QLatin1Char('='))) metin.chop(1);
    if (metin.isEmpty()) return std::nullopt;
    // Lengths that no whole number of bytes gives.
    const qsizetype kalan = metin.size() % 8;
    // Two characters give 10 bits, one byte with 2 left over; three give 15, one byte with 7 left
    // over, so the last character would add nothing.
    if (kalan == 1 || kalan == 3 || kalan == 6) return std::nullopt;
    QByteArray cikti;
    quint32 tampon = 0;
    int bit = 0;
    for (const QChar c : metin) {
        int d;
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) d = c.unicode() - 'A';
        else if (c >= QLatin1Char('2') && c <= QLatin1Char('7')) d = c.unicode() - '2' + 26;
        else return std::nullopt;
        // For "MY" the values 12 and 24 make 12 * 32 + 24 = 408 in 10 bits; shifting right by 2
        // gives 102, the byte "f". Bits already written out stay in the buffer until they fall off
        // the top, which is why the byte is masked with 0xFF. Leftover bits at the end are
        // dropped.
        tampon = (tampon << 5) | quint32(d);
        bit += 5;
        if (bit >= 8) {
            bit -= 8;
            cikti.append(char((tampon >> bit) & 0xFF));
        }
    }
    if (cikti.isEmpty()) return std::nullopt;
    return cikti;
}

QString deger_al(const Degerler& d, const QString& kod) {
    // A missing key and a value of blanks both read as empty, so callers need only one test.
    const auto it = d.constFind(kod);
    return it == d.cend() ? QString() : it->trimmed();
}

} // namespace

const std::map<QString, std::vector<Alan>>& ALANLAR() {
    static const std::map<QString, std::vector<Alan>> a{
        {QStringLiteral("velon"),
         {
             {QStringLiteral("uye_no"), QStringLiteral("Üye Numarası"), false, true,
              QStringLiteral("Velon giriş ekranındaki üye numaranız")},
             {QStringLiteral("kullanici_adi"), QStringLiteral("Kullanıcı Adı"), false, true,
              QStringLiteral("Velon'a girerken yazdığınız kullanıcı adı")},
             {QStringLiteral("parola"), QStringLiteral("Parola"), true, true,
              QStringLiteral("Yalnız Windows Kimlik Bilgisi Yöneticisi'nde saklanır")},
             {IKIFA, QStringLiteral("İki aşamalı doğrulama anahtarı"), true, false,
              QStringLiteral("İsteğe bağlı. Velon'da iki aşamalı doğrulamayı açarsanız CAPTCHA KALKAR ve robot 6 "
                             "haneli kodu kendisi üretir — kurulum ekranındaki QR'ın altında yazan gizli anahtarı "
                             "girin.")},
         }},
    };
    return a;
}

std::vector<Alan> alanlar(const QString& program) {
    // An unknown program gives an empty list, which dogrula reports and durum treats as not saved.
    const auto it = ALANLAR().find(kod_temiz(program));
    return it == ALANLAR().end() ? std::vector<Alan>{} : it->second;
}

bool robotu_var(const QString& program) { return ROBOTU_OLAN.contains(kod_temiz(program)); }

QString kasa_eksik_cumlesi() { return hata_metni::eksik_bilesen(KASA_BILESENI); }

std::shared_ptr<kasa::Kasa> _kasa_bileseni() {
    auto k = kasa::kasa();
    if (!k) throw KimlikHatasi(kasa_eksik_cumlesi());
    return k;
}

QString hesap_adi(const QString& program, const QString& alan_kodu) {
    // " Velon " and "uye_no" give "velon_uye_no". Reading, writing and deleting all find an entry
    // by this name, so a change of its form would cut off what is already stored.
    return kod_temiz(program) + QLatin1Char('_') + alan_kodu;
}

QString _oku_ham(const QString& program, const QString& alan_kodu) {
    try {
        // A vault that is absent, a failed read and an empty entry look the same to callers: an
        // empty text.
        const kasa::KasaSonucu s = _kasa_bileseni()->oku(hesap_adi(program, alan_kodu));
        return s.tamam() ? s.deger.trimmed() : QString();
    } catch (...) {
        return {};
    }
}

Degerler oku(const QString& program) {
    Degerler d;
    for (const Alan& a : alanlar(program)) d.insert(a.kod, _oku_ham(program, a.kod));
    return d;
}

Durum durum(const QString& program) {
    Durum d;
    const auto liste = alanlar(program);
    for (const Alan& a : liste) {
        const QString v = _oku_ham(program, a.kod);
        if (a.zorunlu && v.isEmpty()) d.eksik << a.etiket;
        if (a.kod == QLatin1String("kullanici_adi")) d.kullanici = v;
        else if (a.kod == QLatin1String("uye_no")) d.uye_no = v;
        else if (a.kod == IKIFA) d.ikifa = !v.isEmpty();
    }
    // The test on the list matters: a program without fields has nothing missing either and would
    // otherwise count as saved.
    d.kayitli = !liste.empty() && d.eksik.isEmpty();
    return d;
}

bool kayitli_mi(const QString& program) { return durum(program).kayitli; }

bool totp_bileseni_var() { return true; }

QString ikifa_kodu_uret(const QString& anahtar, std::optional<qint64> unix_saniye) {
    const QString a = anahtar_bicimi(anahtar);
    if (a.isEmpty() || !totp_bileseni_var()) return {};
    const auto gizli = base32_coz(a);
    if (!gizli) return {};
    const qint64 an = unix_saniye ? *unix_saniye : QDateTime::currentSecsSinceEpoch();
    if (an < 0) return {};
    // Seconds 30 to 59 give counter 1 and second 60 gives 2, so a code holds for one 30-second
    // step. The counter is hashed as 8 big-endian bytes; another byte order would produce codes
    // that no authenticator app shows.
    const quint64 sayac = quint64(an) / 30;
    QByteArray mesaj(8, '\0');
    qToBigEndian<quint64>(sayac, mesaj.data());
    const QByteArray ozet = QMessageAuthenticationCode::hash(mesaj, *gizli, QCryptographicHash::Sha1);
    // The offset taken next is at most 15 and four bytes are read from there, up to index 18,
    // which a 20-byte digest covers.
    if (ozet.size() < 20) return {};
    const int kayma = ozet.at(ozet.size() - 1) & 0x0F;
    // The 0x7F mask keeps the number within 31 bits. The casts through uchar stop bytes from 0x80
    // up from being sign-extended and spoiling the higher bits.
    const quint32 ikili = (quint32(uchar(ozet.at(kayma)) & 0x7F) << 24) | (quint32(uchar(ozet.at(kayma + 1))) << 16) |
                          (quint32(uchar(ozet.at(kayma + 2))) << 8) | quint32(uchar(ozet.at(kayma + 3)));
    // A remainder of 1234 comes out as "001234"; the leading zeros are part of the code.
    return QStringLiteral("%1").arg(ikili % 1000000, 6, 10, QLatin1Char('0'));
}

QString ikifa_kodu(const QString& program) {
    const QString a = _oku_ham(program, IKIFA);
    return a.isEmpty() ? QString() : ikifa_kodu_uret(a);
}

QStringList dogrula(const QString& program, const Degerler& degerler) {
    const auto liste = alanlar(program);
    if (liste.empty()) return {QStringLiteral("Bu program için kimlik alanı tanımlı değil.")};
    QStringList cumleler;
    for (const Alan& a : liste) {
        if (!a.zorunlu || !deger_al(degerler, a.kod).isEmpty()) continue;
        // A required field left blank passes when the vault already holds a value, in step with
        // kaydet, which skips blank boxes.
        if (_oku_ham(program, a.kod).isEmpty()) cumleler << QStringLiteral("%1 boş.").arg(a.etiket);
    }
    const QString ikifa = deger_al(degerler, IKIFA);
    // The key is tested by making a code from it; an empty result means that it does not decode. A
    // blank key is accepted, since the field is optional.
    if (!ikifa.isEmpty() && ikifa_kodu_uret(ikifa).isEmpty()) {
        cumleler << (totp_bileseni_var()
                         ? QStringLiteral("İki aşamalı doğrulama anahtarı geçersiz görünüyor (QR'ın altındaki "
                                          "harf-rakam dizisi olmalı).")
                         : QStringLiteral("İki aşamalı doğrulama için gereken bileşen kurulu değil — bu alanı boş "
                                          "bırakın."));
    }
    return cumleler;
}

void kaydet(const QString& program, const Degerler& degerler) {
    const QStringList cumleler = dogrula(program, degerler);
    if (!cumleler.isEmpty()) throw KimlikHatasi(cumleler.join(QLatin1Char(' ')));
    // The checks and the vault lookup come before the first write, so rejected input stores
    // nothing. Writing then goes field by field, and if a later one fails, the earlier ones remain
    // stored.
    const auto k = _kasa_bileseni();
    for (const Alan& a : alanlar(program)) {
        QString v = deger_al(degerler, a.kod);
        if (v.isEmpty()) continue;  // a blank box keeps what is stored
        // Stores the same form that the check in dogrula decoded.
        if (a.kod == IKIFA) v = anahtar_bicimi(v);
        const kasa::KasaSonucu s = k->yaz(hesap_adi(program, a.kod), v);
        if (s.tamam()) continue;
        if (s.durum == kasa::KasaDurumu::Erisilemez) throw KimlikHatasi(kasa_eksik_cumlesi());
        // Only the kind of failure reaches the log, never the value.
        gunluk::gunlukcu(QStringLiteral("kimlik"))
            .warning(QStringLiteral("kasa yazma hatası: %1").arg(s.ayrinti.isEmpty() ? QStringLiteral("KasaHatasi")
                                                                                       : s.ayrinti));
        throw KimlikHatasi(QStringLiteral("Giriş bilgileri Windows kasasına yazılamadı (%1 alanı). Bilgisayarı yeniden "
                                          "başlatıp tekrar deneyin; sürerse Ayarlar › Yedek ve Destek › Günlük "
                                          "Klasörünü Aç.")
                               .arg(a.etiket));
    }
}

void sil(const QString& program, const QString& alan_kodu) {
    try {
        const auto k = _kasa_bileseni();
        for (const Alan& a : alanlar(program)) {
            // An empty `alan_kodu` means all fields of the program.
            if (!alan_kodu.isEmpty() && a.kod != alan_kodu) continue;
            const kasa::KasaSonucu s = k->sil(hesap_adi(program, a.kod));
            // An unreachable vault ends the loop, while other failed results are passed over and
            // the next field is tried. Callers learn of neither.
            if (s.durum == kasa::KasaDurumu::Erisilemez) return;
        }
    } catch (...) {
    }
}

QStringList kimlikli_programlar() {
    QStringList kodlar;
    for (const auto& p : ayarlar::PROGRAMLAR()) {
        const QString kod = QString::fromLatin1(p.kod);
        // A program is listed only when all its required fields are stored; a missing two-factor
        // key does not keep it out.
        if (kayitli_mi(kod)) kodlar << kod;
    }
    return kodlar;
}

} // namespace cekirdek::kimlik
