// POS rule files, their merge with the general POS rules and the commission reader.
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Altyapi/sistem.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/kurallar.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace pos_masrafi_aktarim {

using altyapi::MotorDurdu;
using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using fis_ortak::json_metin;

QString GENEL_KURAL() {
    // Worked out at the first call and kept for the life of the process.
    static const QString yol =
        QDir(altyapi::program_dizini()).filePath(QStringLiteral("Kurallar/pos_masrafi_genel_kurallar.json"));
    return yol;
}

// The rule subfolder is searched before the company folder, and a file name found in the first
// hides the same name in the second. The order of the result matters: kural_yolu_bul takes the
// first path when no account is asked for and the first match otherwise.
QStringList kural_yollari(const QString& dizin) {
    QStringList yollar;
    QSet<QString> adlar;
    const QString ozel = QDir(dizin).filePath(fis_ortak::ALT_KURAL);
    for (const QString& d : {ozel, dizin}) {
        const QString a = QDir(d).filePath(OZEL_KURAL_ADI);
        if (QFileInfo(a).isFile()) {
            yollar << a;
            adlar.insert(OZEL_KURAL_ADI);
            // One main file at most: the copy in the subfolder wins.
            break;
        }
    }
    for (const QString& d : {ozel, dizin}) {
        QDir k(d);
        if (!k.exists()) continue;
        QStringList adaylar = k.entryList(QDir::Files);
        // Sorting happens within each folder, so the extra files of the subfolder stay ahead of
        // those of the company folder whatever their names.
        std::sort(adaylar.begin(), adaylar.end());  // code-point order
        for (const QString& ad : adaylar) {
            // The prefix is matched with case, the extension without, so a name ending in .JSON is
            // taken too. The main file's name lacks the prefix's closing underscore and is not
            // listed again here.
            if (!ad.startsWith(EK_KURAL_ONEKI) || !ad.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
                continue;
            if (adlar.contains(ad)) continue;
            adlar.insert(ad);
            yollar << k.filePath(ad);
        }
    }
    return yollar;
}

QString pos_hesap_kodu(const QString& yol) {
    try {
        const Json j = fis_ortak::json_oku(yol);
        return json_metin(json_al(json_al(j, "banka_hesabi"), "kod")).trimmed();
    } catch (...) {
        return {};
    }
}

QString kural_yolu_bul(const QString& dizin, const QString& hesap_kodu) {
    const QStringList yollar = kural_yollari(dizin);
    if (yollar.isEmpty()) return {};
    const QString kod = hesap_kodu.trimmed();
    if (kod.isEmpty()) return yollar.first();
    for (const QString& y : yollar)
        if (pos_hesap_kodu(y) == kod) return y;
    const QString ilk = yollar.first();
    // A main file that names no account stands for the main account. The file name is checked
    // because the first path may be an extra file when there is no main one.
    if (QFileInfo(ilk).fileName() == OZEL_KURAL_ADI && pos_hesap_kodu(ilk).isEmpty() &&
        kod == banka_aktarim::ana_hesap_kodu(dizin))
        return ilk;
    return {};
}

namespace {

QString dosya_yok_cumlesi(const QString& beklenen) {
    return QStringLiteral("\nHATA: POS masrafı kural dosyası yok.\n  Beklenen: %1\n"
                          "Arayüzde bankanın 'Düzenle' penceresindeki 'Bu hesapta POS geliri var' kutusu bu "
                          "dosyayı kendisi yazar.\n")
        .arg(QDir::toNativeSeparators(beklenen));
}

// Reads through json_oku at each call, without the shared cache of the same name in fis_ortak, and
// turns its error into a stop; `tanim` is how the message calls the file.
Json json_dosyasi(const QString& yol, const QString& tanim) {
    try {
        return fis_ortak::json_oku(yol);
    } catch (const fis_ortak::JsonOkumaHatasi& h) {
        if (h.dosya_yok())
            throw MotorDurdu(QStringLiteral("\nHATA: %1 yok: %2\n").arg(tanim, QDir::toNativeSeparators(yol)));
        throw MotorDurdu(QStringLiteral("\nHATA: %1 okunamadı (geçerli bir JSON değil): %2\n  %3\n"
                                        "Dosyayı düzeltin ya da arayüzden yeniden yazdırın.\n")
                             .arg(tanim, QDir::toNativeSeparators(yol), h.ayrinti()));
    }
}

struct Desen {
    QRegularExpression ifade;
    int grup = 1;
};

QString desen_kaynagi(const QString& kural_yolu) {
    return kural_yolu.isEmpty() ? QStringLiteral("POS kural dosyası")
                                : QDir::toNativeSeparators(kural_yolu);
}

// Compiles the pattern and settles which group holds the amount. kural_dogrula calls it as a check
// and komisyon_ayristir for the match, so both stop with the same sentences.
Desen desen_derle(const Json& cfg, const QString& kural_yolu) {
    const Json& r = json_al(cfg, "regex");
    if (!r.is_string())
        throw MotorDurdu(QStringLiteral("\nHATA: POS komisyon deseninde `komisyon_deseni.regex` metin değil.\n"
                                        "  Kural dosyası: %1\n").arg(desen_kaynagi(kural_yolu)));
    Desen d;
    d.ifade = QRegularExpression(qs(r.get<std::string>()), QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::UseUnicodePropertiesOption);
    if (!d.ifade.isValid())
        throw MotorDurdu(QStringLiteral("\nHATA: POS komisyon deseni geçerli bir düzenli ifade değil: %1\n"
                                        "  Hata   : %2 (konum %3)\n  Kural dosyası: %4\n"
                                        "`komisyon_deseni.regex` değerini düzeltin ya da deseni hesabın "
                                        "'Düzenle' penceresinden yeniden çıkarın.\n")
                             .arg(d.ifade.pattern(), d.ifade.errorString(), QString::number(d.ifade.patternErrorOffset()),
                                  desen_kaynagi(kural_yolu)));
    const Json& g = json_al(cfg, "yakalanan_grup");
    // Without the key the group stays 1.
    if (!g.is_null()) {
        // The type is tested before the value is fetched. Group 0 is the whole match, so a pattern
        // with one group accepts 0 and 1 and refuses 2, 1.0 or "1".
        if (!g.is_number_integer() || g.get<long long>() < 0 || g.get<long long>() > d.ifade.captureCount())
            throw MotorDurdu(QStringLiteral("\nHATA: `komisyon_deseni.yakalanan_grup` = %1 desende bulunan bir grup "
                                            "değil (desende %2 grup var).\n  Kural dosyası: %3\n")
                                 .arg(qs(g.dump()), QString::number(d.ifade.captureCount()), desen_kaynagi(kural_yolu)));
        d.grup = int(g.get<long long>());
    }
    return d;
}

} // namespace

// The general file is read first, so its faults are reported before those of the account's file.
// Both must be objects to be merged.
std::pair<Json, QString> kurallari_yukle(const QString& dizin, const QString& kural_yolu) {
    const Json genel = json_dosyasi(GENEL_KURAL(), QStringLiteral("Genel POS kural dosyası"));
    if (!genel.is_object())
        throw MotorDurdu(QStringLiteral("\nHATA: Genel POS kural dosyası bir JSON nesnesi değil: %1\n")
                             .arg(QDir::toNativeSeparators(GENEL_KURAL())));
    // A given path is used as it is; without one the search falls to the first rule file of the
    // company.
    const QString yol = kural_yolu.isEmpty() ? kural_yolu_bul(dizin) : kural_yolu;
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        // With no path found, the message names the place where the main file would be looked for
        // first.
        const QString beklenen = yol.isEmpty()
            ? QDir(QDir(dizin).filePath(fis_ortak::ALT_KURAL)).filePath(OZEL_KURAL_ADI)
            : yol;
        throw MotorDurdu(dosya_yok_cumlesi(beklenen));
    }
    const Json hesap = json_dosyasi(yol, QStringLiteral("POS kural dosyası"));
    if (!hesap.is_object())
        throw MotorDurdu(QStringLiteral("\nHATA: POS kural dosyası bir JSON nesnesi değil: %1\n")
                             .arg(QDir::toNativeSeparators(yol)));
    return {fis_ortak::derin_birlestir(genel, hesap), yol};
}

// Collects every missing key before stopping, so one message lists them all. A key present with
// the value null counts as missing.
void kural_dogrula(const Json& kural, const QString& kural_yolu) {
    QStringList eksik;
    for (const char* a : {"hesaplar", "pos_satiri", "komisyon_deseni", "komisyon", "ayarlar"})
        if (json_al(kural, a).is_null()) eksik << QString::fromLatin1(a);
    if (json_al(json_al(kural, "fis_no"), "son_ek").is_null()) eksik << QStringLiteral("fis_no.son_ek");
    if (json_al(json_al(kural, "evrak_no"), "son_ek").is_null()) eksik << QStringLiteral("evrak_no.son_ek");
    if (!eksik.isEmpty())
        throw MotorDurdu(QStringLiteral("\nHATA: POS kural setinde zorunlu anahtar eksik: %1\n"
                                        "  Kural dosyası: %2\n  Genel kurallar: %3\n"
                                        "Eksik anahtarları hesabın POS kural dosyasına ya da genel POS kural "
                                        "dosyasına yazın.\n")
                             .arg(eksik.join(QStringLiteral(", ")), QDir::toNativeSeparators(kural_yolu),
                                  QDir::toNativeSeparators(GENEL_KURAL())));
    // The compiled pattern is dropped; the call is there to stop on a bad pattern or group before
    // a description is read.
    desen_derle(json_al(kural, "komisyon_deseni"), kural_yolu);
}

QString banka_kural_yolu(const QString& dizin, const QString& hesap_kodu) {
    const QString kod = hesap_kodu.trimmed();
    if (kod.isEmpty()) return {};
    // The main account and an unknown code give the same empty text, so a caller cannot tell them
    // apart by the result.
    for (const fis_ortak::BankaHesabi& h : banka_aktarim::banka_hesaplari(dizin))
        if (h.kod == kod) return h.ana ? QString() : h.kural_yolu;
    return {};
}

std::optional<double> sayi(const QString& ham, const QString& ayrac) {
    const auto d = altyapi::tutar_oku(
        ham, ayrac == QStringLiteral(",") ? altyapi::TutarYazimi::Turkce : altyapi::TutarYazimi::TekAyrac);
    if (!d) return std::nullopt;
    // Rounded here, so every caller gets whole cents.
    return altyapi::yuvarla2(*d);
}

// Nothing comes back both when the pattern does not match and when the captured text is no number.
// The pattern is compiled anew at each call.
std::optional<double> komisyon_ayristir(const QString& aciklama, const Json& cfg, const QString& kural_yolu) {
    const Desen d = desen_derle(cfg, kural_yolu);
    // Only the first match in the description counts.
    const QRegularExpressionMatch m = d.ifade.match(aciklama);
    if (!m.hasMatch()) return std::nullopt;
    const QString ham = m.captured(d.grup);
    // Any setting other than a comma, a missing one included, reads as a point.
    const QString ayrac = json_metin(json_al(cfg, "ondalik_ayraci")) == QStringLiteral(",")
        ? QStringLiteral(",")
        : QStringLiteral(".");
    return sayi(ham, ayrac);
}

bool yaprak_mi(const fis_ortak::HesapPlani& plan, const QString& kod) { return !fis_ortak::baslik_mi(plan, kod); }

} // namespace pos_masrafi_aktarim
